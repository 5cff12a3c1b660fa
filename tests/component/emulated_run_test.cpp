/*
 * Runs the emulated dialog from start to finish and checks which kind of dialog is chosen, how
 * long the form lives and what happens when a handler throws. The tests install OnDialogCreated,
 * which queues an action on the form; Execute then shows the form modally, the action runs in its
 * event loop, and ending the form gives Execute its result. Probe subclasses count native runs
 * without making them, and fake platform services supply the system and library versions. The
 * failure tests require that an exception reaches the caller of Execute, that the form has been
 * freed by then and that a borrowed control is back with its parent.
 */
#include "fakeservices.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/exceptions.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qor;

namespace {

// Ends a form that is stuck (a failing test must not hang the suite).
void armWatchdog()
{
    // Tied to the application and not to the form, so it still works if the test's form never
    // appears. It ends whichever dialog is modal when the time is up.
    QTimer::singleShot(10000, qApp, [] {
        if (auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            form->done(-99);
    });
}

// Size the built form gets here (building the controls sizes it in the product).
constexpr QSize FormSize(300, 200);

// Once the run's form is shown, runs action on it (then, unless it ended the run, ends it with result).
void whenShown(TCustomQorTaskDialog &d, std::function<void(TQorMessageForm *)> action, int result = 55)
{
    d.OnDialogCreated = [&d, action, result](QObject *) {
        TQorMessageForm *form = d.EmulatedForm();
        form->setFixedSize(FormSize); // the layout fixes the size it gives the form
        // Queued, not called directly: the created handler runs before the form is shown, and the
        // action needs the visible form. With the form as context, the timer is dropped if the
        // form is destroyed first.
        QTimer::singleShot(0, form, [form, action, result] {
            // The action may end or destroy the form, so the pointer is checked again before
            // done() is called.
            QPointer<TQorMessageForm> alive(form);
            action(form);
            if (alive && alive->isVisible())
                alive->done(result);
        });
    };
    armWatchdog();
}

// Counts native runs instead of making them.
class ProbeDialog : public TCustomQorTaskDialog {
public:
    int nativeRuns = 0;

protected:
    int ExecuteNative() override
    {
        ++nativeRuns;
        // Differs from the results the tests give to emulated forms, so the return value alone
        // shows which way the run went.
        return 4242;
    }
};

// The same probe on the input dialog, which makes its own choice between native and emulated.
class ProbeInputDialog : public TQorInputTaskDialog {
public:
    int nativeRuns = 0;

protected:
    int ExecuteNative() override
    {
        ++nativeRuns;
        return 4242;
    }
};

// Searches all widgets of the application, so a leaked form is found even when no pointer to it is
// left.
bool anyMessageFormAlive()
{
    for (QWidget *w : QApplication::allWidgets())
        if (qobject_cast<TQorMessageForm *>(w))
            return true;
    return false;
}

} // namespace

// A native run needs system major 6 or higher, a library major of 6 or higher, and no forced
// emulation. Only the low byte of the library's major counts: 0x105 has the low byte 5 and is
// treated as old. A library that reports no version passes as new.
TEST(RunDecision, NativeOnlyOnNewSystemsWithNewLibrary)
{
    struct Case {
        const char *name;
        int osMajor;
        // Empty means that the library reports no version.
        std::optional<std::uint32_t> version;
        bool force;
        bool native;
    };
    const Case cases[] = {
        {"this platform's answers", 0, std::nullopt, false, false},
        {"system 6, library 6.0", 6, versionMS(6, 0), false, true},
        {"system 10, library 6.16", 10, versionMS(6, 16), false, true},
        {"system 5, library 6.0", 5, versionMS(6, 0), false, false},
        {"library 5.82", 6, versionMS(5, 82), false, false},
        {"library without version counts as new", 6, std::nullopt, false, true},
        {"only the low byte of the major counts", 6, versionMS(0x105, 0), false, false},
        {"forced emulation", 10, versionMS(6, 16), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeServices services;
        services.osMajor = c.osMajor;
        services.comctlVersion = c.version;
        // Declared after the services it points to, so it is destroyed before them at the end of
        // each pass.
        ScopedServices scope(&services);

        ProbeDialog d;
        d.SetForceEmulation(c.force);
        bool shown = false;
        // Prepared for native cases too. There the probe returns at once, the created handler does
        // not run and shown stays false.
        whenShown(
            d, [&](TQorMessageForm *form) { shown = form->isVisible(); }, 77);
        const int result = d.Execute();
        EXPECT_EQ(d.nativeRuns, c.native ? 1 : 0);
        EXPECT_EQ(shown, !c.native);
        EXPECT_EQ(result, c.native ? 4242 : 77);
    }
}

// Without fake services the system major is 0, which is below 6, so the run is emulated.
TEST(RunDecision, DefaultServicesAlwaysEmulate)
{
    EXPECT_EQ(PlatformServices().OsMajorVersion(), 0);
    ProbeDialog d;
    whenShown(
        d, [](TQorMessageForm *) {}, 3);
    EXPECT_EQ(d.Execute(), 3);
    EXPECT_EQ(d.nativeRuns, 0);
}

// These services would allow a native run for the base dialog, but the input dialog must still
// emulate.
TEST(RunDecision, InputDialogEmulatesEvenWhereNativeIsAvailable)
{
    FakeServices services;
    services.osMajor = 10;
    services.comctlVersion = versionMS(6, 16);
    services.hasTaskDialogIndirect = true;
    ScopedServices scope(&services);

    ProbeInputDialog d;
    whenShown(
        d, [](TQorMessageForm *) {}, 1);
    EXPECT_EQ(d.Execute(), 1);
    EXPECT_EQ(d.nativeRuns, 0);
}

// The form exists from its creation inside Execute until Execute returns. Both ends are checked:
// the component points to the form during the run, and afterwards the pointer is null and the form
// deleted.
TEST(EmulatedRun, FormLivesExactlyForTheRun)
{
    TQorInputTaskDialog d;
    d.SetMinDialogWidth(420);
    QPointer<TQorMessageForm> seen;
    bool wasModal = false;
    whenShown(
        d,
        [&](TQorMessageForm *form) {
            seen = form;
            wasModal = form->isModal() && QApplication::activeModalWidget() == form;
            EXPECT_EQ(d.EmulatedForm(), form);
            EXPECT_EQ(form->DialogComponent, &d);
            EXPECT_EQ(form->MinWidth, 420);
            EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::white));
            EXPECT_TRUE(form->KeyPreview());
        },
        101);
    EXPECT_EQ(d.Execute(), 101);
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(seen.isNull());
    EXPECT_EQ(d.EmulatedForm(), nullptr);
    EXPECT_FALSE(anyMessageFormAlive());
}

