// Driving the shown dialog form through its component: clicks by button id, enabling, the
// progress bar's position, state and busy mode, from the program and from a worker thread, as the
// user then sees and works the dialog.

#include "progressjob.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/taskdialogbutton.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qor;

namespace {

// Runs the dialog and, once it is shown, Action inside its modal loop; a dialog still shown ten
// seconds later ends with -99.
int runWith(TCustomQorTaskDialog &D, std::function<void(TQorMessageForm &)> Action)
{
    // The hook is set before Execute because Execute blocks until the dialog ends; the form to
    // drive exists only from this event on.
    D.OnDialogCreated = [&D, Action](QObject *) {
        TQorMessageForm *form = D.EmulatedForm();
        // A zero timer lets this handler return first, so Action runs from the dialog's own event
        // loop. With the form as context, neither timer fires once the form is destroyed.
        QTimer::singleShot(0, form, [form, Action] {
            (void)QTest::qWaitForWindowExposed(form);
            Action(*form);
        });
        // Without this limit, an Action that fails to close the dialog would hang the whole test
        // run; -99 matches no result expected here, so the caller's check fails instead.
        QTimer::singleShot(10000, form, [form] { form->done(-99); });
    };
    // Blocks until the dialog is done, so the locals that Action captures by reference stay alive
    // while it runs.
    return D.Execute();
}

// The bar's colour a quarter of the way in, where a bar at half shows its chunk.
QColor chunkColour(QProgressBar *Bar)
{
    // grab() renders the bar as it is now, so a colour can be read right after a setter without
    // waiting for a repaint. In an image 200 px wide the sample is at x = 50, inside a chunk that
    // ends at 100.
    const QImage image = Bar->grab().toImage();
    return image.pixelColor(image.width() / 4, image.height() / 2);
}
// Samples at 7/8 of the width, x = 175 of 200: past the chunk of a bar at 50 or 60, but covered
// once the bar is full. One test uses it for that full case.
QColor emptyColour(QProgressBar *Bar)
{
    const QImage image = Bar->grab().toImage();
    return image.pixelColor(image.width() * 7 / 8, image.height() / 2);
}

// At most one of the three tests holds for a colour: red needs green below 100 and yellow above
// 110, while blue needs red below 120 and the other two above 150. A light grey groove such as
// 240, 240, 240 passes none.
bool isRed(const QColor &C) { return C.red() > 150 && C.green() < 100 && C.blue() < 100; }
bool isYellow(const QColor &C) { return C.red() > 150 && C.green() > 110 && C.blue() < 90; }
bool isBlue(const QColor &C) { return C.blue() > 120 && C.red() < 120; }

} // namespace

