#pragma once

// One run of qor-taskdialog: the component configured from the settings, shown, fed from stdin
// and timed out as asked, and its results collected for TResultWriter.

#include "tools/cli/cliresult.h"
#include "tools/cli/clisettings.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QPushButton;
class QTimer;
class TQorInputTaskDialog;
class TQorMessageForm;

namespace QorCli {

class TProgressFeed;
struct TProgressCommand;

class TCliDialog : public QObject {
    Q_OBJECT

public:
    // A progress dialog reads its lines from InputFd.
    explicit TCliDialog(const TCliSettings &Settings, int InputFd = 0, QObject *Parent = nullptr);
    ~TCliDialog() override;

    // The component, configured; tests may watch it while run() shows it.
    TQorInputTaskDialog &component() { return *FDialog; }

    // Shows the dialog until it is answered, timed out or ended by its input.
    TCliResult run();

private:
    void configure();
    void configureTexts();
    void configureButtons();
    void configureFlags();
    void configureInput();

    // Adjustments of the built form that the component has no setting for.
    void formCreated();
    void adjustKeys(TQorMessageForm &Form);
    void adjustInput(TQorMessageForm &Form);
    void adjustProgress(TQorMessageForm &Form);
    void adjustFooterIcon(TQorMessageForm &Form);
    void drawAheadOfTheWindow(TQorMessageForm &Form);
    void startCountdown(TQorMessageForm &Form);

    void applyProgress(const TProgressCommand &Command);
    void endMarquee();
    void inputEnded();
    void countdownTick();
    void collect();
    void linkClicked(const QString &Href);

    TQorMessageForm *form() const;
    // The button a progress dialog enables at the end of its input: OK, or the first custom one.
    int okButtonId() const;

    TCliSettings FSettings;
    int FInputFd;
    std::unique_ptr<TQorInputTaskDialog> FDialog;
    TProgressFeed *FFeed = nullptr;
    QTimer *FCountdown = nullptr;
    bool FMarquee = false; // the bar is busy
    int FSecondsLeft = 0;
    QPointer<QPushButton> FCountdownButton;
    QString FCountdownCaption;
    TCliResult FResult;
};

} // namespace QorCli