TEST(EmulatedRun, NoComponentGivesNoForm) { EXPECT_EQ(CreateEmulatedForm(nullptr), nullptr); }

TEST(EmulatedRun, ExplicitPositionIsKept)
{
    TQorInputTaskDialog d;
    QPoint where;
    whenShown(d, [&](TQorMessageForm *form) { where = form->pos(); });
    // The two arguments are the left and top position, which must win over the default of centring
    // on the screen.
    d.ExecuteEmulated(30, 40);
    EXPECT_EQ(where, QPoint(30, 40));
}

// Where the frame lands (centred on the screen or over the owner) is checked under a window
// manager, in the real-window tests: offscreen a window has no frame.
TEST(EmulatedRun, OwnerFormOwnsTheDialog)
{
    QWidget owner;
    owner.setGeometry(100, 120, 600, 400);
    // On the heap, because the owner deletes it as a child.
    auto *d = new TQorInputTaskDialog(&owner);
    d->SetApplicationIsParent(false);
    d->SetDialogPosition(dpOwnerFormCenter);
    QWidget *parentSeen = nullptr;
    whenShown(*d, [&](TQorMessageForm *form) { parentSeen = form->parentWidget(); });
    d->Execute();
    EXPECT_EQ(parentSeen, &owner);
}

// Only a dialog that can be minimised gets the system menu, minimise and close buttons, together
// with the single border style. A maximise button is absent in both cases.
TEST(EmulatedRun, WindowFrameFollowsCanMinimize)
{
    for (bool canMinimize : {false, true}) {
        SCOPED_TRACE(canMinimize);
        TQorInputTaskDialog d;
        if (canMinimize)
            d.SetDialogFlags({dfCanMinimize});
        // CreateEmulatedForm hands the form to its caller, so the test has to free it.
        std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&d));
        ASSERT_TRUE(form);
        const Qt::WindowFlags flags = form->windowFlags();
        EXPECT_EQ(form->BorderStyle(), canMinimize ? TQorMessageForm::fbSingle : TQorMessageForm::fbDialog);
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), canMinimize);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), canMinimize);
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), canMinimize);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    }
}

