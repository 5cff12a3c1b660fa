#pragma once

// What a program does to a shown dialog form through its component: click, enable or disable a
// button by its id, and set the progress bar's position, state and busy mode.

#include "taskdialog/qortaskdialog.h"

class QProgressBar;
class QWidget;
class TQorMessageForm;

namespace Qor {

class TFormDriver {
public:
    explicit TFormDriver(TQorMessageForm &Form) : FForm(Form) {}

    // The control of a button id: a common button (cbClose by 3 or 8), a custom push button or
    // command link (100 + n), a radio button (200 + n); null when the form has none.
    QWidget *Button(int ButtonID) const;
    // Clicks the button as the user does; false when there is none. A disabled button does
    // nothing, as it does for the user.
    bool Click(int ButtonID);
    bool Enable(int ButtonID, bool Enabled);

    // The bar's position, kept inside its range; false without a bar.
    bool SetProgressPosition(int Position);
    bool SetProgressState(TTaskProgressState State);
    // Busy (an endless bar) or back to the component's range.
    bool SetProgressMarquee(bool On);

private:
    TQorMessageForm &FForm;
};

// Colours the bar's chunk for State: the palette's highlight for normal, red for an error,
// yellow while paused, as the system's task dialog shows them.
void ShowProgressState(QProgressBar *Bar, TTaskProgressState State);

} // namespace Qor
