// A dialog from JSON: keys become the options they name, values their arguments; every kind of
// mistake names the file and, where there is one, the key.

#include "tools/cli/jsonreader.h"
#include "tools/cli/optiontable.h"

#include <gtest/gtest.h>

#include "tests/cli/clitestsupport.h"

using namespace QorCli;

namespace {

// An empty message marks a row that must be accepted, and then arguments is compared. Otherwise
// the message is compared and arguments is ignored.
struct Case {
    const char *json;
    QStringList arguments; // what the object stands for
    QString message;       // the error instead, when not empty
};

TEST(JsonDialogReader, ObjectBecomesTheArgumentsOfItsKeys)
{
    // Expected arguments follow the order of key names, not of the JSON text: "radio" is written
    // first, yet --item comes before --radio. A list repeats its option per element, and false
    // gives no argument. Byte 10 is the length of the cut-off text.
    const Case rows[] = {
        {R"({"title": "T", "width": 420})", {"--title", "T", "--width", "420"}, {}},
        {R"({"markup": true, "expanded": false})", {"--markup"}, {}},
        {R"({"radio": ["a", "b"], "item": "single"})", {"--item", "single", "--radio", "a", "--radio", "b"}, {}},
        {R"({"percentage": 12.5})", {"--percentage", "12.5"}, {}},
        {R"({})", {}, {}},
        {R"([1, 2])", {}, "--json d.json: the dialog must be a JSON object"},
        {R"({"title": )", {}, "--json d.json: not valid JSON at byte 10: unterminated object"},
        {R"({"colour": "red"})", {}, "--json d.json: key \"colour\": no such setting"},
        {R"({"json": "other.json"})", {}, "--json d.json: key \"json\": no such setting"},
        {R"({"markup": "yes"})", {}, "--json d.json: key \"markup\": expects true or false"},
        {R"({"title": ["a", "b"]})", {}, "--json d.json: key \"title\": takes one value, not a list"},
        {R"({"title": null})", {}, "--json d.json: key \"title\": expects a string or a number"},
        {R"({"button": [1, {"x": 1}]})", {}, "--json d.json: key \"button\": expects a list of strings"},
        {R"({"button": true})", {}, "--json d.json: key \"button\": expects a string or a list of strings"},
    };
    const TJsonDialogReader reader(TOptionTable::instance());
    for (const Case &row : rows) {
        // A new list per row keeps one row's arguments out of the next comparison.
        QStringList arguments;
        const std::optional<TCliError> error = reader.read(row.json, QStringLiteral("d.json"), arguments);
        if (row.message.isEmpty()) {
            // The streamed message is evaluated only when the assertion fails, and then error
            // holds a value.
            ASSERT_FALSE(error) << row.json << ": " << error->message().toStdString();
            EXPECT_EQ(arguments, row.arguments) << row.json;
        } else {
            // This must be fatal, because the next check dereferences error.
            ASSERT_TRUE(error) << row.json << " was taken";
            EXPECT_EQ(error->message(), row.message) << row.json;
        }
    }
}

} // namespace