TEST(EmulatedRun, FormTakesTheApplicationsLayoutDirection)
{
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    TQorInputTaskDialog d;
    std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&d));
    // Set back before the check, so that later tests are not affected and the form must have kept
    // the direction it was created with.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(form->layoutDirection(), Qt::RightToLeft);
}

// A fixed-size form takes no maximised or full-screen state, whichever way it is asked for: it
// comes back to the normal state at its own size.
TEST(EmulatedRun, FixedSizeFormRefusesToGrow)
{
    struct Request {
        const char *name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*ask)(TQorMessageForm &);
    };
    const Request requests[] = {
        {"window maximised", [](TQorMessageForm &f) { f.windowHandle()->setWindowStates(Qt::WindowMaximized); }},
        {"window full screen", [](TQorMessageForm &f) { f.windowHandle()->setWindowStates(Qt::WindowFullScreen); }},
        {"widget maximised", [](TQorMessageForm &f) { f.showMaximized(); }},
    };
    for (const Request &r : requests) {
        SCOPED_TRACE(r.name);
        TQorInputTaskDialog d;
        d.SetDialogFlags({dfCanMinimize});
        d.SetInputType(itEdit);
        std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&d));
        ASSERT_TRUE(form);
        form->show();
        // The native window must be on screen before its state can be changed through
        // windowHandle().
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        const QSize size = form->size();
        // Equal minimum and maximum sizes are what make the form fixed. They are checked again
        // after the request, because growing could have loosened them.
        ASSERT_EQ(form->minimumSize(), size);
        ASSERT_EQ(form->maximumSize(), size);
        r.ask(*form);
        // The state goes and comes back through the window system's queue.
        QTest::qWait(200);
        EXPECT_EQ(form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowNoState);
        EXPECT_EQ(form->windowHandle()->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen),
                  Qt::WindowNoState);
        EXPECT_EQ(form->size(), size);
        EXPECT_EQ(form->minimumSize(), size);
        EXPECT_EQ(form->maximumSize(), size);
    }
}

// --- failures

TEST(EmulatedRunFailure, OwnerThatIsNoFormFailsBeforeAnyWindow)
{
    QObject plainOwner;
    // The child is a widget but not a window, so it is no more use as an owner form than the plain
    // object.
    QWidget topLevel;
    auto *child = new QWidget(&topLevel);
    // With ApplicationIsParent off, the owner has to be a form. The cast must fail before the form
    // is created, so the created handler is not called.
    for (QObject *owner : {&plainOwner, static_cast<QObject *>(child)}) {
        auto *d = new TQorInputTaskDialog(owner);
        d->SetApplicationIsParent(false);
        bool created = false;
        d->OnDialogCreated = [&](QObject *) { created = true; };
        EXPECT_THROW(d->Execute(), EInvalidCast);
        EXPECT_FALSE(created);
        EXPECT_EQ(d->EmulatedForm(), nullptr);
        EXPECT_FALSE(anyMessageFormAlive());
        delete d;
    }
    // The application as parent never looks at the owner.
    TQorInputTaskDialog ok(&plainOwner);
    whenShown(
        ok, [](TQorMessageForm *) {}, 2);
    EXPECT_EQ(ok.Execute(), 2);
}

