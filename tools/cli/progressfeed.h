#pragma once

// Reads a progress dialog's stdin while the dialog is shown: each whole line becomes a
// TProgressCommand; the end of input is reported once.

#include "tools/cli/progressline.h"

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace QorCli {

class TProgressFeed : public QObject {
    Q_OBJECT

public:
    // Reads file descriptor Fd (stdin by default); nothing happens before start().
    explicit TProgressFeed(int Fd = 0, QObject *Parent = nullptr);
    ~TProgressFeed() override;

    void start();

Q_SIGNALS:
    void command(const QorCli::TProgressCommand &Command);
    void ended();

private:
    void readAvailable();
    void emitLines(const QStringList &Lines);

    int FFd;
    QSocketNotifier *FNotifier = nullptr;
    TLineSplitter FSplitter;
    bool FEnded = false;
};

} // namespace QorCli