// Each row clicks one id inside the modal loop and compares what Execute returns and which id the
// click event reported.
TEST(EmulatedDrive, ClickButtonEndsTheDialogAsTheUsersClickDoes)
{
    struct Case {
        const char *name;
        TDialogFlags flags;
        int click;
        int result;
        int buttonEvent; // OnDialogButtonClick's id, 0 for none
    };
    // Custom buttons are numbered from 100, so 101 is "Discard" and 100 is "Save". Both close ids
    // must end with idAbort, and the common buttons must not raise OnDialogButtonClick.
    const Case cases[] = {
        {"common button", {}, idNo, idNo, 0},
        {"cbClose by the form's id", {}, idAbort, idAbort, 0},
        {"cbClose by the native id", {}, idCloseNative, idAbort, 0},
        {"custom push button", {}, 101, 101, 101},
        {"command link", {dfCommandLinks}, 100, 100, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TQorInputTaskDialog d;
        d.SetInputType(itNone);
        d.SetCommonButtons({cbYes, cbNo, cbClose});
        d.SetCustomButtons({"Save", "Discard"});
        d.SetDialogFlags(c.flags);
        // Starts at 0 so that a row expecting 0 passes only if the handler did not run with
        // another id.
        int buttonEvent = 0;
        d.OnDialogButtonClick = [&](QObject *, int Id) { buttonEvent = Id; };
        EXPECT_EQ(runWith(d, [&](TQorMessageForm &) { d.ClickButton(c.click); }), c.result);
        EXPECT_EQ(buttonEvent, c.buttonEvent);
    }
}

TEST(EmulatedDrive, ClickRadioButtonChoosesItAndTheDialogStaysOpen)
{
    TQorInputTaskDialog d;
    d.SetInputType(itNone);
    d.SetCommonButtons({cbOK});
    d.SetRadioCaptions({"Small", "Medium", "Large"});
    int selected = 0;
    d.OnDialogRadioSelect = [&](QObject *, int Id) { selected = Id; };
    // Read straight after the radio click and before OK is pressed; the final result alone could
    // not tell whether the radio click had already closed the dialog.
    bool openAfterClick = false;
    const int result = runWith(d, [&](TQorMessageForm &form) {
        d.ClickButton(202);
        openAfterClick = form.isVisible();
        // The user ends the dialog.
        QTest::mouseClick(form.findChild<QPushButton *>("OK"), Qt::LeftButton);
    });
    EXPECT_EQ(result, idOK);
    EXPECT_TRUE(openAfterClick);
    EXPECT_EQ(selected, 202);
    // The choice must still be readable from the component after the run has ended.
    EXPECT_EQ(d.ChosenRadioId(), 202);
}

// A programmatic close must ask OnDialogClose like any other, and the handler must already see the
// text typed so far.
TEST(EmulatedDrive, CloseDialogGoesThroughOnDialogClose)
{
    TQorInputTaskDialog d;
    d.SetCommonButtons({cbOK});
    d.SetInputText("old");
    QStringList closes;
    bool refuse = true;
    d.OnDialogClose = [&](QObject *, bool &CanClose) {
        closes << d.InputText();
        // exchange returns the old value and stores false: the first call gets true and sets
        // CanClose to false, the second gets false and lets the dialog close.
        CanClose = !std::exchange(refuse, false);
    };
    bool stayedOpen = false;
    const int result = runWith(d, [&](TQorMessageForm &form) {
        // End puts the cursor behind "old" and drops any selection, so the typed text is appended
        // and gives "old-new".
        QTest::keyClick(form.InputEdit, Qt::Key_End);
        QTest::keyClicks(form.InputEdit, "-new");
        d.CloseDialog(idRetry); // refused once
        stayedOpen = form.isVisible();
        d.CloseDialog(idRetry);
    });
    EXPECT_TRUE(stayedOpen);
    // idRetry has no button in this dialog; the id passed to CloseDialog is returned as it is.
    EXPECT_EQ(result, idRetry);
    EXPECT_EQ(closes.size(), 2);
    EXPECT_EQ(d.InputText(), "old-new");
}

// Runs once with a push button and once with a command link, since the same custom button is shown
// as a different widget in each.
TEST(EmulatedDrive, ADisabledButtonTakesNoClickUntilEnabledAgain)
{
    for (const TDialogFlags flags : {TDialogFlags{}, TDialogFlags{dfCommandLinks}}) {
        SCOPED_TRACE(flags.contains(dfCommandLinks) ? "command link" : "push button");
        TQorInputTaskDialog d;
        d.SetInputType(itNone);
        d.SetCustomButtons({"Go"});
        d.SetDialogFlags(flags);
        int clicks = 0;
        d.OnDialogButtonClick = [&](QObject *, int) { ++clicks; };
        bool openWhileDisabled = false;
        const int result = runWith(d, [&](TQorMessageForm &form) {
            QWidget *go = form.CustomButtonList.at(0);
            // While the button is off, both ways in are tried: a mouse click on the widget and
            // ClickButton by id. Either one getting through would end the dialog or raise the
            // count above 1.
            d.EnableButton(100, false);
            QTest::mouseClick(go, Qt::LeftButton, {}, go->rect().center());
            d.ClickButton(100);
            openWhileDisabled = form.isVisible();
            d.EnableButton(100, true);
            QTest::mouseClick(go, Qt::LeftButton, {}, go->rect().center());
        });
        EXPECT_TRUE(openWhileDisabled);
        EXPECT_EQ(result, 100);
        EXPECT_EQ(clicks, 1);
    }
}

TEST(EmulatedDrive, OKFollowsTheInputThroughEnableButton)
{
    // OK only while the input holds something.
    TQorInputTaskDialog d;
    d.SetCommonButtons({cbOK, cbCancel});
    bool openAfterEnter = false;
    const int result = runWith(d, [&](TQorMessageForm &form) {
        // Needed as a starting state: textChanged fires only on a change, so the initially empty
        // input would otherwise leave OK enabled.
        d.EnableButton(idOK, false);
        QObject::connect(form.InputEdit, &QLineEdit::textChanged, &d,
                         [&d](const QString &Text) { d.EnableButton(idOK, !Text.isEmpty()); });
        QTest::keyClick(form.InputEdit, Qt::Key_Return); // OK is off: nothing happens
        openAfterEnter = form.isVisible();
        // The keystroke emits textChanged synchronously, so OK is enabled again before the next
        // Return arrives.
        QTest::keyClicks(form.InputEdit, "x");
        QTest::keyClick(form.InputEdit, Qt::Key_Return);
    });
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(result, idOK);
    EXPECT_EQ(d.InputText(), "x");
}

// The job's signals are emitted on the worker thread while the dialog lives on this one, so the
// automatic connections queue each call into the dialog's loop, in the order emitted.
TEST(EmulatedDrive, AWorkerThreadsSignalsDriveTheBarAndEndTheDialog)
{
    TQorInputTaskDialog d;
    d.SetInputType(itNone);
    d.SetCommonButtons({cbCancel});
    d.SetDialogFlags({dfProgressBar});
    ProgressJob job;
    QObject::connect(&job, &ProgressJob::Progress, &d, &TCustomQorTaskDialog::SetProgressPosition);
    QObject::connect(&job, &ProgressJob::State, &d, &TCustomQorTaskDialog::SetProgressState);
    std::vector<int> positions;
    QColor chunk;
    // With d as context the lambda runs on the GUI thread, where grabbing a widget is allowed. The
    // colour is taken before CloseDialog, while the bar is still there.
    QObject::connect(&job, &ProgressJob::Done, &d, [&](int Result) {
        chunk = chunkColour(d.EmulatedForm()->ProgressBar);
        d.CloseDialog(Result);
    });
    // Declared outside the action because the thread goes on running after the action returns.
    std::unique_ptr<QThread> worker;
    const int result = runWith(d, [&](TQorMessageForm &form) {
        // valueChanged fires only when the value differs, so the list holds the distinct positions
        // in the order the bar took them.
        QObject::connect(form.ProgressBar, &QProgressBar::valueChanged, [&](int V) { positions.push_back(V); });
        worker.reset(QThread::create([&] { job.Run(); }));
        worker->start();
    });
    // The thread must have finished before it and the job are destroyed; destroying a running
    // QThread aborts the program.
    worker->wait();
    EXPECT_EQ(result, idCancel);
    EXPECT_EQ(positions, (std::vector<int>{10, 30, 50}));
    EXPECT_TRUE(isRed(chunk)) << chunk.name().toStdString();
}

TEST(EmulatedDrive, ProgressPositionAndStateShowInTheBar)
{
    TQorInputTaskDialog d;
    d.SetInputType(itNone);
    d.SetCommonButtons({cbCancel});
    d.SetDialogFlags({dfProgressBar});
    QColor normal, error, paused, filledEnd;
    int value = -1;
    const int result = runWith(d, [&](TQorMessageForm &form) {
        QProgressBar *bar = form.ProgressBar;
        // A direct call from a worker thread arrives through the dialog's loop.
        std::unique_ptr<QThread> worker(QThread::create([&] { d.SetProgressPosition(50); }));
        worker->start();
        // This blocks the GUI thread, so the call must not wait for that thread or both would
        // hang. The new position can land only afterwards, when qWaitFor processes events.
        worker->wait();
        (void)QTest::qWaitFor([&] { return bar->value() == 50; }, 2000);
        value = bar->value();
        normal = chunkColour(bar);
        d.SetProgressState(tpsError);
        error = chunkColour(bar);
        d.SetProgressState(tpsPaused);
        paused = chunkColour(bar);
        // Back to normal first, so that the full bar is expected in blue and not in the paused
        // colour.
        d.SetProgressState(tpsNormal);
        d.SetProgressPosition(1000); // beyond the range: the end is shown
        filledEnd = emptyColour(bar);
        d.CloseDialog(idCancel);
    });
    EXPECT_EQ(result, idCancel);
    EXPECT_EQ(value, 50);
    EXPECT_TRUE(isBlue(normal)) << normal.name().toStdString();
    EXPECT_TRUE(isRed(error)) << error.name().toStdString();
    EXPECT_TRUE(isYellow(paused)) << paused.name().toStdString();
    EXPECT_TRUE(isBlue(filledEnd)) << filledEnd.name().toStdString();
}

// The handler's answers come back through its reference parameters, and the bar must take both the
// position and the state from them.
TEST(EmulatedDrive, TheStateAProgressHandlerAnswersIsShown)
{
    TQorInputTaskDialog d;
    d.SetInputType(itNone);
    d.SetCommonButtons({cbCancel});
    d.SetDialogFlags({dfProgressBar});
    d.OnDialogProgressQuery = [](QObject *, int &Position, TTaskProgressState &State) {
        Position = 60;
        State = tpsError;
    };
    QColor chunk, rest;
    runWith(d, [&](TQorMessageForm &form) {
        (void)QTest::qWaitFor([&] { return form.ProgressBar->value() == 60; }, 2000);
        chunk = chunkColour(form.ProgressBar);
        // At 60 the chunk should end before the 7/8 point; this second sample catches a bar
        // painted red over its whole length.
        rest = emptyColour(form.ProgressBar);
        d.CloseDialog(idCancel);
    });
    EXPECT_TRUE(isRed(chunk)) << chunk.name().toStdString();
    EXPECT_FALSE(isRed(rest)) << rest.name().toStdString();
}

TEST(EmulatedDrive, MarqueeFlagShowsABusyBarThatCanBeTurnedOff)
{
    TQorInputTaskDialog d;
    d.SetInputType(itNone);
    d.SetCommonButtons({cbCancel});
    d.SetDialogFlags({dfMarqueeProgressBar});
    // The starting values of the last two are the failing ones, so a step that is skipped cannot
    // pass as a success.
    bool hasBar = false, busy = false, busyPainted = false, busyAfterOff = true, emptyAfterOff = false;
    runWith(d, [&](TQorMessageForm &form) {
        QProgressBar *bar = form.ProgressBar;
        hasBar = bar && bar->isVisible() && bar->width() > 100;
        // Closes at once when there is no usable bar, which avoids a null pointer below and the
        // ten-second wait.
        if (!hasBar) {
            d.CloseDialog(idCancel);
            return;
        }
        // A QProgressBar whose minimum and maximum are both 0 shows the busy animation.
        busy = bar->minimum() == 0 && bar->maximum() == 0;
        // The busy bar shows its moving chunk somewhere along the bar.
        const QImage image = bar->grab().toImage();
        // The chunk moves, so its place at the time of the grab is unknown; the whole middle row
        // is scanned except 2 px at each end.
        for (int x = 2; x < image.width() - 2; ++x)
            busyPainted = busyPainted || isBlue(image.pixelColor(x, image.height() / 2));
        d.SetProgressMarquee(false);
        busyAfterOff = bar->maximum() == 0;
        emptyAfterOff = !isBlue(chunkColour(bar));
        d.SetProgressMarquee(true);
        // Also folds in the way back: if turning the mode on again does not restore a maximum of
        // 0, the flag becomes true and the check below fails.
        busyAfterOff = busyAfterOff || bar->maximum() != 0;
        d.CloseDialog(idCancel);
    });
    ASSERT_TRUE(hasBar);
    EXPECT_TRUE(busy);
    EXPECT_TRUE(busyPainted);
    EXPECT_FALSE(busyAfterOff);
    EXPECT_TRUE(emptyAfterOff);
}

// Calls made before a run must neither act nor be remembered, so each one here would leave a
// visible trace in the run that follows.
TEST(EmulatedDrive, OutsideARunEveryCallDoesNothing)
{
    TQorInputTaskDialog d;
    d.SetCommonButtons({cbOK});
    d.SetDialogFlags({dfProgressBar});
    d.CloseDialog(idOK);
    d.ClickButton(idOK);
    d.EnableButton(idOK, false);
    d.SetProgressPosition(5);
    d.SetProgressState(tpsError);
    d.SetProgressMarquee(true);
    EXPECT_FALSE(d.IsRunning());
    // The next run starts as if nothing had been called.
    bool okEnabled = false, barBusy = true;
    QColor chunk;
    const int result = runWith(d, [&](TQorMessageForm &form) {
        okEnabled = form.findChild<QPushButton *>("OK")->isEnabled();
        barBusy = form.ProgressBar->maximum() == 0;
        // Set directly on the bar so the quarter point is filled; a remembered error state would
        // show there as red, and a remembered busy mode in barBusy.
        form.ProgressBar->setValue(50);
        chunk = chunkColour(form.ProgressBar);
        // Return ends the dialog only if OK is enabled; otherwise the time limit would make the
        // result -99.
        QTest::keyClick(&form, Qt::Key_Return);
    });
    EXPECT_EQ(result, idOK);
    EXPECT_TRUE(okEnabled);
    EXPECT_FALSE(barBusy);
    EXPECT_TRUE(isBlue(chunk)) << chunk.name().toStdString();
}
