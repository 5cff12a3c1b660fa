// More command links or radio buttons than the screen holds, run on a real X server with a window
// manager: the frame lies in the available area, the rows scroll in the dialog's body, and the
// server's keyboard and pointer (XTest) reach the last row through it.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/realwindow/dialogdriver.h"
#include "tests/support/realwindow.h"

#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace Qor;

namespace {

using realwindow::clickPointer;
using realwindow::focusStop;
using realwindow::movePointer;
using realwindow::runDialog;
using realwindow::typeKey;
using realwindow::X11Window;
namespace ks = realwindow::keysym;
constexpr uint32_t DownKey = 0xff54; // XK_Down

// Screen coordinates let a child widget, the scroll view and the window manager's frame be
// compared directly, whatever their parents are.
QRect onScreen(const QWidget *W) { return QRect(W->mapToGlobal(QPoint()), W->size()); }

// The frame on the available area, OK and the footer inside it, the body's view shows Row whole.
void expectFramedWithRowInView(TQorMessageForm &Form, X11Window &Window, const QWidget *Row)
{
    // The available geometry leaves out space reserved by panels, so it can be smaller than the
    // screen.
    const QRect available = Form.screen()->availableGeometry();
    const QRect frame = Window.frameRectOnScreen();
    EXPECT_TRUE(available.contains(frame))
        << testing::PrintToString(frame) << " on " << testing::PrintToString(available);
    auto *ok = Form.findChild<QPushButton *>(QStringLiteral("OK"));
    // Returns from this helper only, before the null pointer is used; the calling test goes on
    // with its next step.
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(frame.contains(onScreen(ok))) << testing::PrintToString(onScreen(ok));
    ASSERT_NE(Form.BodyScrollArea(), nullptr);
    const QRect view = onScreen(Form.BodyScrollArea()->viewport());
    // The whole row must lie inside the viewport, so a row cut off at an edge fails too.
    EXPECT_TRUE(view.contains(onScreen(Row)))
        << testing::PrintToString(onScreen(Row)) << " in the view " << testing::PrintToString(view);
}

TEST(RealBody, TabAndThePointerReachTheLastCommandLink)
{
    constexpr int Links = 40;
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("What next?"));
    d.SetInputType(itNone);
    QStringList links;
    for (int i = 0; i < Links; ++i)
        links << QStringLiteral("Action %1\nWhat action %1 does").arg(i);
    d.SetCustomButtons(links);
    d.SetCommonButtons({cbOK, cbCancel});
    d.SetFooter(QStringLiteral("The footer"));
    d.SetDialogFlags({dfCommandLinks});
    const QString last = QStringLiteral("Button%1").arg(Links - 1);
    runDialog(d, [&](TQorMessageForm &f, X11Window &window) {
        // Ten Tabs more than there are links leave room for the other stops on the way and still
        // end the loop if Button39 never gets the keyboard.
        for (int i = 0; i < Links + 10 && focusStop() != last; ++i)
            typeKey(ks::Tab);
        // A failure leaves only the driving function; runDialog then ends the dialog that is still
        // shown.
        ASSERT_EQ(focusStop(), last);
        QWidget *link = f.CustomButtonList.last();
        expectFramedWithRowInView(f, window, link);
        // The centre is a usable target only because Tab has scrolled the row into view; a click
        // at the place of a row outside the viewport would miss it.
        movePointer(link->mapToGlobal(link->rect().center()));
        clickPointer();
    });
    EXPECT_EQ(d.Execute(), CustomButtonIdBase + Links - 1);
}

TEST(RealBody, ArrowKeysBringEachRadioButtonIntoView)
{
    constexpr int Radios = 60;
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Pick one"));
    d.SetInputType(itNone);
    QStringList radios;
    for (int i = 0; i < Radios; ++i)
        radios << QStringLiteral("Option %1").arg(i);
    d.SetRadioCaptions(radios);
    d.SetCommonButtons({cbOK, cbCancel});
    d.SetDefaultButton(idOK);
    runDialog(d, [&](TQorMessageForm &f, X11Window &window) {
        for (int i = 0; i < 10 && focusStop() != QLatin1String("Radio0"); ++i)
            typeKey(ks::Tab);
        ASSERT_EQ(focusStop(), QStringLiteral("Radio0"));
        // Radio0 already has the keyboard, so 59 presses of Down lead to Radio59. The view is
        // checked after each press, so a single row that was not scrolled in is caught.
        for (int i = 1; i < Radios; ++i) {
            typeKey(DownKey);
            ASSERT_EQ(focusStop(), QStringLiteral("Radio%1").arg(i));
            expectFramedWithRowInView(f, window, f.RadioButtonList.at(i));
        }
        auto *ok = f.findChild<QPushButton *>(QStringLiteral("OK"));
        movePointer(ok->mapToGlobal(ok->rect().center()));
        clickPointer();
    });
    EXPECT_EQ(d.Execute(), idOK);
    // Shows that the arrow keys moved the choice along with the focus: the last of 60 buttons
    // gives RadioButtonIdBase + 59.
    EXPECT_EQ(d.ChosenRadioId(), RadioButtonIdBase + Radios - 1);
}

} // namespace
