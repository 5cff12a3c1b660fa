/*
 * Resolves a button id to one of the form's controls and acts on it, and sets the form's progress
 * bar. Click and Enable both look their control up through Button, while the progress calls work
 * on the form's bar directly. A call that finds no control or no bar changes nothing and returns
 * false. ShowProgressState does the colouring and can also be used on a bar without a driver.
 */
#include "taskdialog/form/formdriver.h"

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qt/pushbuttonroles.h"
#include "taskdialog/taskdialogbutton.h"

#include <QAbstractButton>
#include <QProgressBar>
#include <QPushButton>

namespace Qor {

namespace {

constexpr QRgb ErrorChunk = 0xFFD2281E;  // red
constexpr QRgb PausedChunk = 0xFFDAA520; // dark yellow

// A list entry by its index, or null.
QWidget *At(const QList<QWidget *> &List, int Index)
{
    return Index >= 0 && Index < List.size() ? List.at(Index) : nullptr;
}

} // namespace

QWidget *TFormDriver::Button(int ButtonID) const
{
    // The higher base is tested first, since a radio button's id is also above the custom base:
    // 201 gives radio button 1, 101 gives custom button 1. An index past the list's end gives null
    // through At.
    if (ButtonID >= RadioButtonIdBase)
        return At(FForm.RadioButtonList, ButtonID - RadioButtonIdBase);
    if (ButtonID >= CustomButtonIdBase)
        return At(FForm.CustomButtonList, ButtonID - CustomButtonIdBase);
    // The form gives cbClose the result 3; the native dialog's 8 names the same button.
    const int result = ButtonID == idCloseNative ? idAbort : ButtonID;
    for (QWidget *control : FForm.CommonButtonList)
        if (auto *button = qobject_cast<QPushButton *>(control); button && PushButtonModalResult(button) == result)
            return button;
    return nullptr;
}

bool TFormDriver::Click(int ButtonID)
{
    QWidget *control = Button(ButtonID);
    if (!control)
        return false;
    // True tells that the button exists, not that it was clicked.
    if (!control->isEnabled())
        return true;
    if (auto *link = qobject_cast<TTaskDialogButton *>(control))
        link->Click();
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->click();
    return true;
}

bool TFormDriver::Enable(int ButtonID, bool Enabled)
{
    QWidget *control = Button(ButtonID);
    if (!control)
        return false;
    control->setEnabled(Enabled);
    return true;
}

bool TFormDriver::SetProgressPosition(int Position)
{
    QProgressBar *bar = FForm.ProgressBar;
    if (!bar)
        return false;
    // The bar drops a value outside its range and would stall; the nearest end is shown.
    bar->setValue(qBound(bar->minimum(), Position, bar->maximum()));
    return true;
}

bool TFormDriver::SetProgressState(TTaskProgressState State)
{
    if (!FForm.ProgressBar)
        return false;
    ShowProgressState(FForm.ProgressBar, State);
    return true;
}

bool TFormDriver::SetProgressMarquee(bool On)
{
    QProgressBar *bar = FForm.ProgressBar;
    if (!bar)
        return false;
    if (On) {
        bar->setRange(0, 0);
    } else if (FForm.DialogComponent) {
        bar->setRange(FForm.DialogComponent->ProgressRangeMin(), FForm.DialogComponent->ProgressRangeMax());
        // Leaving busy mode starts the bar at its minimum; the position from before is not
        // restored.
        bar->setValue(bar->minimum());
    }
    return true;
}

void ShowProgressState(QProgressBar *Bar, TTaskProgressState State)
{
    if (!Bar)
        return;
    // Starts from the parent's palette, because the bar's own may still hold the red or yellow of
    // an earlier state.
    QPalette palette = Bar->parentWidget() ? Bar->parentWidget()->palette() : Bar->palette();
    const QColor normal = palette.color(QPalette::Highlight);
    const QColor chunk = State == tpsError    ? QColor::fromRgb(ErrorChunk)
                         : State == tpsPaused ? QColor::fromRgb(PausedChunk)
                                              : normal;
    palette.setColor(QPalette::Highlight, chunk);
    Bar->setPalette(palette);
    Bar->setProperty("progressState", int(State));
}

} // namespace Qor
