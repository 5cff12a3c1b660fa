#pragma once

// What a finished dialog reports to the script: the exit status and the lines on stdout.
//
// Exit status: 0 OK, Yes or the first custom button (command link); 1 Cancel, No, Escape or the
// window's close box; 2 a mistake on the command line (no dialog); 3 Retry; 4 Close; 5 the
// time-out; 10 + N the custom button N (counted from 0, so the second one gives 11). With zenity's
// --ok-label/--cancel-label the two custom buttons give 0 and 1.

#include "tools/cli/clisettings.h"

#include <QDate>
#include <QString>

namespace QorCli {

struct TCliResult {
    int buttonId = 0; // the component's id (idOK, idCancel, CustomButtonIdBase + n, ...); 0: none
    bool timedOut = false;
    int radioIndex = -1; // 0-based, -1: none chosen
    bool verification = false;
    QString inputText;
    QDate date; // a date input's date
};

enum TExitStatus : int {
    esOk = 0,
    esCancel = 1,
    esUsage = 2,
    esRetry = 3,
    esClose = 4,
    esTimeout = 5,
    esCustomBase = 10,
};

class TResultWriter {
public:
    explicit TResultWriter(const TCliSettings &Settings) : FSettings(Settings) {}

    int exitStatus(const TCliResult &Result) const;
    // ok, yes, no, cancel, retry, close, the custom button's label (without its "&" marks and, for a
    // command link, without its description), or timeout.
    QString buttonName(const TCliResult &Result) const;
    // Everything the run writes to stdout at its end.
    QString output(const TCliResult &Result) const;

private:
    bool cancelled(const TCliResult &Result) const;
    QString inputValue(const TCliResult &Result) const;
    // The chosen radio button's label without its "&" marks (a list row: its first column).
    QString radioLabel(const TCliResult &Result) const;
    QString zenityOutput(const TCliResult &Result) const;
    QString textOutput(const TCliResult &Result) const;
    QString jsonOutput(const TCliResult &Result) const;

    const TCliSettings &FSettings;
};

} // namespace QorCli
