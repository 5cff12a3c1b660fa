/*
 * Translates a finished dialog's result into an exit status and the text for stdout. The exit
 * status comes first in the logic: the zenity output and the typed input depend on it. Text mode
 * joins zenity's output with the requested extra lines, while JSON mode replaces both with a
 * single object. The writer keeps a reference to the settings, which must outlive it.
 */
#include "tools/cli/cliresult.h"

#include "taskdialog/taskdialog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <ctime>

namespace QorCli {

namespace {

// A caption as the user reads it: "&&" is an ampersand, a single "&" marks the access key.
QString withoutAccessKeys(const QString &Caption)
{
    // "Save && &Exit" becomes "Save & Exit": the pair yields one ampersand and skips its second
    // half, and a single mark, even at the end, is dropped.
    QString out;
    for (qsizetype i = 0; i < Caption.size(); ++i) {
        if (Caption.at(i) != QLatin1Char('&')) {
            out += Caption.at(i);
        } else if (i + 1 < Caption.size() && Caption.at(i + 1) == QLatin1Char('&')) {
            out += QLatin1Char('&');
            ++i;
        }
    }
    return out;
}

// A date in a strftime format ("%x", "%Y-%m-%d"), as zenity writes it: in the locale of LC_TIME.
QString strftimeDate(const QDate &Date, const QString &Format)
{
    if (!Date.isValid())
        return QString();
    std::tm tm{};
    // std::tm counts years from 1900 and months and days of the year from 0. Qt numbers Sunday 7,
    // which the remainder turns into the 0 that tm expects.
    tm.tm_year = Date.year() - 1900;
    tm.tm_mon = Date.month() - 1;
    tm.tm_mday = Date.day();
    tm.tm_wday = Date.dayOfWeek() % 7;
    tm.tm_yday = Date.dayOfYear() - 1;
    tm.tm_isdst = -1;
    char buffer[512];
    // strftime returns 0 when the text does not fit the buffer, and the result is then empty. The
    // format goes in and the text comes out in the locale's 8-bit encoding.
    const std::size_t n = std::strftime(buffer, sizeof buffer, Format.toLocal8Bit().constData(), &tm);
    return QString::fromLocal8Bit(buffer, qsizetype(n));
}

} // namespace

int TResultWriter::exitStatus(const TCliResult &Result) const
{
    // Tested before the button, since a time-out closes the dialog with idCancel and would
    // otherwise look like a cancel.
    if (Result.timedOut)
        return esTimeout;
    switch (Result.buttonId) {
    case Qor::idOK:
    case Qor::idYes: return esOk;
    case Qor::idRetry: return esRetry;
    case Qor::idAbort: return esClose;
    default: break;
    }
    // Ids below the base give a negative index and fall through to cancel. The third custom button
    // has index 2 and gives 12; with zenity's labels, index 1 gives 1 instead of 11.
    const int custom = Result.buttonId - Qor::CustomButtonIdBase;
    if (custom >= 0 && custom < FSettings.customButtons.size()) {
        if (FSettings.customAreOkCancel)
            return custom == 0 ? esOk : esCancel;
        return custom == 0 ? esOk : esCustomBase + custom;
    }
    return esCancel; // Cancel, No, Escape, the close box
}

QString TResultWriter::buttonName(const TCliResult &Result) const
{
    if (Result.timedOut)
        return QStringLiteral("timeout");
    switch (Result.buttonId) {
    case Qor::idOK: return QStringLiteral("ok");
    case Qor::idYes: return QStringLiteral("yes");
    case Qor::idNo: return QStringLiteral("no");
    case Qor::idCancel: return QStringLiteral("cancel");
    case Qor::idRetry: return QStringLiteral("retry");
    case Qor::idAbort: return QStringLiteral("close");
    default: break;
    }
    const int custom = Result.buttonId - Qor::CustomButtonIdBase;
    if (custom >= 0 && custom < FSettings.customButtons.size()) {
        QString caption = FSettings.customButtons.at(custom);
        // A command link's caption and description are separated by the two characters backslash
        // and n, not by a line break; the part before the first pair is kept.
        if (FSettings.commandLinks)
            caption = caption.section(QStringLiteral("\\n"), 0, 0);
        return withoutAccessKeys(caption);
    }
    return QStringLiteral("cancel");
}

bool TResultWriter::cancelled(const TCliResult &Result) const
{
    // No counts as cancelled too, as it shares that status. Retry and Close do not, so the input
    // is still printed for them.
    const int status = exitStatus(Result);
    return status == esCancel || status == esTimeout;
}

QString TResultWriter::inputValue(const TCliResult &Result) const
{
    if (FSettings.input != ikDate)
        return Result.inputText;
    // A percent sign marks a strftime format; anything else is taken as a Qt date format.
    if (FSettings.dateFormat.contains(QLatin1Char('%')))
        return strftimeDate(Result.date, FSettings.dateFormat);
    return Result.date.toString(FSettings.dateFormat.isEmpty() ? QStringLiteral("yyyy-MM-dd") : FSettings.dateFormat);
}

QString TResultWriter::radioLabel(const TCliResult &Result) const
{
    if (Result.radioIndex < 0 || Result.radioIndex >= FSettings.radios.size())
        return QString();
    // A separate value is printed unchanged, so an ampersand in list data survives; just captions
    // have their marks removed.
    if (Result.radioIndex < FSettings.radioValues.size())
        return FSettings.radioValues.at(Result.radioIndex);
    return withoutAccessKeys(FSettings.radios.at(Result.radioIndex));
}

QString TResultWriter::output(const TCliResult &Result) const
{
    if (FSettings.output == ofJson)
        return jsonOutput(Result);
    // The two parts never both print the input, because textOutput writes it only when no zenity
    // kind is set.
    return zenityOutput(Result) + textOutput(Result);
}

// What zenity prints for its kinds: the entry's text, the list's choice, the date, on OK only.
QString TResultWriter::zenityOutput(const TCliResult &Result) const
{
    if (exitStatus(Result) != esOk)
        return QString();
    switch (FSettings.zenity) {
    case zkEntry:
    case zkCalendar: return inputValue(Result) + QLatin1Char('\n');
    case zkList: return radioLabel(Result) + QLatin1Char('\n');
    default: return QString();
    }
}

QString TResultWriter::textOutput(const TCliResult &Result) const
{
    QString out;
    // The order of these lines is fixed, so a script can read them by position.
    if (FSettings.zenity == zkNone && FSettings.input != ikNone && !cancelled(Result))
        out += inputValue(Result) + QLatin1Char('\n');
    if (FSettings.printButton)
        out += buttonName(Result) + QLatin1Char('\n');
    // Prints an empty line when no radio button is chosen, which keeps the later line in place.
    if (FSettings.printRadio)
        out += radioLabel(Result) + QLatin1Char('\n');
    if (FSettings.printVerification)
        out += QLatin1String(Result.verification ? "true\n" : "false\n");
    return out;
}

QString TResultWriter::jsonOutput(const TCliResult &Result) const
{
    QJsonObject o;
    o.insert(QStringLiteral("button"), buttonName(Result));
    o.insert(QStringLiteral("buttonId"), Result.buttonId);
    o.insert(QStringLiteral("exitStatus"), exitStatus(Result));
    o.insert(QStringLiteral("timedOut"), Result.timedOut);
    // Unused values are written as null rather than left out, so the keys stay the same from run
    // to run. Unlike text output, the input is included even after a cancel.
    o.insert(QStringLiteral("input"), FSettings.input == ikNone ? QJsonValue() : QJsonValue(inputValue(Result)));
    const bool hasRadio = Result.radioIndex >= 0 && Result.radioIndex < FSettings.radios.size();
    o.insert(QStringLiteral("radio"), hasRadio ? QJsonValue(radioLabel(Result)) : QJsonValue());
    // Counted from 1 like the defaultRadio setting: an internal index of 0 is reported as 1.
    o.insert(QStringLiteral("radioIndex"), hasRadio ? QJsonValue(Result.radioIndex + 1) : QJsonValue());
    o.insert(QStringLiteral("verification"), Result.verification);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + QLatin1Char('\n');
}

} // namespace QorCli
