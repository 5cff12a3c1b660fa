// The input dialog under a Wayland compositor: it shows modal and transient for its owner's
// window at its own size, offers neither maximise nor minimise, outlives every maximise and
// minimise request the program itself sends to the compositor (a maximised fixed-size surface is
// a protocol error that ends the program) and stays on the compositor's screen with the keyboard,
// and a text typed on the compositor's keyboard comes back through InputText. Back from a minimise
// request it keeps the keyboard where the user had put it.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/wayland/compositorhost.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace Qor;

namespace {

constexpr Qt::WindowStates LargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

struct StateRequest {
    const char *name;
    std::function<void(TQorMessageForm &)> ask;
};

const StateRequest Requests[] = {
    {"window maximised", [](TQorMessageForm &f) { f.windowHandle()->setWindowStates(Qt::WindowMaximized); }},
    {"widget maximised", [](TQorMessageForm &f) { f.showMaximized(); }},
    {"window full screen", [](TQorMessageForm &f) { f.windowHandle()->setWindowStates(Qt::WindowFullScreen); }},
    {"window minimised", [](TQorMessageForm &f) { f.windowHandle()->setWindowStates(Qt::WindowMinimized); }},
    {"widget minimised", [](TQorMessageForm &f) { f.showMinimized(); }},
};

} // namespace

TEST(WaylandDialog, ShowsModalAtItsSizeSurvivesStateRequestsAndReturnsTheInput)
{
    const wayland::CompositorHost host;
    ASSERT_TRUE(host.isOpen()) << "TD_WAYLAND_HOST_DISPLAY names no X server";
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Documents"));
    owner.resize(500, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    TQorInputTaskDialog dialog(&owner);
    dialog.SetTitle(QStringLiteral("Rename"));
    dialog.SetInstruction(QStringLiteral("New name"));
    dialog.SetCommonButtons(TCommonButtons{cbOK, cbCancel});
    // The dialog that would offer minimise on other platforms.
    dialog.SetDialogFlags({dfCanMinimize});
    dialog.SetInputType(itEdit);

    bool driven = false;
    dialog.OnDialogCreated = [&](QObject *) {
        QTimer::singleShot(0, &owner, [&] {
            QPointer<TQorMessageForm> form = dialog.EmulatedForm();
            ASSERT_TRUE(form);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
            QWindow *window = form->windowHandle();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->transientParent(), owner.windowHandle());
            EXPECT_EQ(window->modality(), Qt::ApplicationModal);
            EXPECT_TRUE(form->isModal());
            EXPECT_EQ(QApplication::activeModalWidget(), form.data());
            const Qt::WindowFlags flags = form->windowFlags();
            EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));

            const QSize size = form->size();
            EXPECT_EQ(form->minimumSize(), size);
            EXPECT_EQ(form->maximumSize(), size);
            for (const StateRequest &r : Requests) {
                SCOPED_TRACE(r.name);
                r.ask(*form);
                // The compositor's answer and the way back to the normal state take a few round
                // trips.
                QTest::qWait(200);
                (void)QTest::qWaitFor(
                    [&] {
                        return form && !(form->windowState() & LargeStates) && form->size() == size
                               && form->maximumSize() == size;
                    },
                    3000);
                ASSERT_TRUE(form);
                EXPECT_TRUE(form->isVisible());
                EXPECT_EQ(window->windowStates() & (LargeStates | Qt::WindowMinimized), Qt::WindowNoState);
                EXPECT_EQ(form->windowState() & (LargeStates | Qt::WindowMinimized), Qt::WindowNoState);
                EXPECT_EQ(form->size(), size);
                EXPECT_EQ(form->minimumSize(), size);
                EXPECT_EQ(form->maximumSize(), size);
                // A minimised dialog would be out of reach: the compositor offers no way back.
                EXPECT_TRUE(QTest::qWaitFor([&] { return host.find(*form).isShown(); }, 3000))
                    << "the dialog is not on the compositor's screen";
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.data(); }, 2000));
            }

            auto *edit = qobject_cast<QLineEdit *>(form->focusWidget());
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->window(), form.data());
            host.typeText(QStringLiteral("report.txt"));
            driven = true;
            host.typeKey(0xff0d); // Return
        });
    };
    // Ends the run if the driver stopped early.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &owner, [&] {
        if (TQorMessageForm *form = dialog.EmulatedForm())
            form->done(idCancel);
    });
    guard.start(60000);

    EXPECT_EQ(dialog.Execute(), idOK);
    EXPECT_TRUE(driven);
    EXPECT_EQ(dialog.InputText(), QStringLiteral("report.txt"));
}

// A dialog that comes back from a minimise request keeps the keyboard where the user had put it.
TEST(WaylandDialog, ComesBackFromMinimiseWithTheFocusWhereItWas)
{
    const wayland::CompositorHost host;
    ASSERT_TRUE(host.isOpen()) << "TD_WAYLAND_HOST_DISPLAY names no X server";
    QWidget owner;
    owner.resize(500, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    TQorInputTaskDialog dialog(&owner);
    dialog.SetInstruction(QStringLiteral("New name"));
    dialog.SetCommonButtons(TCommonButtons{cbOK, cbCancel});
    dialog.SetInputType(itEdit);
    QString before, after;
    dialog.OnDialogCreated = [&](QObject *) {
        QTimer::singleShot(0, &owner, [&] {
            QPointer<TQorMessageForm> form = dialog.EmulatedForm();
            ASSERT_TRUE(form);
            EXPECT_TRUE(QTest::qWaitFor([&] { return host.find(*form).isShown(); }, 5000));
            host.typeKey(0xff09); // Tab: from the input to the next button
            if (QWidget *w = QApplication::focusWidget())
                before = w->objectName();
            form->windowHandle()->setWindowStates(Qt::WindowMinimized);
            EXPECT_TRUE(QTest::qWaitFor([&] { return host.find(*form).isShown(); }, 3000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.data(); }, 2000));
            if (QWidget *w = QApplication::focusWidget())
                after = w->objectName();
            host.typeKey(0x20); // Space presses the focused button
            QTest::qWait(200);
            if (form && form->isVisible())
                form->done(-5);
        });
    };
    const int result = dialog.Execute();
    EXPECT_FALSE(before.isEmpty());
    EXPECT_NE(before, QStringLiteral("QLineEdit"));
    EXPECT_EQ(after, before);
    EXPECT_EQ(result, before == QStringLiteral("OK") ? idOK : idCancel);
}
