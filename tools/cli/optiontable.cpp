/*
 * Holds the rows that define the options and applies a list of arguments to a TCliSettings. Each
 * row carries an apply function that checks one value and stores it, returning a problem text or
 * nothing; parseArguments finds the row, pairs it with its value and puts the option's name in
 * front of the problem. A --json file is turned into arguments and goes through the same loop, so
 * both sources obey the same rules. Checks that need several options together wait for
 * FinishSettings, which parse calls once at the end. The help, the manual page and the JSON schema
 * are made from the same rows.
 */
#include "tools/cli/optiontable.h"

#include "tools/cli/clinames.h"
#include "tools/cli/jsonreader.h"
#include "tools/cli/settingsrules.h"

#include <QImageReader>
#include <QRegularExpression>

namespace QorCli {

namespace {

using TResult = std::optional<QString>;

// Compared in parseArguments to detect zenity use, so it is more than a heading. It is built
// during static initialisation, and the table must not be asked for before that, for instance from
// another file's static object.
const QString ZenityGroup = QStringLiteral("zenity-compatible options");

// Both limits are allowed values. Out is written only on success, so a refused value leaves the
// setting as it was.
TResult wholeNumber(const QString &Value, int Min, int Max, int &Out)
{
    bool ok = false;
    const int n = Value.trimmed().toInt(&ok);
    // Also reached by an empty value, by "12.5" and by a number too large for an int.
    if (!ok)
        return QStringLiteral("expects a whole number, not \"%1\"").arg(Value);
    if (n < Min || n > Max)
        return QStringLiteral("expects a number from %1 to %2, not %3").arg(Min).arg(Max).arg(n);
    Out = n;
    return std::nullopt;
}

// One of Names (case-insensitive); Index is its position.
TResult oneOf(const QString &Value, const QStringList &Names, int &Index)
{
    // Only Value is put in lower case, so Names must already be lower case or an entry could not
    // match. Callers cast Index to an enum, which makes the order of Names part of the contract.
    // On failure Index is -1.
    Index = Names.indexOf(Value.trimmed().toLower());
    if (Index < 0)
        return QStringLiteral("expects one of %1, not \"%2\"").arg(Names.join(QStringLiteral(", ")), Value);
    return std::nullopt;
}

// A stock icon's name, or an image file that must be readable now.
TResult iconValue(const QString &Value, QString &Name, QString &File)
{
    // A stock name wins over a file of the same name in the current directory; such a file needs a
    // path, as in ./warning. Setting one of Name and File clears the other, so the last option
    // given decides alone.
    if (IconNames().contains(Value.toLower())) {
        Name = Value.toLower();
        File.clear();
        return std::nullopt;
    }
    // main() parses before it creates the QApplication, so a QPixmap could not be used for this
    // test. canRead() looks for a supported format without decoding the whole picture.
    QImageReader reader(Value);
    if (!reader.canRead())
        return QStringLiteral("\"%1\" is neither an icon name (%2) nor a readable image: %3")
            .arg(Value, IconNames().join(QStringLiteral(", ")), reader.errorString());
    Name.clear();
    File = Value;
    return std::nullopt;
}

TResult setZenityKind(TCliSettings &S, TZenityKind Kind)
{
    // Giving the same kind twice is accepted; only a different second kind is an error.
    if (S.zenity != zkNone && S.zenity != Kind)
        return QStringLiteral("only one dialog kind may be given (--entry, --question, --info, --warning, "
                              "--error, --list, --calendar)");
    S.zenity = Kind;
    return std::nullopt;
}

// Switch and value options that only store.
TOptionTable::TApply text(QString TCliSettings::*Field)
{
    // The lambda holds a member pointer, not a settings object, so one table can fill any number
    // of TCliSettings. A repeated option overwrites: the last value wins.
    return [Field](TCliSettings &S, const QString &V) -> TResult {
        S.*Field = V;
        return std::nullopt;
    };
}
TOptionTable::TApply flag(bool TCliSettings::*Field)
{
    // The value is ignored and the field can only become true; there is no argument that sets it
    // back.
    return [Field](TCliSettings &S, const QString &) -> TResult {
        S.*Field = true;
        return std::nullopt;
    };
}
TOptionTable::TApply append(QStringList TCliSettings::*Field)
{
    // Keeps the order given and keeps duplicates.
    return [Field](TCliSettings &S, const QString &V) -> TResult {
        (S.*Field).append(V);
        return std::nullopt;
    };
}

} // namespace

const TOptionTable &TOptionTable::instance()
{
    // Built on the first call and constant from then on, so the pointers that find() returns stay
    // valid.
    static const TOptionTable table;
    return table;
}

TOptionTable::TOptionTable()
{
    // The order of these calls is the order of the groups in the help and the manual page. Each
    // call adds one group, which keeps its rows together as both texts need.
    addTextOptions();
    addButtonOptions();
    addWindowOptions();
    addInputOptions();
    addProgressOptions();
    addResultOptions();
    addZenityOptions();
}

// The match is exact and case-sensitive, with no abbreviations: "titl" and "Title" both give
// nullptr.
const TOptionTable::TOption *TOptionTable::find(const QString &Name) const
{
    for (const TOption &option : FOptions)
        if (option.name == Name)
            return &option;
    return nullptr;
}

void TOptionTable::addTextOptions()
{
    const QString g = QStringLiteral("Texts and icons");
    // After the apply function come two flags, false when left out: repeatable, then zenity. An
    // empty value name, as in the "markup" row below, makes the option a switch.
    add({"title", "TEXT", g, "Window title (default: the program's name).", text(&TCliSettings::title), false, true});
    add({"instruction", "TEXT", g, "Main instruction, bold, above the content.", text(&TCliSettings::instruction)});
    add({"content", "TEXT", g, "Content text; \"\\n\" breaks the line; markup with --markup.",
         text(&TCliSettings::content)});
    add({"expanded-text", "TEXT", g, "Extra text the user can show and hide; markup with --markup.",
         text(&TCliSettings::expandedText)});
    add({"expand-label", "TEXT", g, "Caption of the expand control while the extra text is shown.",
         text(&TCliSettings::expandLabel)});
    add({"collapse-label", "TEXT", g, "Caption of the expand control while the extra text is hidden.",
         text(&TCliSettings::collapseLabel)});
    add({"footer", "TEXT", g, "Footer text below a rule; always markup.", text(&TCliSettings::footer)});
    add({"markup", "", g, "Content and extra text are markup (<b>, <i>, <a href=...>, <br>, ...).",
         flag(&TCliSettings::markup)});
    add({"icon", "NAME|FILE", g, "Main icon: none, warning, question, error, information, shield, or an image file.",
         [](TCliSettings &S, const QString &V) { return iconValue(V, S.icon, S.iconFile); }});
    add({"footer-icon", "NAME|FILE", g, "Footer icon: the same names, or an image file.",
         [](TCliSettings &S, const QString &V) { return iconValue(V, S.footerIcon, S.footerIconFile); }});
}

void TOptionTable::addButtonOptions()
{
    const QString g = QStringLiteral("Buttons");
    add({"buttons", "LIST", g, "Common buttons, comma-separated: ok, yes, no, cancel, retry, close.",
         [](TCliSettings &S, const QString &V) -> TResult {
             // A second --buttons replaces the first list instead of adding to it.
             S.commonButtons.clear();
             for (const QString &name : V.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                 int index = 0;
                 if (TResult problem = oneOf(name, CommonButtonNames(), index))
                     return problem;
                 // The position in CommonButtonNames() is the enum value, so the names must follow
                 // the order of TCliButton. Duplicates are dropped: "ok,ok,,cancel" gives OK and
                 // Cancel.
                 if (!S.commonButtons.contains(TCliButton(index)))
                     S.commonButtons.append(TCliButton(index));
             }
             // Reached by an empty value or one made only of commas.
             if (S.commonButtons.isEmpty())
                 return QStringLiteral("names no button");
             return std::nullopt;
         }});
    add({"button", "LABEL", g, "A button of your own, right of the common ones; \"&\" marks its access key.",
         [](TCliSettings &S, const QString &V) -> TResult {
             // Own buttons and command links share customButtons, and commandLinks tells which of
             // them it holds, so the two cannot be mixed. Here a filled list with commandLinks set
             // means a --command-link came first.
             if (S.commandLinks && !S.customButtons.isEmpty())
                 return QStringLiteral("cannot be combined with --command-link");
             S.customButtons.append(V);
             return std::nullopt;
         },
         true});
    add({"command-link", "TEXT", g, "A command link: \"Heading\\nDescription\" (the description is optional).",
         [](TCliSettings &S, const QString &V) -> TResult {
             // The mirror case: after --button A the list holds A while commandLinks is still
             // false, so a link is refused. The flag must be set after this test, or the test
             // could not see the difference.
             if (!S.commandLinks && !S.customButtons.isEmpty())
                 return QStringLiteral("cannot be combined with --button");
             S.commandLinks = true;
             S.customButtons.append(V);
             return std::nullopt;
         },
         true});
    add({"no-link-icon", "", g, "Command links without their arrow.", flag(&TCliSettings::commandLinksNoIcon)});
    // Stored as typed, because the buttons it refers to may come later in the arguments.
    add({"default-button", "BUTTON", g,
         "The button Enter presses: a common button's name, N for the N-th --button or --command-link, or none.",
         text(&TCliSettings::defaultButton)});
    add({"radio", "LABEL", g, "A radio button; repeat for more.", append(&TCliSettings::radios), true});
    // Counted from 1. Whether that many radio buttons exist cannot be judged here, since --radio
    // may still follow.
    add({"default-radio", "N", g, "The radio button checked at start (1 = the first, the default).",
         [](TCliSettings &S, const QString &V) { return wholeNumber(V, 1, 1000, S.defaultRadio); }});
    add({"no-default-radio", "", g, "No radio button is checked at start.", flag(&TCliSettings::noDefaultRadio)});
    add({"verification", "TEXT", g, "A check box beside the buttons (\"Do not ask again\").",
         text(&TCliSettings::verificationText)});
    add({"verification-checked", "", g, "The check box starts checked.", flag(&TCliSettings::verificationChecked)});
}

void TOptionTable::addWindowOptions()
{
    const QString g = QStringLiteral("Window");
    add({"expanded", "", g, "The extra text is shown at start.", flag(&TCliSettings::expanded)});
    add({"expand-footer-area", "", g, "While expanded, the button band starts at the extra text.",
         flag(&TCliSettings::expandFooterArea)});
    add({"allow-cancel", "", g, "Escape (and the close box) cancel the dialog.", flag(&TCliSettings::allowCancel)});
    add({"can-minimize", "", g, "A window frame with a minimise and a close box.", flag(&TCliSettings::canMinimize)});
    add({"width", "PIXELS", g, "Smallest width of the dialog's client area (default 350).",
         [](TCliSettings &S, const QString &V) { return wholeNumber(V, 1, 10000, S.width); }, false, true});
    add({"position", "WHERE", g, "center (the default), owner, or X,Y: the window's top-left corner on the screen.",
         [](TCliSettings &S, const QString &V) -> TResult {
             const QString v = V.trimmed().toLower();
             // Everything is cleared first so that the last --position counts alone: "10,20"
             // followed by "owner" leaves no coordinates behind. "center" is the state with all
             // three cleared.
             S.x.reset();
             S.y.reset();
             S.centreOnOwner = false;
             if (v == QLatin1String("center") || v == QLatin1String("centre"))
                 return std::nullopt;
             if (v == QLatin1String("owner")) {
                 S.centreOnOwner = true;
                 return std::nullopt;
             }
             // At most five digits each, so toInt() below cannot overflow. Signs and inner spaces
             // are refused: neither "-5,10" nor "10, 20" matches.
             static const QRegularExpression point(QStringLiteral("^(\\d{1,5}),(\\d{1,5})$"));
             const QRegularExpressionMatch m = point.match(v);
             if (!m.hasMatch())
                 return QStringLiteral("expects center, owner or X,Y, not \"%1\"").arg(V);
             S.x = m.captured(1).toInt();
             S.y = m.captured(2).toInt();
             return std::nullopt;
         }});
}

void TOptionTable::addInputOptions()
{
    const QString g = QStringLiteral("Input");
    add({"input", "KIND", g, "An input control: edit, password (typing hidden), memo, combo, combo-edit, date.",
         [](TCliSettings &S, const QString &V) -> TResult {
             static const QStringList kinds{QStringLiteral("edit"),       QStringLiteral("password"),
                                            QStringLiteral("memo"),       QStringLiteral("combo"),
                                            QStringLiteral("combo-edit"), QStringLiteral("date")};
             int index = 0;
             if (TResult problem = oneOf(V, kinds, index))
                 return problem;
             // The list above must follow the order of TInputKind from ikEdit on: "memo" has index
             // 2 and becomes ikEdit + 2.
             S.input = TInputKind(ikEdit + index);
             return std::nullopt;
         }});
    add({"input-text", "TEXT", g, "The input's preset text (a date as yyyy-MM-dd).", text(&TCliSettings::inputText)});
    add({"item", "TEXT", g, "An item of a combo input; repeat for more.", append(&TCliSettings::items), true});
    add({"date-format", "FORMAT", g,
         "How a date input is printed: Qt's date format (yyyy-MM-dd, the default) or, with a \"%\", strftime's "
         "(zenity's: %x, the locale's date).",
         text(&TCliSettings::dateFormat), false, true});
}

void TOptionTable::addProgressOptions()
{
    const QString g = QStringLiteral("Progress");
    add({"progress", "", g,
         "A progress bar driven by stdin: a number sets the percentage, \"#text\" the content, \"@text\" the "
         "instruction, \"!error\", \"!paused\", \"!normal\" the bar's state, \"!marquee\" a busy bar. OK is "
         "enabled at the end of input.",
         flag(&TCliSettings::progress), false, true});
    // Unlike the numbers "#text" and the rest that arrive on stdin later, this one is checked
    // while the options are parsed, and anything outside 0 to 100 stops the program before a
    // dialog is shown.
    add({"percentage", "N", g, "The bar's position at start (0 to 100).",
         [](TCliSettings &S, const QString &V) { return wholeNumber(V, 0, 100, S.percentage); }, false, true});
    add({"marquee", "", g, "A busy bar without position at start.", flag(&TCliSettings::marquee)});
    add({"auto-close", "", g, "The end of input closes the dialog with OK (zenity: also reaching 100).",
         flag(&TCliSettings::autoClose), false, true});
    add({"no-cancel", "", g, "No Cancel button, and neither Escape nor the window closes the dialog.",
         flag(&TCliSettings::noCancel), false, true});
    add({"timeout", "SECONDS", g, "Closes the dialog after SECONDS with exit status 5.",
         [](TCliSettings &S, const QString &V) { return wholeNumber(V, 1, 86400, S.timeoutSeconds); }, false, true});
    add({"countdown", "", g, "Shows the seconds left in the default button's caption (with --timeout).",
         flag(&TCliSettings::countdown)});
}

void TOptionTable::addResultOptions()
{
    const QString g = QStringLiteral("Results");
    add({"print-button", "", g, "Prints the pressed button: ok, yes, no, cancel, retry, close, its label, or timeout.",
         flag(&TCliSettings::printButton)});
    add({"print-radio", "", g, "Prints the chosen radio button's label (an empty line for none).",
         flag(&TCliSettings::printRadio)});
    add({"print-verification", "", g, "Prints true or false: whether the check box is checked.",
         flag(&TCliSettings::printVerification)});
    add({"output", "FORMAT", g, "text (the default) or json: every result as one JSON object.",
         [](TCliSettings &S, const QString &V) -> TResult {
             int index = 0;
             if (TResult problem = oneOf(V, {QStringLiteral("text"), QStringLiteral("json")}, index))
                 return problem;
             // The index is the enum value, so the two names must stand in the order of
             // TOutputFormat; --on-link below relies on TLinkAction in the same way.
             S.output = TOutputFormat(index);
             return std::nullopt;
         }});
    add({"on-link", "ACTION", g,
         "What a link click does: open (the default: the desktop's handler opens it) or print (its target goes "
         "to stdout and the dialog stays open).",
         [](TCliSettings &S, const QString &V) -> TResult {
             int index = 0;
             if (TResult problem = oneOf(V, {QStringLiteral("open"), QStringLiteral("print")}, index))
                 return problem;
             S.onLink = TLinkAction(index);
             return std::nullopt;
         }});
    // The apply function does nothing because parseArguments handles this option by name: it needs
    // the table and a nested call. The row is still needed for find(), the help and the manual
    // page.
    add({"json", "FILE", g, "Reads the dialog from a JSON object whose keys are these options' names.",
         [](TCliSettings &, const QString &) -> TResult { return std::nullopt; }});
    add({"help", "", g, "Shows this help.", flag(&TCliSettings::help)});
    add({"version", "", g, "Shows the version.", flag(&TCliSettings::version)});
}

void TOptionTable::addZenityOptions()
{
    const QString g = ZenityGroup;
    // Returns an apply function that owns a copy of Kind, so it stays usable in the table after
    // this method has returned.
    auto kind = [](TZenityKind Kind) {
        return [Kind](TCliSettings &S, const QString &) { return setZenityKind(S, Kind); };
    };
    add({"entry", "", g, "A text entry; prints the text on OK.", kind(zkEntry), false, true});
    // Several rows here write the field of a native option: --text that of --content, --entry-text
    // that of --input-text, --pulsate that of --marquee. Whichever of a pair comes last wins. The
    // zenity name differs in that it also sets zenityStyle in parseArguments.
    add({"text", "TEXT", g, "The dialog's text (markup allowed).", text(&TCliSettings::content), false, true});
    add({"entry-text", "TEXT", g, "The entry's preset text.", text(&TCliSettings::inputText), false, true});
    add({"hide-text", "", g, "The entry hides what is typed.",
         [](TCliSettings &S, const QString &) -> TResult {
             // Writes the same field as --input, so it replaces a kind chosen earlier.
             S.input = ikPassword;
             return std::nullopt;
         },
         false, true});
    add({"question", "", g, "A question with Yes and No.", kind(zkQuestion), false, true});
    add({"info", "", g, "A message with an information icon.", kind(zkInfo), false, true});
    add({"warning", "", g, "A message with a warning icon.", kind(zkWarning), false, true});
    add({"error", "", g, "A message with an error icon.", kind(zkError), false, true});
    add({"pulsate", "", g, "A busy progress bar (as --marquee).", flag(&TCliSettings::marquee), false, true});
    add({"list", "", g,
         "A choice among rows given as the remaining arguments, cell by cell; prints the first "
         "column of the chosen row.",
         kind(zkList), false, true});
    add({"radiolist", "", g, "The list's first column is TRUE or FALSE: the row checked at start.",
         flag(&TCliSettings::radioList), false, true});
    add({"column", "HEADING", g, "A column of the list; repeat for more.", append(&TCliSettings::columns), true, true});
    add({"calendar", "", g, "A date; prints it on OK, in the locale's format unless --date-format.", kind(zkCalendar),
         false, true});
    // Part is 0 for the day, 1 for the month and 2 for the year. The three options build one date
    // in steps, each changing its own part of what the others left.
    auto datePart = [](int Min, int Max, int Part) {
        return [=](TCliSettings &S, const QString &V) -> TResult {
            int n = 0;
            if (TResult problem = wholeNumber(V, Min, Max, n))
                return problem;
            // The first of the options to be applied starts from today, so parts that are not
            // given keep today's values.
            QDate d = S.presetDate.isValid() ? S.presetDate : QDate::currentDate();
            const int year = Part == 2 ? n : d.year();
            const int month = Part == 1 ? n : d.month();
            // A kept day is cut to the length of the new month, or QDate would be invalid:
            // 2024-01-31 with --month 2 becomes 2024-02-29. The limits on month and year keep
            // QDate(year, month, 1) valid.
            const int day = Part == 0 ? n : qMin(d.day(), QDate(year, month, 1).daysInMonth());
            // This second cut matters for --day, whose n is limited only to 31: in April, --day 31
            // gives the 30th.
            S.presetDate = QDate(year, month, qMin(day, QDate(year, month, 1).daysInMonth()));
            return std::nullopt;
        };
    };
    add({"day", "N", g, "The calendar's preset day.", datePart(1, 31, 0), false, true});
    add({"month", "N", g, "The calendar's preset month.", datePart(1, 12, 1), false, true});
    add({"year", "N", g, "The calendar's preset year.", datePart(1, 9999, 2), false, true});
    add({"ok-label", "LABEL", g, "Caption of the OK (or Yes) button.", text(&TCliSettings::okLabel), false, true});
    add({"cancel-label", "LABEL", g, "Caption of the Cancel (or No) button.", text(&TCliSettings::cancelLabel), false,
         true});
}

std::optional<TCliError> TOptionTable::parse(const QStringList &Arguments, TCliSettings &Settings) const
{
    // On an error Settings may be partly filled; main() then exits without using it.
    if (std::optional<TCliError> error = parseArguments(Arguments, Settings, QString()))
        return error;
    // Help and version need no complete dialog, so the combined checks are skipped. A mistake in
    // the arguments still comes first: --help with an unknown option reports that option.
    if (Settings.help || Settings.version)
        return std::nullopt;
    return FinishSettings(Settings);
}

// JsonSource is empty for the command line and names the file in the nested call for --json, where
// it changes the wording of errors.
std::optional<TCliError> TOptionTable::parseArguments(const QStringList &Arguments, TCliSettings &Settings,
                                                      const QString &JsonSource) const
{
    const bool insideJson = !JsonSource.isEmpty();
    for (qsizetype i = 0; i < Arguments.size(); ++i) {
        const QString argument = Arguments.at(i);
        // An argument with a single dash counts as a plain one too, and "--" alone does not end
        // the options.
        if (!argument.startsWith(QLatin1String("--")) || argument == QLatin1String("--")) {
            // Looking through the whole list lets cells stand before --list. The test of
            // Settings.zenity covers a list chosen elsewhere, such as in a JSON file read earlier.
            if (Settings.zenity == zkList || Arguments.contains(QLatin1String("--list"))) {
                Settings.listValues.append(argument);
                continue;
            }
            return TCliError{argument, QStringLiteral("unexpected argument (options start with \"--\")")};
        }
        QString name = argument.mid(2);
        std::optional<QString> value;
        // Split at the first equals sign: "--title=a=b" gives the value "a=b". "--title=" gives an
        // empty value, which the optional keeps apart from no value at all.
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name.truncate(eq);
        }
        const QString shown =
            insideJson ? QStringLiteral("--json %1: key \"%2\"").arg(JsonSource, name) : QStringLiteral("--") + name;
        const TOption *option = find(name);
        if (!option)
            return TCliError{shown, QStringLiteral("unknown option (see --help)")};
        if (option->takesValue() && !value) {
            if (i + 1 >= Arguments.size())
                return TCliError{shown, QStringLiteral("needs a value (%1)").arg(option->valueName)};
            // The next argument is taken whatever it looks like, so "--title --list" sets the
            // title to "--list". Advancing i keeps it from being read again as an option.
            value = Arguments.at(++i);
        } else if (!option->takesValue() && value) {
            return TCliError{shown, QStringLiteral("takes no value")};
        }

        if (name == QLatin1String("json")) {
            if (insideJson)
                return TCliError{shown, QStringLiteral("a JSON dialog cannot read another one")};
            QStringList fromFile;
            // The file is applied at the place where --json stands: options after it override its
            // single values, and it overrides those before it. The reader's errors already name
            // the file, so they are passed on unchanged.
            if (std::optional<TCliError> error = TJsonDialogReader(*this).readFile(*value, fromFile))
                return error;
            if (std::optional<TCliError> error = parseArguments(fromFile, Settings, *value))
                return error;
            continue;
        }
        // A switch has no value and gets an empty string.
        if (std::optional<QString> problem = option->apply(Settings, value.value_or(QString())))
            return TCliError{shown, *problem};
        // Set only by the rows of zenity's own group. Options that zenity shares with the native
        // set, such as --title or --width, do not count as a sign of zenity use.
        if (option->group == ZenityGroup)
            Settings.zenityStyle = true;
    }
    return std::nullopt;
}

} // namespace QorCli
