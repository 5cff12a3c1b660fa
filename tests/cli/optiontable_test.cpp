// The command line read into settings: every option's effect, the rules between options, the
// zenity-compatible kinds, and one exact message for each kind of mistake.

#include "tools/cli/optiontable.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/cli/clitestsupport.h"

#include <functional>

using namespace QorCli;

namespace {

// Runs the shared option table on Arguments and fills the caller's Settings. An empty result means
// that the arguments were accepted.
std::optional<TCliError> parse(const QStringList &Arguments, TCliSettings &Settings)
{
    return TOptionTable::instance().parse(Arguments, Settings);
}

// The bar makes the borders between entries visible: "a" and "b" give "a|b", which a single entry
// "ab" would not.
QString joined(const QStringList &List) { return List.join(QLatin1Char('|')); }

// Lists the common buttons in their stored order, so the expected texts check order and duplicates
// as well as presence.
QString buttonsOf(const TCliSettings &S)
{
    // The array is indexed with the TCliButton value itself, so its order must follow the
    // enumeration. A button added there needs its name here, or the lookup reads past the end.
    static const char *names[] = {"ok", "yes", "no", "cancel", "retry", "close"};
    QStringList out;
    for (TCliButton b : S.commonButtons)
        out << QString::fromLatin1(names[b]);
    return out.join(QLatin1Char(','));
}

// One row: arguments, a function that picks the setting of interest, and its expected text.
// Turning every setting into a string lets booleans, numbers and lists share one table.
struct Reads {
    QStringList arguments;
    std::function<QString(const TCliSettings &)> field;
    QString expected;
};

TEST(OptionTable, EachOptionReachesItsSetting)
{
    // These three helpers turn a pointer to a member into a reader for that member, so a simple
    // row just names its field. Booleans come out as 0 or 1.
    auto flag = [](bool TCliSettings::*F) { return [F](const TCliSettings &S) { return QString::number(S.*F); }; };
    auto str = [](QString TCliSettings::*F) { return [F](const TCliSettings &S) { return S.*F; }; };
    auto num = [](int TCliSettings::*F) { return [F](const TCliSettings &S) { return QString::number(S.*F); }; };
    // The rows also fix finer rules. "--title=A=B" is split at the first equals sign and gives
    // "A=B". A backslash followed by n is stored as written. Icon names become lower case, while
    // --default-button keeps "Cancel" as typed. A button repeated within one --buttons is dropped,
    // and a second --buttons replaces the first. A later "center" clears the coordinates of an
    // earlier --position. Input kinds appear as their enumeration values, such as 2 for password
    // and 5 for combo-edit, so reordering that enumeration changes these texts.
    const Reads rows[] = {
        {{"--title", "T"}, str(&TCliSettings::title), "T"},
        {{"--title=A=B"}, str(&TCliSettings::title), "A=B"},
        {{"--instruction", "I"}, str(&TCliSettings::instruction), "I"},
        {{"--content", "a\\nb"}, str(&TCliSettings::content), "a\\nb"},
        {{"--expanded-text", "E", "--expanded"}, flag(&TCliSettings::expanded), "1"},
        {{"--expand-label", "Less"}, str(&TCliSettings::expandLabel), "Less"},
        {{"--collapse-label", "More"}, str(&TCliSettings::collapseLabel), "More"},
        {{"--footer", "<b>F</b>"}, str(&TCliSettings::footer), "<b>F</b>"},
        {{"--markup"}, flag(&TCliSettings::markup), "1"},
        {{"--icon", "Warning"}, str(&TCliSettings::icon), "warning"},
        {{"--footer-icon", "shield"}, str(&TCliSettings::footerIcon), "shield"},
        {{"--buttons", "yes,no,yes"}, buttonsOf, "yes,no"},
        {{"--buttons", "retry", "--buttons", "close,cancel"}, buttonsOf, "close,cancel"},
        {{"--button", "&Save", "--button", "Don't save"},
         [](const TCliSettings &S) { return joined(S.customButtons) + QString::number(S.commandLinks); },
         "&Save|Don't save0"},
        {{"--command-link", "Go\\nNow", "--command-link", "Stay"},
         [](const TCliSettings &S) { return joined(S.customButtons) + QString::number(S.commandLinks); },
         "Go\\nNow|Stay1"},
        {{"--command-link", "A", "--no-link-icon"}, flag(&TCliSettings::commandLinksNoIcon), "1"},
        {{"--button", "A", "--button", "B", "--default-button", "2"}, str(&TCliSettings::defaultButton), "2"},
        {{"--buttons", "ok,cancel", "--default-button", "Cancel"}, str(&TCliSettings::defaultButton), "Cancel"},
        {{"--radio", "x", "--radio", "y", "--default-radio", "2"}, num(&TCliSettings::defaultRadio), "2"},
        {{"--radio", "x", "--no-default-radio"}, flag(&TCliSettings::noDefaultRadio), "1"},
        {{"--verification", "V", "--verification-checked"}, flag(&TCliSettings::verificationChecked), "1"},
        {{"--expand-footer-area"}, flag(&TCliSettings::expandFooterArea), "1"},
        {{"--allow-cancel"}, flag(&TCliSettings::allowCancel), "1"},
        {{"--can-minimize"}, flag(&TCliSettings::canMinimize), "1"},
        {{"--width", "480"}, num(&TCliSettings::width), "480"},
        {{"--position", "owner"}, flag(&TCliSettings::centreOnOwner), "1"},
        {{"--position", "12,34"},
         [](const TCliSettings &S) { return QStringLiteral("%1,%2").arg(S.x.value_or(-1)).arg(S.y.value_or(-1)); },
         "12,34"},
        {{"--position", "40,50", "--position", "center"},
         [](const TCliSettings &S) { return QString::number(S.x.has_value()); },
         "0"},
        {{"--input", "password", "--input-text", "pw"},
         [](const TCliSettings &S) { return QStringLiteral("%1:%2").arg(S.input).arg(S.inputText); },
         "2:pw"},
        {{"--input", "combo-edit", "--item", "a", "--item", "b"},
         [](const TCliSettings &S) { return QStringLiteral("%1:").arg(S.input) + joined(S.items); },
         "5:a|b"},
        {{"--input", "date", "--input-text", "2024-02-29", "--date-format", "dd.MM.yyyy"},
         str(&TCliSettings::dateFormat),
         "dd.MM.yyyy"},
        {{"--progress", "--percentage", "30", "--marquee", "--auto-close"},
         [](const TCliSettings &S) {
             // --progress brings the OK and Cancel buttons without --buttons being given. The next
             // row shows that --no-cancel removes Cancel and wins over --allow-cancel.
             return QStringLiteral("%1 %2 %3 %4 ").arg(S.progress).arg(S.percentage).arg(S.marquee).arg(S.autoClose)
                    + buttonsOf(S);
         },
         "1 30 1 1 ok,cancel"},
        {{"--progress", "--no-cancel", "--allow-cancel"},
         [](const TCliSettings &S) { return QStringLiteral("%1 ").arg(S.allowCancel) + buttonsOf(S); },
         "0 ok"},
        {{"--timeout", "7", "--countdown"},
         [](const TCliSettings &S) { return QStringLiteral("%1 %2").arg(S.timeoutSeconds).arg(S.countdown); },
         "7 1"},
        {{"--print-button", "--print-radio", "--print-verification"},
         [](const TCliSettings &S) {
             // Three digits, one for each print option, so a 0 shows by its place which of them
             // was not set.
             return QStringLiteral("%1%2%3").arg(S.printButton).arg(S.printRadio).arg(S.printVerification);
         },
         "111"},
        {{"--output", "JSON"}, [](const TCliSettings &S) { return QString::number(S.output); }, "1"},
        {{"--on-link", "print"}, [](const TCliSettings &S) { return QString::number(S.onLink); }, "1"},
        {{"--help"}, flag(&TCliSettings::help), "1"},
        {{"--version"}, flag(&TCliSettings::version), "1"},
    };
    for (const Reads &row : rows) {
        // Fresh settings per row, so that a value set by one row cannot make a later one pass.
        TCliSettings settings;
        const std::optional<TCliError> error = parse(row.arguments, settings);
        // A refused row stops the test here, as its settings would mean nothing. A wrong value
        // below is only recorded, and the remaining rows still run.
        ASSERT_FALSE(error) << row.arguments.join(' ').toStdString() << ": " << error->message().toStdString();
        EXPECT_EQ(row.field(settings), row.expected) << row.arguments.join(' ').toStdString();
    }
}

TEST(OptionTable, ZenityKindsBringZenitysDialog)
{
    // Each row gives zenity's own options and checks the program's settings they are translated
    // into, including buttons, icon and markup that the arguments do not mention.
    const Reads rows[] = {
        {{"--entry", "--text", "Name?", "--entry-text", "Bob"},
         [](const TCliSettings &S) {
             // The two-argument arg() fills %2 and %3 in one step. For --entry the result reads:
             // input kind 1, the --entry-text value, the --text value as content, then cancelling
             // and markup both switched on, and the OK and Cancel buttons.
             return QStringLiteral("%1 %2 %3 %4 %5 ")
                        .arg(S.input)
                        .arg(S.inputText, S.content)
                        .arg(S.allowCancel)
                        .arg(S.markup)
                    + buttonsOf(S);
         },
         "1 Bob Name? 1 1 ok,cancel"},
        {{"--entry", "--hide-text"}, [](const TCliSettings &S) { return QString::number(S.input); }, "2"},
        {{"--question"},
         [](const TCliSettings &S) { return S.icon + QLatin1Char(' ') + buttonsOf(S); },
         "question yes,no"},
        {{"--question", "--ok-label", "Sure"},
         [](const TCliSettings &S) {
             // --ok-label turns the common buttons into custom ones: "Sure" takes the place of
             // Yes, and No stays as "&No". The common list is then empty, so nothing follows the 1
             // of customAreOkCancel.
             return joined(S.customButtons) + QStringLiteral(" %1").arg(S.customAreOkCancel) + buttonsOf(S);
         },
         "Sure|&No 1"},
        {{"--info", "--ok-label", "Fine"}, [](const TCliSettings &S) { return joined(S.customButtons); }, "Fine"},
        {{"--warning"}, [](const TCliSettings &S) { return S.icon + QLatin1Char(' ') + buttonsOf(S); }, "warning ok"},
        {{"--error", "--icon", "shield"}, [](const TCliSettings &S) { return S.icon; }, "shield"},
        {{"--list", "--radiolist", "--column", "Pick", "--column", "Name", "--column", "Size", "FALSE", "a", "1",
          "TRUE", "b", "2"},
         [](const TCliSettings &S) {
             // Six cells in three columns make two rows. The first cell of a row is its TRUE or
             // FALSE mark; the other cells are joined with two spaces into the caption, "a  1",
             // and the first of them is the value, "a". TRUE stands in the second row, so
             // defaultRadio is 2, counted from 1. A list without --radiolist preselects nothing,
             // as the row after this one shows.
             return joined(S.radios) + QStringLiteral(" / ") + joined(S.radioValues)
                    + QStringLiteral(" %1 %2").arg(S.defaultRadio).arg(S.noDefaultRadio);
         },
         "a  1|b  2 / a|b 2 0"},
        {{"--list", "--column", "Name", "x", "y"},
         [](const TCliSettings &S) { return joined(S.radios) + QStringLiteral(" %1").arg(S.noDefaultRadio); },
         "x|y 1"},
        {{"--calendar", "--day", "31", "--month", "1", "--year", "2025"},
         [](const TCliSettings &S) { return QStringLiteral("%1 %2 %3").arg(S.input).arg(S.inputText, S.dateFormat); },
         "6 2025-01-31 %x"},
        {{"--progress", "--text", "Copying", "--pulsate", "--no-cancel"},
         [](const TCliSettings &S) {
             // --text and --pulsate make this zenity's progress dialog, kind 8, with the marquee
             // on. --no-cancel takes away both the permission to cancel and the Cancel button,
             // which leaves "0 ok".
             return QStringLiteral("%1 %2 %3 ").arg(S.zenity).arg(S.marquee).arg(S.allowCancel) + buttonsOf(S);
         },
         "8 1 0 ok"},
        // Without a zenity-only option --progress is the program's own.
        {{"--progress"}, [](const TCliSettings &S) { return QString::number(S.zenity); }, "0"},
    };
    for (const Reads &row : rows) {
        // As in the test above, no row may inherit settings from the row before it.
        TCliSettings settings;
        const std::optional<TCliError> error = parse(row.arguments, settings);
        ASSERT_FALSE(error) << row.arguments.join(' ').toStdString() << ": " << error->message().toStdString();
        EXPECT_EQ(row.field(settings), row.expected) << row.arguments.join(' ').toStdString();
    }
}

// One row: arguments that must be refused, and the complete message they must give.
struct Refused {
    QStringList arguments;
    QString message;
};

// Messages are compared whole, so a change of wording, or of an option's list of allowed values,
// has to be repeated here.
TEST(OptionTable, EachMistakeNamesTheOptionAndTheProblem)
{
    // Several rows fix which option gets the blame. When --button and --command-link meet, it is
    // the later one, so both orders are listed. A value out of range is reported even where the
    // option it depends on comes later, as with "--day 40 --calendar". Limits are inclusive:
    // --width refuses 0 because its range starts at 1, and --percentage refuses 101. For --list,
    // one cell under two columns is an incomplete row, while no cells at all is a separate
    // mistake.
    const Refused rows[] = {
        {{"--bogus"}, "--bogus: unknown option (see --help)"},
        {{"--title"}, "--title: needs a value (TEXT)"},
        {{"--markup=yes"}, "--markup: takes no value"},
        {{"stray"}, "stray: unexpected argument (options start with \"--\")"},
        {{"--width", "wide"}, "--width: expects a whole number, not \"wide\""},
        {{"--width", "0"}, "--width: expects a number from 1 to 10000, not 0"},
        {{"--percentage", "101", "--progress"}, "--percentage: expects a number from 0 to 100, not 101"},
        {{"--buttons", "ok,maybe"}, "--buttons: expects one of ok, yes, no, cancel, retry, close, not \"maybe\""},
        {{"--buttons", ","}, "--buttons: names no button"},
        {{"--button", "A", "--command-link", "B"}, "--command-link: cannot be combined with --button"},
        {{"--command-link", "A", "--button", "B"}, "--button: cannot be combined with --command-link"},
        {{"--input", "slider"},
         "--input: expects one of edit, password, memo, combo, combo-edit, date, not \"slider\""},
        {{"--output", "xml"}, "--output: expects one of text, json, not \"xml\""},
        {{"--on-link", "run"}, "--on-link: expects one of open, print, not \"run\""},
        {{"--position", "left"}, "--position: expects center, owner or X,Y, not \"left\""},
        {{"--icon", "/no/such/picture.png"},
         "--icon: \"/no/such/picture.png\" is neither an icon name (none, warning, question, error, information, "
         "shield) nor a readable image: File not found"},
        {{"--countdown"}, "--countdown: needs --timeout"},
        {{"--default-button", "retry"}, "--default-button: there is no \"retry\" button (see --buttons)"},
        {{"--button", "A", "--default-button", "2"},
         "--default-button: there is no button 2 (1 given with --button or --command-link)"},
        {{"--default-button", "first"},
         "--default-button: expects a common button's name, a number or none, not \"first\""},
        {{"--radio", "a", "--default-radio", "2"}, "--default-radio: there is no radio button 2 (1 given)"},
        {{"--radio", "a", "--default-radio", "1", "--no-default-radio"},
         "--default-radio: cannot be combined with --no-default-radio"},
        {{"--verification-checked"}, "--verification-checked: needs --verification"},
        {{"--item", "a"}, "--item: needs --input combo or --input combo-edit"},
        {{"--input-text", "x"}, "--input-text: needs an input (--input)"},
        {{"--input", "date", "--input-text", "31/12/2024"},
         "--input-text: a date is written yyyy-MM-dd, not \"31/12/2024\""},
        {{"--auto-close"}, "--auto-close: needs --progress"},
        {{"--no-cancel"}, "--no-cancel: needs --progress"},
        {{"--entry", "--question"},
         "--question: only one dialog kind may be given (--entry, --question, --info, --warning, --error, --list, "
         "--calendar)"},
        {{"--entry", "--progress"}, "--progress: cannot be combined with another dialog kind"},
        {{"--ok-label", "Go"}, "--ok-label: needs a zenity-compatible dialog kind (--entry, --question, ...)"},
        {{"--list", "a"}, "--list: needs at least one --column"},
        {{"--list", "--column", "A", "--column", "B", "x"}, "--list: 1 cells do not fill rows of 2 columns"},
        {{"--list", "--radiolist", "--column", "A", "--column", "B", "yes", "x"},
         "--radiolist: the first cell of a row is TRUE or FALSE, not \"yes\""},
        {{"--list", "--column", "A"}, "--list: has no rows"},
        {{"--day", "40", "--calendar"}, "--day: expects a number from 1 to 31, not 40"},
        {{"--json", "/no/such/dialog.json"}, "--json: cannot read \"/no/such/dialog.json\": No such file or directory"},
    };
    for (const Refused &row : rows) {
        TCliSettings settings;
        const std::optional<TCliError> error = parse(row.arguments, settings);
        // This must be fatal: the next line dereferences error, which is empty when the arguments
        // were accepted.
        ASSERT_TRUE(error) << row.arguments.join(' ').toStdString() << " was taken";
        EXPECT_EQ(error->message(), row.message) << row.arguments.join(' ').toStdString();
    }
}

// --json takes effect at its place on the command line: what the file sets overrides earlier
// options and is overridden by later ones.
TEST(OptionTable, JsonFileAndCommandLineApplyInOrder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dialog.json"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(R"({"title": "From file", "button": ["One", "Two"], "width": 400, "markup": true})");
    // QFile buffers what is written, so the file has to be closed before the parser opens it by
    // its path.
    out.close();

    TCliSettings settings;
    // The title is given before --json and the width after it, so the two settings show both
    // directions. "Early" gives way to the file's title, and the file's 400 gives way to 500.
    ASSERT_FALSE(parse({"--title", "Early", "--json", file, "--width", "500"}, settings));
    EXPECT_EQ(settings.title, "From file");
    EXPECT_EQ(settings.width, 500);
    // The JSON list acts like --button given twice, in the order of the list.
    EXPECT_EQ(settings.customButtons, QStringList({"One", "Two"}));
    EXPECT_TRUE(settings.markup);

    // A mistake inside the file names the file and the key.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A string is an acceptable JSON value for "width", so this mistake is found by the option's
    // own check for a whole number, not by the JSON reader.
    out.write(R"({"width": "wide"})");
    out.close();
    // settings still holds the values of the first parse; from here on only the error is looked
    // at.
    const std::optional<TCliError> error = parse({"--json", file}, settings);
    ASSERT_TRUE(error);
    // The text after the key is the same as for "--width wide" on the command line, with the file
    // and the key put in front in place of the option. The path differs from run to run, so it is
    // filled in.
    EXPECT_EQ(error->message(),
              QStringLiteral("--json %1: key \"width\": expects a whole number, not \"wide\"").arg(file));
}

// --help and the manual page are made from the same rows the parser reads.
TEST(OptionTable, HelpAndManualPageNameEveryOption)
{
    const TOptionTable &table = TOptionTable::instance();
    const QString help = table.helpText();
    const QString man = table.manPage();
    // The loop goes through the table's own rows, so a newly added option is checked without a
    // change here.
    for (const TOptionTable::TOption &option : table.options()) {
        // The space after the name matters: without it, the line for --buttons would also satisfy
        // the search for --button.
        EXPECT_TRUE(help.contains(QStringLiteral("  --") + option.name + QLatin1Char(' ')))
            << option.name.toStdString();
        // In roff source a literal hyphen is written with a backslash before it, so "no-cancel" is
        // looked for as "no\-cancel". The closing \fR ends the bold name, which keeps a longer
        // option with the same beginning from matching.
        QString roffName = option.name;
        roffName.replace(QLatin1Char('-'), QStringLiteral("\\-"));
        EXPECT_TRUE(man.contains(QStringLiteral("\\fB\\-\\-") + roffName + QStringLiteral("\\fR")))
            << option.name.toStdString();
    }
}

// The committed schema is the table's own; after a change of options it is written anew with
// build/tools/cli/qor-taskdialog-manpage --schema tools/cli/qor-taskdialog.schema.json.
TEST(OptionTable, CommittedJsonSchemaIsTheTables)
{
    // TD_TEST_SOURCE_DIR must name the root of the source tree. If it is not set, the path starts
    // at /tools, and unless such a file exists the assertion below fails and prints that path.
    QFile committed(QString::fromLocal8Bit(qgetenv("TD_TEST_SOURCE_DIR")) + "/tools/cli/qor-taskdialog.schema.json");
    ASSERT_TRUE(committed.open(QIODevice::ReadOnly)) << committed.fileName().toStdString();
    // The whole text is compared, so a difference in spacing or in the final line end fails just
    // as a missing option does.
    EXPECT_EQ(QString::fromUtf8(committed.readAll()), TOptionTable::instance().jsonSchema());
}

} // namespace
