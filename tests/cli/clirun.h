#pragma once

// Runs a dialog program (qor-taskdialog or zenity) on the test's X server as a user would: starts
// it, waits until its window is shown and has the keyboard, types keys through the X server
// (xdotool, which uses XTest), and collects its stdout and exit status.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace clirun {

struct TProgramRun {
    bool shown = false;    // its window appeared
    bool finished = false; // it ended by itself (else it was killed)
    int status = -1;
    QString out;
    QString err;
};

struct TProgramRequest {
    QString program;
    QStringList arguments;
    QString title;          // the window's unique title, by which it is found
    QStringList keys;       // xdotool commands run one by one once the window has the keyboard
    QByteArray input;       // written to stdin once the window is shown
    bool closeInput = true; // then stdin is closed
    int finishMs = 15000;
};

TProgramRun runProgram(const TProgramRequest &Request);

// Runs xdotool with Arguments; its stdout, trimmed.
QString xdotool(const QStringList &Arguments, int TimeoutMs = 10000);

bool haveProgram(const QString &Name);

} // namespace clirun
