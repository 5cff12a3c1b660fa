// Open: the dialog form shown window-modal without blocking the caller, its result through
// Finished, as QDialog::open and QDialog::finished work.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// A main window with one button that counts its clicks.
struct OwnerWindow {
    // The window is declared before the button because members are initialised in that order and
    // the button takes &window as its parent.
    QMainWindow window;
    QPushButton *button = new QPushButton("Press", &window);
    int presses = 0;
    // A click on the button as the window system delivers it (and Qt's modality filters it).
    void clickButton()
    {
        // The click goes to the native window at the button's mapped position. Sent to the widget
        // itself, it would reach the button directly, past the modality filter this test relies
        // on.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->mapTo(&window, button->rect().center()));
    }
    OwnerWindow()
    {
        window.setCentralWidget(button);
        // The lambda holds this, so an OwnerWindow must stay where it was built; a copy would
        // leave the clicks counting in the first one.
        QObject::connect(button, &QPushButton::clicked, [this] { ++presses; });
        window.resize(400, 300);
        // windowHandle() is null until the window has been shown, so clickButton() needs this step
        // first.
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
};

} // namespace

TEST(OpenRun, ReturnsAtOnceBlocksItsWindowAndFinishesWithTheButton)
{
    OwnerWindow owner;
    TQorInputTaskDialog d(&owner.window);
    d.SetCommonButtons({cbOK, cbCancel});
    d.SetInputText("draft");
    // The spy is connected before Open so that no emission can be missed.
    QSignalSpy finished(&d, &TCustomQorTaskDialog::Finished);
    d.Open();

    TQorMessageForm *form = d.EmulatedForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_TRUE(d.IsRunning());
    // Reaching this line with no Finished yet shows that Open returned while the dialog was still
    // up.
    EXPECT_EQ(finished.count(), 0);
    // The owner's window takes no click while the dialog is shown.
    owner.clickButton();
    EXPECT_EQ(owner.presses, 0);

    // End puts the caret behind "draft" and drops a selection, so the typed "!" is appended and
    // the result is "draft!".
    QTest::keyClick(form->InputEdit, Qt::Key_End);
    QTest::keyClicks(form->InputEdit, "!");
    QTest::mouseClick(form->findChild<QPushButton *>("OK"), Qt::LeftButton);
    // qWaitFor runs the event loop until the condition holds or its timeout passes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(finished.at(0).at(0).toInt(), idOK);
    EXPECT_EQ(d.InputText(), "draft!");
    EXPECT_FALSE(d.IsRunning());
    // From here on the local form pointer must not be used.
    EXPECT_EQ(d.EmulatedForm(), nullptr);

    // The window is the owner's again.
    owner.clickButton();
    // The count is 1, not 2: the click made while the dialog was shown was dropped, not kept for
    // later.
    EXPECT_EQ(owner.presses, 1);
}

TEST(OpenRun, DrivingAndLiveUpdatesReachTheOpenedDialog)
{
    TQorInputTaskDialog d;
    d.SetInputType(itNone);
    d.SetCommonButtons({cbCancel});
    d.SetCustomButtons({"Stop"});
    QSignalSpy finished(&d, &TCustomQorTaskDialog::Finished);
    d.Open();
    ASSERT_NE(d.EmulatedForm(), nullptr);
    d.SetInstruction("Working");
    // The label is read straight after the setter, with no event processing between, so the update
    // has to be immediate.
    EXPECT_EQ(d.EmulatedForm()->InstructionLabel->text(), "Working");
    // 100 is the result of the first custom button, "Stop", and comes back unchanged through
    // Finished.
    d.ClickButton(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(finished.at(0).at(0).toInt(), 100);
}

TEST(OpenRun, ASecondOpenWhileShownIsRefused)
{
    TQorInputTaskDialog d;
    d.SetCommonButtons({cbOK});
    QSignalSpy finished(&d, &TCustomQorTaskDialog::Finished);
    d.Open();
    TQorMessageForm *first = d.EmulatedForm();
    ASSERT_NE(first, nullptr);
    QTest::ignoreMessage(QtWarningMsg, "TCustomQorTaskDialog::Open: the dialog is shown already");
    d.Open();
    EXPECT_EQ(d.EmulatedForm(), first);
    d.CloseDialog(idOK);
    // There is no wait here: CloseDialog must have emitted Finished by the time it returns.
    EXPECT_EQ(finished.count(), 1);
    // Finished, the component opens again.
    d.Open();
    // Only null is ruled out, since a new form could land at the old address and comparing it with
    // first would prove nothing.
    EXPECT_NE(d.EmulatedForm(), nullptr);
    d.CloseDialog(idOK);
    EXPECT_EQ(finished.count(), 2);
}

TEST(OpenRun, FreeingTheComponentOrTheOwnerWhileShownEndsTheRun)
{
    {
        auto *d = new TQorInputTaskDialog;
        d->SetCommonButtons({cbOK});
        d->Open();
        // A QPointer turns null when its object is destroyed, so it can be asked after the delete
        // where a raw pointer would dangle.
        QPointer<TQorMessageForm> form = d->EmulatedForm();
        ASSERT_TRUE(form);
        delete d;
        // No event loop runs here, so a deletion posted with deleteLater has to be delivered by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }
    {
        auto *owner = new QWidget;
        owner->show();
        TQorInputTaskDialog d(owner);
        d.SetApplicationIsParent(false);
        d.SetCommonButtons({cbOK});
        QSignalSpy finished(&d, &TCustomQorTaskDialog::Finished);
        d.Open();
        ASSERT_NE(d.EmulatedForm(), nullptr);
        // The component lives on the stack; left as a child of owner, it would be deleted by the
        // next line and again at the end of the block.
        d.setParent(nullptr);
        delete owner; // the form goes with its owner window
        ASSERT_EQ(finished.count(), 1);
        // No button was pressed, so the run reports 0.
        EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
        EXPECT_FALSE(d.IsRunning());
    }
}

TEST(OpenRun, AHandlersExceptionEndsTheRunWithZeroAndAWarning)
{
    TQorInputTaskDialog d;
    d.SetCommonButtons({cbOK});
    d.SetCustomButtons({"Throw"});
    // The exception's text, "broken handler", is what the expected warning repeats in parentheses.
    d.OnDialogButtonClick = [](QObject *, int) { throw std::runtime_error("broken handler"); };
    QSignalSpy finished(&d, &TCustomQorTaskDialog::Finished);
    d.Open();
    ASSERT_NE(d.EmulatedForm(), nullptr);
    QTest::ignoreMessage(QtWarningMsg,
                         "TCustomQorTaskDialog::Open: an event handler threw (broken handler); the dialog ends with 0");
    // Button0 is the object name of the first custom button, here "Throw".
    QTest::mouseClick(d.EmulatedForm()->findChild<QPushButton *>("Button0"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(d.IsRunning());
}
