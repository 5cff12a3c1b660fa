// --help, the manual page and the JSON schema, all made from the option table's rows.

#include "tools/cli/optiontable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace QorCli {

namespace {

// Gives the option as it is typed, such as "--width PIXELS", or the bare name for a switch.
QString synopsisOf(const TOptionTable::TOption &Option)
{
    QString s = QStringLiteral("--") + Option.name;
    if (Option.takesValue())
        s += QLatin1Char(' ') + Option.valueName;
    return s;
}

// Text broken at spaces into lines of at most Width columns, the lines after the first indented.
QString wrapped(const QString &Text, int Indent, int Width)
{
    // The first line gets no indent here: the caller must already have filled Indent columns.
    // Width counts from the left edge of the screen, indent included.
    QString out;
    int column = Indent;
    for (const QString &word : Text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space before the word. With Width 100 and column 95, a word of 4 letters
        // still fits (95 + 1 + 4 = 100) and one of 5 moves to the next line. A word too long for a
        // whole line is not split, and column > Indent keeps it from leaving an empty line before
        // it.
        if (column > Indent && column + 1 + word.size() > Width) {
            out += QLatin1Char('\n') + QString(Indent, QLatin1Char(' '));
            column = Indent;
        } else if (column > Indent) {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += int(word.size());
    }
    return out;
}

QString roffEscape(QString Text)
{
    // Backslashes go first, because the steps below add backslashes of their own that must not be
    // escaped again. The two characters \n in a help text become \en and print as typed.
    Text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    Text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    // roff takes a line that starts with a dot or an apostrophe as a request; the zero-width \& in
    // front makes it text. Only the start of Text is checked, so Text must be a single line.
    if (Text.startsWith(QLatin1Char('.')) || Text.startsWith(QLatin1Char('\'')))
        Text.prepend(QStringLiteral("\\&"));
    return Text;
}

// Status and meaning, shared by helpText() and manPage(). The rows are read as Latin-1, so keep
// them to plain ASCII.
const char *const ExitStatusText[][2] = {
    {"0", "OK, Yes, or the first --button or --command-link"},
    {"1", "Cancel, No, Escape or the window's close box"},
    {"2", "a mistake in the options or the JSON file (no dialog is shown)"},
    {"3", "Retry"},
    {"4", "Close"},
    {"5", "the time-out (--timeout)"},
    {"10+N", "the --button or --command-link N, counted from 0 (the second gives 11)"},
};

} // namespace

QString TOptionTable::helpText() const
{
    QString out = QStringLiteral("Usage: qor-taskdialog [OPTION...] [CELL...]\n"
                                 "Shows a task dialog and prints what the user answered.\n");
    QString group;
    for (const TOption &option : FOptions) {
        // A heading is printed whenever the group differs from the row before, so the rows of one
        // group must stand together in FOptions; a group split in two would get its heading twice.
        if (option.group != group) {
            group = option.group;
            out += QStringLiteral("\n%1:\n").arg(group);
        }
        QString line = QStringLiteral("  ") + synopsisOf(option);
        // leftJustified pads but does not cut: "  --width PIXELS" has 16 characters and gets 14
        // spaces. A synopsis longer than 30 keeps its line, and the help starts on the next one at
        // the same column.
        line = line.leftJustified(30);
        if (line.size() > 30)
            line += QStringLiteral("\n") + QString(30, QLatin1Char(' '));
        QString help = option.help;
        if (option.repeatable)
            help += QStringLiteral(" (repeatable)");
        // The literal repeats the text of ZenityGroup in optiontable.cpp. The two must stay equal,
        // or the rows of that group would carry the mark under their own heading as well.
        if (option.zenity && option.group != QLatin1String("zenity-compatible options"))
            help += QStringLiteral(" [zenity]");
        out += line + wrapped(help, 30, 100) + QLatin1Char('\n');
    }
    out += QStringLiteral("\nExit status:\n");
    for (const auto &row : ExitStatusText)
        out +=
            QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(row[0]).leftJustified(5), QString::fromLatin1(row[1]));
    return out;
}