TEST(EmulatedRunFailure, ThrowingCreatedHandlerStillFreesTheForm)
{
    TQorInputTaskDialog d;
    QPointer<TQorMessageForm> seen;
    d.OnDialogCreated = [&](QObject *) {
        // Taken before the throw, since the form can no longer be reached through the component
        // afterwards.
        seen = d.EmulatedForm();
        throw std::runtime_error("created failed");
    };
    EXPECT_THROW(d.Execute(), std::runtime_error);
    EXPECT_TRUE(seen.isNull());
    EXPECT_EQ(d.EmulatedForm(), nullptr);
    EXPECT_FALSE(anyMessageFormAlive());
}

// An exception must not travel through Qt's event loop. CallEvent and GuardedCall catch it, keep
// the first one and close the form, and Execute throws it again once the form has been freed.
TEST(EmulatedRunFailure, HandlerThrowingWhileShownReachesTheCaller)
{
    TQorInputTaskDialog d;
    QPointer<TQorMessageForm> seen;
    int callsAfterFailure = 0;
    d.OnDialogButtonClick = [](QObject *, int ButtonID) {
        throw std::runtime_error("button " + std::to_string(ButtonID));
    };
    d.OnDialogTick = [&](QObject *) { ++callsAfterFailure; };
    whenShown(d, [&](TQorMessageForm *form) {
        seen = form;
        // CallEvent passes on the dialog and 101, and returns false because the handler threw.
        EXPECT_FALSE(form->CallEvent(d.OnDialogButtonClick, &d, 101));
        EXPECT_TRUE(form->HasPendingException());
        EXPECT_FALSE(form->isVisible());
        // A second failure does not replace the first.
        form->GuardedCall([] { throw std::logic_error("second"); });
        // A handler that does not throw still runs and gives true, even with an exception already
        // pending.
        EXPECT_TRUE(form->CallEvent(d.OnDialogTick, &d));
    });
    try {
        d.Execute();
        ADD_FAILURE() << "no exception reached the caller";
    } catch (const std::runtime_error &e) {
        // "button 101" proves that the first exception was kept and "second" was dropped.
        EXPECT_STREQ(e.what(), "button 101");
        EXPECT_TRUE(seen.isNull());
        EXPECT_EQ(d.EmulatedForm(), nullptr);
    }
    // Only the tick called by hand above may have arrived.
    EXPECT_EQ(callsAfterFailure, 1);
    EXPECT_FALSE(anyMessageFormAlive());
}

TEST(EmulatedRunFailure, ThrowingKeyHandlerEndsTheRun)
{
    TQorInputTaskDialog d;
    whenShown(d, [&](TQorMessageForm *form) {
        form->OnKeyDown = [](QObject *, int &, Qt::KeyboardModifiers) { throw std::runtime_error("key"); };
        // The key goes through Qt's normal event delivery, so the form's own key handling has to
        // catch the exception.
        QTest::keyClick(form, Qt::Key_A);
    });
    EXPECT_THROW(d.Execute(), std::runtime_error);
    EXPECT_EQ(d.EmulatedForm(), nullptr);
    EXPECT_FALSE(anyMessageFormAlive());
}

// While the form is shown, the control is its child and would be deleted with it. It must
// therefore return to its old parent before the form is freed, on the failure path too.
TEST(EmulatedRunFailure, BorrowedInputControlSurvivesAFailedRun)
{
    QWidget home;
    auto *control = new QLineEdit(&home);
    QPointer<QLineEdit> alive(control);
    TQorInputTaskDialog d;
    d.SetInputType(itCustom);
    d.SetInputControl(control);
    whenShown(d, [&](TQorMessageForm *form) {
        // The form borrows the control while shown; then a handler fails.
        EXPECT_EQ(control->parentWidget(), form);
        EXPECT_EQ(form->SavedInputParent.data(), &home);
        form->GuardedCall([] { throw std::runtime_error("fail"); });
    });
    EXPECT_THROW(d.Execute(), std::runtime_error);
    // Checked with an assertion, because the next line uses the control and must not run if it was
    // deleted.
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(control->parentWidget(), &home);
}
