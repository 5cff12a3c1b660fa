// What a finished dialog reports: the exit status of each way out, and the lines on stdout in
// the program's own form, zenity's and JSON.

#include "tools/cli/cliresult.h"
#include "tools/cli/optiontable.h"

#include "taskdialog/taskdialog.h"

#include <gtest/gtest.h>

#include "tests/cli/clitestsupport.h"

using namespace QorCli;

namespace {

using clitest::settingsOf;

// Builds a result that carries only the button. The tests below overwrite the fields their table
// has columns for, and whatever they leave alone keeps the value TCliResult starts with.
TCliResult pressed(int Id)
{
    TCliResult r;
    r.buttonId = Id;
    return r;
}

// One way out of a dialog: the command line, the button id it ended with, and the exit status and
// button name expected for them.
struct Status {
    QStringList arguments;
    int buttonId;
    // Takes precedence over buttonId: the row with idOK and true expects 5 and "timeout", not 0
    // and "ok".
    bool timedOut;
    int status;
    const char *name;
};

// Checks status and name together, since both are derived from the same id and settings. A name is
// the label as the user sees it: a single & is dropped, && becomes &, and a command link keeps
// only the text before its \n, so "&Install\\nAll files" gives "Install".
TEST(ResultWriter, ExitStatusAndNameOfEachButton)
{
    // The first custom button exits with 0 and later ones with 10 plus their index: "Save &as" at
    // index 1 gives 11, "R&&D" at index 2 gives 12.
    const QStringList custom{"--button", "&Save", "--button", "Save &as", "--button", "R&&D"};
    const Status rows[] = {
        {{}, Qor::idOK, false, 0, "ok"},
        {{}, Qor::idYes, false, 0, "yes"},
        {{}, Qor::idCancel, false, 1, "cancel"},
        {{}, Qor::idNo, false, 1, "no"},
        {{}, Qor::idRetry, false, 3, "retry"},
        {{}, Qor::idAbort, false, 4, "close"},
        {{}, Qor::idOK, true, 5, "timeout"},
        {{}, 0, false, 1, "cancel"}, // ended without a button
        {custom, Qor::CustomButtonIdBase, false, 0, "Save"},
        {custom, Qor::CustomButtonIdBase + 1, false, 11, "Save as"},
        {custom, Qor::CustomButtonIdBase + 2, false, 12, "R&D"},
        {{"--command-link", "&Install\\nAll files", "--command-link", "Skip"},
         Qor::CustomButtonIdBase,
         false,
         0,
         "Install"},
        {{"--command-link", "&Install\\nAll files", "--command-link", "Skip"},
         Qor::CustomButtonIdBase + 1,
         false,
         11,
         "Skip"},
        // zenity's relabelled OK and Cancel keep zenity's statuses.
        {{"--question", "--ok-label", "Go", "--cancel-label", "Stop"}, Qor::CustomButtonIdBase + 1, false, 1, "Stop"},
        {{"--question", "--ok-label", "Go"}, Qor::CustomButtonIdBase, false, 0, "Go"},
    };
    for (const Status &row : rows) {
        const TCliSettings settings = settingsOf(row.arguments);
        const TResultWriter writer(settings);
        TCliResult result = pressed(row.buttonId);
        result.timedOut = row.timedOut;
        // EXPECT rather than ASSERT, so one wrong row doesn't hide the rows after it; the streamed
        // id and arguments tell which row failed.
        EXPECT_EQ(writer.exitStatus(result), row.status)
            << row.buttonId << " " << row.arguments.join(' ').toStdString();
        EXPECT_EQ(writer.buttonName(result), QString::fromUtf8(row.name)) << row.buttonId;
    }
}

// One finished dialog and the exact text it should print, final newline included.
struct Output {
    QStringList arguments;
    int buttonId;
    // Counted from 0, with -1 for no choice. JSON reports it from 1, so 0 here becomes
    // "radioIndex":1 there, and -1 becomes null.
    int radioIndex;
    bool verification;
    QString input;
    QDate date;
    const char *expected;
};

// The fixed order is button, radio, verification, whatever the order of the options: the row that
// asks for them in reverse still expects "cancel", "Large", "true". An asked-for radio with
// nothing chosen prints an empty line, not nothing.
TEST(ResultWriter, StdoutOfEachForm)
{
    // Index 1 is "&Large", which is printed without its mnemonic mark.
    const QStringList radios{"--radio", "Small", "--radio", "&Large"};
    const Output rows[] = {
        // The input's text on every button but Cancel; the asked-for lines after it, in a fixed order.
        {{"--input", "edit"}, Qor::idOK, -1, false, "typed", {}, "typed\n"},
        {{"--input", "edit"}, Qor::idCancel, -1, false, "typed", {}, ""},
        {{"--input", "memo", "--button", "A", "--button", "B"},
         Qor::CustomButtonIdBase + 1,
         -1,
         false,
         "l1\nl2",
         {},
         "l1\nl2\n"},
        {QStringList{"--print-verification", "--print-radio", "--print-button", "--verification", "V"} + radios,
         Qor::idCancel,
         1,
         true,
         "",
         {},
         "cancel\nLarge\ntrue\n"},
        {QStringList{"--print-radio", "--no-default-radio"} + radios, Qor::idOK, -1, false, "", {}, "\n"},
        {{"--input", "date", "--date-format", "dd.MM.yyyy"},
         Qor::idOK,
         -1,
         false,
         "",
         QDate(2024, 2, 29),
         "29.02.2024\n"},
        {{"--input", "date"}, Qor::idOK, -1, false, "", QDate(2024, 2, 29), "2024-02-29\n"},
        {{"--input", "date", "--date-format", "%Y/%m/%d"}, Qor::idOK, -1, false, "", QDate(2024, 2, 9), "2024/02/09\n"},
        // zenity: the answer on OK only.
        {{"--entry"}, Qor::idOK, -1, false, "name", {}, "name\n"},
        {{"--entry"}, Qor::idCancel, -1, false, "name", {}, ""},
        {{"--entry", "--print-button"}, Qor::idCancel, -1, false, "name", {}, "cancel\n"},
        {{"--question"}, Qor::idYes, -1, false, "", {}, ""},
        {{"--list", "--radiolist", "--column", "P", "--column", "Name", "--column", "Size", "FALSE", "a", "1", "TRUE",
          "b", "2"},
         Qor::idOK,
         1,
         false,
         "",
         {},
         "b\n"},
        {{"--list", "--column", "Name", "x", "y"}, Qor::idOK, -1, false, "", {}, "\n"},
        {{"--calendar", "--date-format", "%d-%m-%Y"}, Qor::idOK, -1, false, "", QDate(2025, 1, 31), "31-01-2025\n"},
        {{"--calendar"}, Qor::idCancel, -1, false, "", QDate(2025, 1, 31), ""},
        // JSON: everything, in one object.
        {QStringList{"--output", "json", "--input", "edit", "--verification", "V"} + radios,
         Qor::idOK,
         0,
         true,
         "a \"q\"",
         {},
         R"({"button":"ok","buttonId":1,"exitStatus":0,"input":"a \"q\"","radio":"Small","radioIndex":1,)"
         R"("timedOut":false,"verification":true})"
         "\n"},
        {{"--output", "json"},
         Qor::idCancel,
         -1,
         false,
         "",
         {},
         R"({"button":"cancel","buttonId":2,"exitStatus":1,"input":null,"radio":null,"radioIndex":null,)"
         R"("timedOut":false,"verification":false})"
         "\n"},
    };
    for (const Output &row : rows) {
        const TCliSettings settings = settingsOf(row.arguments);
        // timedOut has no column in this table, so the "timedOut":false of the JSON rows relies on
        // the value a new TCliResult has.
        TCliResult result = pressed(row.buttonId);
        result.radioIndex = row.radioIndex;
        result.verification = row.verification;
        // Filled in on Cancel rows too, so their empty output shows that the writer holds the text
        // back, not that there was none.
        result.inputText = row.input;
        result.date = row.date;
        // Compared as whole strings, so the order of the JSON keys and every newline count.
        EXPECT_EQ(TResultWriter(settings).output(result).toStdString(), row.expected)
            << row.arguments.join(' ').toStdString();
    }
}

} // namespace