QString TOptionTable::manPage() const
{
    QString out = QStringLiteral(".TH QOR-TASKDIALOG 1\n"
                                 ".SH NAME\n"
                                 "qor\\-taskdialog \\- show a task dialog from a shell script\n"
                                 ".SH SYNOPSIS\n"
                                 ".B qor\\-taskdialog\n"
                                 "[\\fIOPTION\\fR...] [\\fICELL\\fR...]\n"
                                 ".SH DESCRIPTION\n"
                                 "Shows a task dialog (title, instruction, content, icon, buttons or command "
                                 "links, radio buttons, extra text, a check box, a progress bar, a footer and one "
                                 "input) and prints what the user answered. The input's text goes to stdout, the "
                                 "pressed button sets the exit status. With \\fB\\-\\-progress\\fR the lines read "
                                 "from stdin drive the dialog. A subset of zenity's options is understood.\n");
    QString group;
    for (const TOption &option : FOptions) {
        if (option.group != group) {
            group = option.group;
            out += QStringLiteral(".SS %1\n").arg(roffEscape(group));
        }
        // .TP takes the next line as the tag and what follows as the indented body, so the option
        // and its value name share one line and the help starts a new one.
        out += QStringLiteral(".TP\n\\fB\\-\\-%1\\fR").arg(roffEscape(option.name));
        if (option.takesValue())
            out += QStringLiteral(" \\fI%1\\fR").arg(roffEscape(option.valueName));
        out += QLatin1Char('\n') + roffEscape(option.help);
        if (option.repeatable)
            out += QStringLiteral(" May be repeated.");
        out += QLatin1Char('\n');
    }
    out += QStringLiteral(".SH EXIT STATUS\n");
    for (const auto &row : ExitStatusText)
        out += QStringLiteral(".TP\n.B %1\n%2\n")
                   .arg(QString::fromLatin1(row[0]), roffEscape(QString::fromLatin1(row[1])));
    out += QStringLiteral(".SH SEE ALSO\n.BR zenity (1)\n");
    return out;
}

QString TOptionTable::jsonSchema() const
{
    // Both types are allowed even for numeric options, as the reader turns either into text: 400
    // and "400" mean the same width. Ranges are not in the schema; they are checked when the
    // dialog is read.
    const QJsonObject scalar{{"type", QJsonArray{"string", "number"}}};
    QJsonObject properties;
    for (const TOption &option : FOptions) {
        if (option.name == QLatin1String("json") || option.name == QLatin1String("help")
            || option.name == QLatin1String("version"))
            continue; // the command line's own
        // These three cases mirror the ones in TJsonDialogReader::read(); change both together, or
        // the schema will accept files that the reader refuses, or the reverse.
        QJsonObject property;
        if (!option.takesValue())
            property.insert("type", "boolean");
        else if (option.repeatable)
            property.insert("oneOf", QJsonArray{scalar, QJsonObject{{"type", "array"}, {"items", scalar}}});
        else
            property = scalar;
        // Must come after the branches above, since the last one replaces the whole object.
        property.insert("description", option.help);
        properties.insert(option.name, property);
    }
    // "additionalProperties" being false matches the reader, which refuses a key it does not find
    // in the table.
    const QJsonObject schema{
        {"$schema", "https://json-schema.org/draft/2020-12/schema"},
        {"title", "qor-taskdialog dialog"},
        {"description", "A dialog for qor-taskdialog --json FILE: the keys are the options' names without \"--\"; "
                        "a switch is true or false, an option with a value takes a string or a number, a "
                        "repeatable option also a list."},
        {"type", "object"},
        {"additionalProperties", false},
        {"properties", properties},
    };
    return QString::fromUtf8(QJsonDocument(schema).toJson(QJsonDocument::Indented));
}

} // namespace QorCli
