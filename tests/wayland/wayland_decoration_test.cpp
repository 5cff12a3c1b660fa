// The dialog under the decoration Qt draws on Wayland, driven with the pointer and keyboard of the
// compositor's seat: each thing the title bar and the frame offer (its minimise, maximise and close
// buttons whatever the window's flags say, a drag, a double or right click, a resize at the
// corner) leaves the program running and the dialog shown on the compositor's screen at its size,
// in its normal state, modal and holding the keyboard; the close button ends the dialog only when
// it has a close box. Then a typed answer comes back.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/wayland/compositorhost.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qor;
using wayland::CompositorHost;
using wayland::ShownWindow;

namespace {

constexpr uint32_t KeyReturn = 0xff0d;
constexpr uint32_t KeyBackSpace = 0xff08;
constexpr Qt::WindowStates OtherStates = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

struct Action {
    const char *name;
    std::function<void(const CompositorHost &, const ShownWindow &)> act;
};

void drag(const CompositorHost &host, const QPoint &from, const QPoint &by)
{
    host.movePointer(from);
    host.pressPointer();
    for (int step = 1; step <= 4; ++step)
        host.movePointer(from + by * step / 4);
    host.releasePointer();
}

const Action Actions[] = {
    {"maximise button", [](const CompositorHost &h, const ShownWindow &f) { h.click(f.maximise); }},
    {"maximise button double-clicked",
     [](const CompositorHost &h, const ShownWindow &f) { h.click(f.maximise, 1, 2); }},
    {"minimise button", [](const CompositorHost &h, const ShownWindow &f) { h.click(f.minimise); }},
    {"minimise button, then maximise button",
     [](const CompositorHost &h, const ShownWindow &f) {
         h.click(f.minimise);
         h.click(f.maximise);
     }},
    {"title bar double-clicked", [](const CompositorHost &h, const ShownWindow &f) { h.click(f.titleBar, 1, 2); }},
    {"title bar right-clicked", [](const CompositorHost &h, const ShownWindow &f) { h.click(f.titleBar, 3); }},
    {"title bar dragged",
     [](const CompositorHost &h, const ShownWindow &f) {
         drag(h, f.titleBar, {60, 40});
     }},
    {"corner dragged outwards",
     [](const CompositorHost &h, const ShownWindow &f) {
         drag(h, f.client.bottomRight() + QPoint(2, 2), {90, 70});
     }},
};

struct BorderCase {
    const char *name;
    bool closeBox;
    friend void PrintTo(const BorderCase &c, std::ostream *os) { *os << c.name; }
};

class WaylandDecoration : public ::testing::TestWithParam<BorderCase> {};

TEST_P(WaylandDecoration, NothingItOffersEndsTheProgramOrLosesTheDialog)
{
    const BorderCase c = GetParam();
    const CompositorHost host;
    ASSERT_TRUE(host.isOpen()) << "TD_WAYLAND_HOST_DISPLAY names no X server";
    // The compositor follows the pointer once it has entered its window.
    host.parkPointer();

    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Documents"));
    owner.resize(500, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    TQorInputTaskDialog dialog(&owner);
    dialog.SetTitle(QStringLiteral("Rename"));
    dialog.SetInstruction(QStringLiteral("New name"));
    dialog.SetCommonButtons(TCommonButtons{cbOK, cbCancel});
    dialog.SetDialogFlags(c.closeBox ? TDialogFlags{dfCanMinimize} : TDialogFlags{});
    dialog.SetInputType(itEdit);

    bool closedByItsButton = false;
    const auto drive = [&](QPointer<TQorMessageForm> form) {
        const QSize size = form->size();
        QLineEdit *edit = form->InputEdit;
        ASSERT_NE(edit, nullptr);
        // The compositor's first frame with it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return host.find(*form).isShown(); }, 5000));

        for (const Action &a : Actions) {
            SCOPED_TRACE(a.name);
            ShownWindow before;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    before = host.find(*form);
                    return before.isShown();
                },
                3000))
                << "the dialog is not on the compositor's screen";
            ASSERT_FALSE(before.close.isNull()) << "no decoration buttons found";
            a.act(host, before);
            // Shown again at its size, normal, modal, with the keyboard: what is typed arrives.
            ShownWindow after;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    after = host.find(*form);
                    return after.isShown();
                },
                3000))
                << "the dialog is not on the compositor's screen";
            ASSERT_TRUE(form);
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(after.client.size(), size);
            EXPECT_EQ(form->size(), size);
            EXPECT_EQ(form->maximumSize(), size);
            EXPECT_EQ(form->windowState() & OtherStates, Qt::WindowNoState);
            EXPECT_EQ(form->windowHandle()->windowStates() & OtherStates, Qt::WindowNoState);
            EXPECT_EQ(QApplication::activeModalWidget(), form.data());
            EXPECT_EQ(QApplication::activeWindow(), form.data());
            const QString text = edit->text();
            host.typeKey('x');
            EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == text + QLatin1Char('x'); }, 2000))
                << "typed into " << edit->text().toStdString();
            host.typeKey(KeyBackSpace);
        }

        const ShownWindow last = host.find(*form);
        ASSERT_FALSE(last.close.isNull());
        host.click(last.close);
        closedByItsButton = QTest::qWaitFor([&] { return !form || !form->isVisible(); }, 1000);
        if (closedByItsButton)
            return;
        EXPECT_TRUE(host.find(*form).isShown());
        host.typeText(QStringLiteral("report.txt"));
        host.typeKey(KeyReturn);
    };
    dialog.OnDialogCreated = [&](QObject *) {
        QTimer::singleShot(0, &owner, [&] {
            QPointer<TQorMessageForm> form = dialog.EmulatedForm();
            ASSERT_TRUE(form);
            drive(form);
            // A driver stopped by a failed check leaves the dialog open: it ends here.
            QTest::qWait(200);
            if (form && form->isVisible())
                form->done(-5);
        });
    };
    const int result = dialog.Execute();
    EXPECT_EQ(closedByItsButton, c.closeBox);
    if (c.closeBox) {
        EXPECT_EQ(result, idCancel);
    } else {
        EXPECT_EQ(result, idOK);
        EXPECT_EQ(dialog.InputText(), QStringLiteral("report.txt"));
    }
}

INSTANTIATE_TEST_SUITE_P(Borders, WaylandDecoration,
                         ::testing::Values(BorderCase{"DialogBorder", false}, BorderCase{"CloseBox", true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
