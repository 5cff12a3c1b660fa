/*
 * Completes the options as read and stops at the first problem. FinishSettings first lets a zenity
 * kind fill in its buttons, icon, input and radio buttons, then gives the program's own progress
 * dialog its buttons, and last checks that the settings agree. The checks read what the two
 * earlier steps wrote, so the order matters. The steps work on one TCliSettings in place, which
 * may be partly changed when an error comes back.
 */
#include "tools/cli/settingsrules.h"

#include "tools/cli/clinames.h"

namespace QorCli {

namespace {

using TCheck = std::optional<TCliError>;

TCliError error(const char *Option, const QString &Problem) { return TCliError{QString::fromLatin1(Option), Problem}; }

// zenity's buttons: common ones, or custom ones in their place when a label is changed.
void zenityButtons(TCliSettings &S, TCliButton Ok, TCliButton Cancel, bool WithCancel)
{
    // Without changed labels the common buttons do, and they can be named in --default-button.
    if (S.okLabel.isEmpty() && S.cancelLabel.isEmpty()) {
        S.commonButtons = {Ok};
        if (WithCancel)
            S.commonButtons.append(Cancel);
        return;
    }
    // A common button cannot carry another label, so one changed label turns both into custom
    // buttons, and the unchanged one gets its usual text here. For a question with only the OK
    // label "Go" the buttons are "Go" and "&No".
    const bool question = Ok == bYes;
    S.commonButtons.clear();
    S.customButtons = {S.okLabel.isEmpty() ? QString::fromLatin1(question ? "&Yes" : "OK") : S.okLabel};
    if (WithCancel)
        S.customButtons.append(S.cancelLabel.isEmpty() ? QString::fromLatin1(question ? "&No" : "Cancel")
                                                       : S.cancelLabel);
    // Custom buttons have no meaning of their own; this records that they stand for OK and Cancel,
    // in that order.
    S.customAreOkCancel = true;
}

// Cuts the flat list of cells into rows and makes a radio button of each. With --radiolist, two
// columns and the cells TRUE, A, FALSE, B, the buttons are A and B and the first is marked.
TCheck zenityList(TCliSettings &S)
{
    // Also keeps the division by the column count below from dividing by zero.
    if (S.columns.isEmpty())
        return error("--list", QStringLiteral("needs at least one --column"));
    const qsizetype width = S.columns.size();
    // 7 cells in 3 columns leave one over and are refused. The loop below can therefore count on
    // full rows.
    if (S.listValues.size() % width != 0)
        return error("--list",
                     QStringLiteral("%1 cells do not fill rows of %2 columns").arg(S.listValues.size()).arg(width));
    // In a radio list column 0 holds the mark, so label and value start at column 1.
    const qsizetype first = S.radioList ? 1 : 0;
    if (S.radioList && width < 2)
        return error("--radiolist", QStringLiteral("needs a column for the check and one for the value"));
    S.radios.clear();
    S.radioValues.clear();
    int checked = 0;
    for (qsizetype row = 0; row * width < S.listValues.size(); ++row) {
        const QStringList cells = S.listValues.mid(row * width, width);
        if (S.radioList) {
            const QString mark = cells.first().toUpper();
            if (mark != QLatin1String("TRUE") && mark != QLatin1String("FALSE"))
                return error("--radiolist",
                             QStringLiteral("the first cell of a row is TRUE or FALSE, not \"%1\"").arg(cells.first()));
            if (mark == QLatin1String("TRUE"))
                checked = int(row) + 1; // zenity keeps the last one marked
        }
        // The label shows the row's cells side by side, but only the first of them is kept as the
        // row's value.
        S.radios.append(cells.mid(first).join(QStringLiteral("  ")));
        S.radioValues.append(cells.at(first));
    }
    // No cells at all pass the check for full rows, since 0 % width is 0, and are caught here.
    if (S.radios.isEmpty())
        return error("--list", QStringLiteral("has no rows"));
    // Rows count from 1 here, so 0 means that none was marked. Both settings are overwritten,
    // whatever was given for them before.
    S.noDefaultRadio = checked == 0;
    S.defaultRadio = checked;
    return std::nullopt;
}

TCheck applyZenityKind(TCliSettings &S)
{
    // --progress alone stays the program's own dialog, whose buttons progressButtons sets; only
    // with zenityStyle does it become a zenity kind.
    if (S.progress && S.zenity == zkNone && S.zenityStyle)
        S.zenity = zkProgress;
    if (S.progress && S.zenity != zkProgress && S.zenity != zkNone)
        return error("--progress", QStringLiteral("cannot be combined with another dialog kind"));
    // Labels, cells and columns are used only by the zenity kinds, so without one they are
    // reported instead of being silently ignored.
    if (S.zenity == zkNone) {
        if (!S.okLabel.isEmpty() || !S.cancelLabel.isEmpty())
            return error(S.okLabel.isEmpty() ? "--cancel-label" : "--ok-label",
                         QStringLiteral("needs a zenity-compatible dialog kind (--entry, --question, ...)"));
        if (!S.listValues.isEmpty() || !S.columns.isEmpty() || S.radioList)
            return error(S.radioList ? "--radiolist" : "--column", QStringLiteral("needs --list"));
        return std::nullopt;
    }

    // zenity's windows have a close box, Escape cancels them, and their texts are markup.
    S.canMinimize = true;
    S.allowCancel = !S.noCancel;
    S.markup = true;
    switch (S.zenity) {
    case zkEntry:
        // A password input chosen before is kept; other input kinds become a plain edit field.
        if (S.input != ikPassword)
            S.input = ikEdit;
        zenityButtons(S, bOk, bCancel, true);
        break;
    case zkQuestion:
        // An icon given by name or file wins over the kind's own.
        if (S.icon.isEmpty() && S.iconFile.isEmpty())
            S.icon = QStringLiteral("question");
        zenityButtons(S, bYes, bNo, true);
        break;
    case zkInfo:
    case zkWarning:
    case zkError:
        if (S.icon.isEmpty() && S.iconFile.isEmpty())
            S.icon = S.zenity == zkInfo      ? QStringLiteral("information")
                     : S.zenity == zkWarning ? QStringLiteral("warning")
                                             : QStringLiteral("error");
        zenityButtons(S, bOk, bCancel, false);
        break;
    case zkList:
        if (TCheck problem = zenityList(S))
            return problem;
        zenityButtons(S, bOk, bCancel, true);
        break;
    case zkCalendar:
        S.input = ikDate;
        // Written as yyyy-MM-dd, the form checkAgreement demands of a date input's text.
        if (S.presetDate.isValid())
            S.inputText = S.presetDate.toString(Qt::ISODate);
        if (S.dateFormat.isEmpty())
            S.dateFormat = QStringLiteral("%x"); // zenity: the locale's date
        zenityButtons(S, bOk, bCancel, true);
        break;
    case zkProgress: zenityButtons(S, bOk, bCancel, !S.noCancel); break;
    case zkNone: break;
    }
    return std::nullopt;
}

// Buttons of the program's own progress dialog: OK (enabled at the end of input) and Cancel.
void progressButtons(TCliSettings &S)
{
    // The zenity kinds have their buttons already.
    if (!S.progress || S.zenity != zkNone)
        return;
    // Buttons the caller gave are kept; the pair is only the default.
    if (S.commonButtons.isEmpty() && S.customButtons.isEmpty())
        S.commonButtons = {bOk, bCancel};
    // Takes Cancel out of the caller's own common buttons too, and closes the other ways to
    // cancel.
    if (S.noCancel) {
        S.commonButtons.removeAll(bCancel);
        S.allowCancel = false;
        S.canMinimize = false;
    }
}

// Accepts nothing or "none", then a common button's name, then a custom button's number counted
// from 1. A name must belong to a button the dialog has, so after a changed zenity label "ok" is
// refused and 1 is right.
TCheck checkDefaultButton(const TCliSettings &S)
{
    const QString v = S.defaultButton.trimmed().toLower();
    if (v.isEmpty() || v == QLatin1String("none"))
        return std::nullopt;
    // The name's place in the list is used as the enum value, so CommonButtonNames() must keep the
    // order of TCliButton.
    if (const qsizetype common = CommonButtonNames().indexOf(v); common >= 0) {
        if (!S.commonButtons.contains(TCliButton(common)))
            return error("--default-button", QStringLiteral("there is no \"%1\" button (see --buttons)").arg(v));
        return std::nullopt;
    }
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok)
        return error(
            "--default-button",
            QStringLiteral("expects a common button's name, a number or none, not \"%1\"").arg(S.defaultButton));
    if (n < 1 || n > S.customButtons.size())
        return error("--default-button", QStringLiteral("there is no button %1 (%2 given with --button or "
                                                        "--command-link)")
                                             .arg(n)
                                             .arg(S.customButtons.size()));
    return std::nullopt;
}

TCheck checkAgreement(const TCliSettings &S)
{
    if (S.countdown && S.timeoutSeconds == 0)
        return error("--countdown", QStringLiteral("needs --timeout"));
    // A zenity list is left out because zenityList has set both values itself from the marked
    // rows.
    if (S.defaultRadio > 0 && S.zenity != zkList) {
        if (S.noDefaultRadio)
            return error("--default-radio", QStringLiteral("cannot be combined with --no-default-radio"));
        if (S.defaultRadio > S.radios.size())
            return error(
                "--default-radio",
                QStringLiteral("there is no radio button %1 (%2 given)").arg(S.defaultRadio).arg(S.radios.size()));
    }
    if (S.verificationChecked && S.verificationText.isEmpty())
        return error("--verification-checked", QStringLiteral("needs --verification"));
    if (!S.items.isEmpty() && S.input != ikCombo && S.input != ikComboEdit)
        return error("--item", QStringLiteral("needs --input combo or --input combo-edit"));
    // --entry has already set its input kind by now, so its text passes; a text without an input
    // would be shown nowhere.
    if (S.input == ikNone && !S.inputText.isEmpty())
        return error(S.zenity == zkNone ? "--input-text" : "--entry-text", QStringLiteral("needs an input (--input)"));
    // An empty text is allowed. "2025-06-30" passes, "30.06.2025" does not.
    if (S.input == ikDate && !S.inputText.isEmpty() && !QDate::fromString(S.inputText, Qt::ISODate).isValid())
        return error("--input-text", QStringLiteral("a date is written yyyy-MM-dd, not \"%1\"").arg(S.inputText));
    if (S.presetDate.isValid() && S.zenity != zkCalendar)
        return error("--day", QStringLiteral("needs --calendar"));
    if (!S.dateFormat.isEmpty() && S.input != ikDate)
        return error("--date-format", QStringLiteral("needs a date input"));
    if ((S.autoClose || S.noCancel || S.percentage > 0 || S.marquee) && !S.progress)
        return error(S.autoClose  ? "--auto-close"
                     : S.noCancel ? "--no-cancel"
                     : S.marquee  ? "--marquee"
                                  : "--percentage",
                     QStringLiteral("needs --progress"));
    return checkDefaultButton(S);
}

} // namespace

std::optional<TCliError> FinishSettings(TCliSettings &Settings)
{
    if (TCheck problem = applyZenityKind(Settings))
        return problem;
    progressButtons(Settings);
    return checkAgreement(Settings);
}

} // namespace QorCli
