// The dialog's window as the window manager sees it: the frame functions it asks for and gets,
// whether its size holds against resize requests after every layout, and whether a close request
// of the window manager ends it, for the default frame and for dfCanMinimize; and whether it stays
// in its normal state whatever state is asked for.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/taskdialogbutton.h"
#include "tests/support/realwindow.h"

#include <QPushButton>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace Qor;

namespace {

using realwindow::X11Window;

// A dialog with an expandable text, so that its layout changes while it is shown.
void setUpDialog(TQorInputTaskDialog &dialog, TDialogFlags flags)
{
    dialog.SetTitle(QStringLiteral("Frame"));
    dialog.SetInstruction(QStringLiteral("Name the new folder"));
    dialog.SetContent(QStringLiteral("The folder is made in <b>Documents</b>."));
    // The resize test clicks the expand button to get a second layout, so this text has to stay;
    // its line feed makes it at least two lines, enough to change the form's height.
    dialog.SetExpandedText(QStringLiteral("Names may not contain / or a NUL character.\nThey may be long."));
    dialog.SetCommonButtons(TCommonButtons{cbOK});
    dialog.SetDialogFlags(flags);
}

// Searches all descendants by object name, not by caption, and gives null when there is no such
// button, so callers check before they click.
QPushButton *okButton(QWidget *form) { return form->findChild<QPushButton *>(QStringLiteral("OK")); }

// ASSERT_NE needs a function that returns void and leaves only this one: if the button is missing,
// the caller carries on with the dialog not clicked.
void clickOk(QWidget *form)
{
    QPushButton *ok = okButton(form);
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

bool allows(const X11Window &window, const char *action)
{
    return window.allowedActions().contains(QLatin1String(action));
}

// One border to test. canMinimize chooses the dialog flag and is also the expected answer in the
// checks; name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct FrameCase {
    const char *name;
    bool canMinimize;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
    // instead of its raw bytes.
    friend void PrintTo(const FrameCase &c, std::ostream *os) { *os << c.name; }
};

class DialogFrame : public ::testing::TestWithParam<FrameCase> {};

// Hints and actions are copied out while the window exists and are judged after Execute has
// returned. The form is passed as a lambda because whenManaged is called before Execute, when
// there is no form to point to yet.
TEST_P(DialogFrame, AsksForTheFrameFunctionsOfItsBorderOnly)
{
    const FrameCase c = GetParam();
    TQorInputTaskDialog dialog;
    setUpDialog(dialog, c.canMinimize ? TDialogFlags{dfCanMinimize} : TDialogFlags{});
    realwindow::MotifHints motif;
    QStringList actions;
    realwindow::whenManaged([&] { return static_cast<QWidget *>(dialog.EmulatedForm()); },
                            [&](QWidget *form, X11Window &window) {
                                motif = window.motifHints();
                                actions = window.allowedActions();
                                clickOk(form);
                            });
    EXPECT_EQ(dialog.Execute(), 1);

    // What the window asks of any window manager: moving always; minimising and closing (with a
    // system menu) only with a close box; maximising never.
    using M = realwindow::MotifHints;
    // Without this bit the functions field means nothing, so the test stops here rather than read
    // it.
    ASSERT_TRUE(motif.flags & M::FunctionsSet);
    // In the Motif hints the "all" bit turns the meaning round: the other bits then name what is
    // taken away. It must be clear for the checks below to read each bit as a function asked for.
    EXPECT_FALSE(motif.functions & M::FuncAll);
    EXPECT_TRUE(motif.functions & M::FuncMove);
    EXPECT_FALSE(motif.functions & M::FuncMaximize);
    // The mask leaves the bit's own value, so it is made a bool before it is compared: set for
    // CanMinimize, clear for DialogBorder.
    EXPECT_EQ(bool(motif.functions & M::FuncMinimize), c.canMinimize);
    EXPECT_EQ(bool(motif.functions & M::FuncClose), c.canMinimize);
    // Decorations may be left to the window manager, but only without a close box: DialogBorder
    // passes on either branch, CanMinimize fails if the bit is missing. The "all" bit turns the
    // meaning round here as well.
    if (motif.flags & M::DecorationsSet) {
        EXPECT_FALSE(motif.decorations & (M::DecorAll | M::DecorMaximize));
        EXPECT_EQ(bool(motif.decorations & M::DecorMinimize), c.canMinimize);
        EXPECT_EQ(bool(motif.decorations & M::DecorMenu), c.canMinimize);
    } else {
        EXPECT_FALSE(c.canMinimize) << "a close box needs the title-bar decorations spelt out";
    }

    // What the window manager made of it: no resizing or maximising.
    const std::string all = actions.join(' ').toStdString();
    EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_MOVE"))) << all;
    // Maximising is two separate actions, one for each direction, so both have to be absent.
    for (const char *never : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_FALSE(actions.contains(QLatin1String(never))) << never << " in " << all;
}

// Runs the same checks on two layouts of one shown form: round 0 as it opened, round 1 after the
// click on the expand button. Each round takes its own reference size, so the second must hold the
// new size and not the first one.
TEST_P(DialogFrame, KeepsItsSizeAgainstResizeRequestsAfterEveryLayout)
{
    const FrameCase c = GetParam();
    TQorInputTaskDialog dialog;
    setUpDialog(dialog, c.canMinimize ? TDialogFlags{dfCanMinimize} : TDialogFlags{});
    realwindow::whenManaged([&] { return static_cast<QWidget *>(dialog.EmulatedForm()); },
                            [&](QWidget *widget, X11Window &window) {
                                auto *form = static_cast<TQorMessageForm *>(widget);
                                for (int layout = 0; layout < 2; ++layout) {
                                    // The window's own hints pin the size the layout gave it.
                                    const QSize laidOut = form->size();
                                    EXPECT_TRUE(QTest::qWaitFor([&] { return window.sizeHints().fixedSize(); }, 2000));
                                    // Fixed hints alone could pin a wrong size, so the pinned size
                                    // is compared with the form's as well.
                                    EXPECT_EQ(window.sizeHints().minSize, laidOut);
                                    EXPECT_FALSE(allows(window, "_NET_WM_ACTION_RESIZE"));

                                    // A resize request through the window manager does not change it.
                                    window.requestSize(laidOut + QSize(150, 120));
                                    // That nothing happens cannot be waited for as a condition, so
                                    // the request gets a set time to take effect before the sizes
                                    // are read. Both the X server's size and Qt's are checked, as
                                    // one could change without the other.
                                    QTest::qWait(300);
                                    EXPECT_EQ(window.clientRectOnScreen().size(), laidOut);
                                    EXPECT_EQ(form->size(), laidOut);

                                    // Collapsing the expanded text lays the form out again at another height.
                                    if (layout == 0) {
                                        ASSERT_NE(form->ExpandButton, nullptr);
                                        QTest::mouseClick(form->ExpandButton, Qt::LeftButton);
                                        // The next round reads its reference size at once, so the
                                        // new layout must be in place before this round ends.
                                        EXPECT_TRUE(QTest::qWaitFor([&] { return form->size() != laidOut; }, 2000));
                                    }
                                }
                                clickOk(form);
                            });
    EXPECT_EQ(dialog.Execute(), 1);
}

TEST_P(DialogFrame, ClosesOnTheWindowManagersRequestOnlyWithACloseBox)
{
    const FrameCase c = GetParam();
    TQorInputTaskDialog dialog;
    setUpDialog(dialog, c.canMinimize ? TDialogFlags{dfCanMinimize} : TDialogFlags{});
    bool closedByRequest = false;
    realwindow::whenManaged([&] { return static_cast<QWidget *>(dialog.EmulatedForm()); },
                            [&](QWidget *form, X11Window &window) {
                                window.requestClose();
                                // The wait is itself the answer. CanMinimize hides the form within
                                // the second and Execute gives 2; DialogBorder lets the second run
                                // out, and the click on OK then ends the run with 1.
                                closedByRequest = QTest::qWaitFor([&] { return !form->isVisible(); }, 1000);
                                if (!closedByRequest)
                                    clickOk(form);
                            });
    const int result = dialog.Execute();
    EXPECT_EQ(closedByRequest, c.canMinimize);
    EXPECT_EQ(result, c.canMinimize ? 2 : 1);
}

// Maximise and full-screen requests, once or twice, from the program or from a pager through the
// window manager, leave the dialog normal at its size, in Qt's view and in the window manager's,
// also when the window manager never applies them.
TEST(DialogFrameState, StaysNormalAtItsSizeWhateverStateIsAskedFor)
{
    // A named way to ask for a large state. Each gets both the form and its X window, so requests
    // through Qt and through the window manager fit one signature.
    struct Request {
        const char *name;
        std::function<void(TQorMessageForm &, const X11Window &)> ask;
    };
    // Goes to the QWindow directly, past the widget's own showMaximized, which is tried separately
    // below.
    const auto maximiseWindow = [](TQorMessageForm &f, const X11Window &) {
        f.windowHandle()->setWindowStates(Qt::WindowMaximized);
    };
    const auto pagerMaximises = [](TQorMessageForm &, const X11Window &w) {
        w.requestState("_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    };
    // The requests run in this order on one dialog that stays open, so each starts from the state
    // the one before it left.
    const Request requests[] = {
        {"program maximises the window", maximiseWindow},
        {"program maximises the window twice",
         [&](TQorMessageForm &f, const X11Window &w) {
             // Both requests go out with no event handled between them; the widget's pair below
             // pauses 50 ms, so that events of the first can arrive before the second.
             maximiseWindow(f, w);
             maximiseWindow(f, w);
         }},
        {"program maximises the widget", [](TQorMessageForm &f, const X11Window &) { f.showMaximized(); }},
        {"program maximises the widget twice",
         [](TQorMessageForm &f, const X11Window &) {
             f.showMaximized();
             QTest::qWait(50);
             f.showMaximized();
         }},
        {"program shows it full screen", [](TQorMessageForm &f, const X11Window &) { f.showFullScreen(); }},
        {"pager maximises", pagerMaximises},
        {"pager maximises twice",
         [&](TQorMessageForm &f, const X11Window &w) {
             pagerMaximises(f, w);
             pagerMaximises(f, w);
         }},
        {"pager makes it full screen",
         [](TQorMessageForm &, const X11Window &w) { w.requestState("_NET_WM_STATE_FULLSCREEN"); }},
    };
    constexpr Qt::WindowStates large = Qt::WindowMaximized | Qt::WindowFullScreen;
    TQorInputTaskDialog dialog;
    setUpDialog(dialog, {});
    realwindow::whenManaged([&] { return static_cast<QWidget *>(dialog.EmulatedForm()); },
                            [&](QWidget *widget, X11Window &window) {
                                auto *form = static_cast<TQorMessageForm *>(widget);
                                // Taken once before the first request and used for all of them, so
                                // a small drift from one request to the next would add up and
                                // show.
                                const QSize size = form->size();
                                // Normal means that the widget, its QWindow, the size hints and
                                // the window manager's state list all agree. The minimum and
                                // maximum sizes are compared too, because a limit lifted for a
                                // large state must be back in place. Everything is read afresh on
                                // each poll.
                                const auto isNormal = [&] {
                                    const QStringList states = window.states();
                                    return !(form->windowState() & large)
                                           && !(form->windowHandle()->windowStates() & large) && form->size() == size
                                           && form->minimumSize() == size && form->maximumSize() == size
                                           && window.sizeHints().fixedSize() && window.sizeHints().minSize == size
                                           && window.clientRectOnScreen().size() == size
                                           && !states.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"))
                                           && !states.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"))
                                           && !states.contains(QLatin1String("_NET_WM_STATE_FULLSCREEN"));
                                };
                                for (const Request &r : requests) {
                                    SCOPED_TRACE(r.name);
                                    r.ask(*form, window);
                                    // The window manager's answer, if any, and the way back take a few round trips.
                                    QTest::qWait(300);
                                    EXPECT_TRUE(QTest::qWaitFor(isNormal, 3000))
                                        << "Qt " << int(form->windowState()) << "/"
                                        << int(form->windowHandle()->windowStates()) << ", size "
                                        << form->size().width() << "x" << form->size().height() << ", maximum "
                                        << form->maximumSize().width() << "x" << form->maximumSize().height()
                                        << ", window manager " << window.states().join(QLatin1Char(' ')).toStdString();
                                }
                                // The checks in the loop are EXPECTs, which do not leave the
                                // function, so the dialog is still ended with OK after a failed
                                // request.
                                clickOk(form);
                            });
    EXPECT_EQ(dialog.Execute(), 1);
}

// Each TEST_P above runs once per case, under names such as
// Borders/DialogFrame.KeepsItsSizeAgainstResizeRequestsAfterEveryLayout/CanMinimize.
INSTANTIATE_TEST_SUITE_P(Borders, DialogFrame,
                         ::testing::Values(FrameCase{"DialogBorder", false}, FrameCase{"CanMinimize", true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
