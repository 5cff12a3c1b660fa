// Driving a shown native dialog through the component: each operation reaches the dialog's window
// as the system's message for it, only while the dialog is shown; from a worker thread it arrives
// on the component's thread.

#include "scriptedhost.h"
#include "taskdialog/native/nativetaskdialog.h"
#include "taskdialog/qortaskdialog.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace Qor;

namespace {

// The compared part of a ScriptedHost::Message; sentTo checks the rest itself.
struct Sent {
    std::uint32_t message;
    quintptr wParam;
    qintptr lParam;
};

struct DriveCase {
    const char *name;
    std::function<void(TCustomQorTaskDialog &)> drive;
    std::vector<Sent> expected;
};

// Reduces the host's messages to what the cases compare. On the way it checks that each one went
// to the dialog's own window while that was alive, so the callers need not.
std::vector<Sent> sentTo(const ScriptedHost &Host)
{
    std::vector<Sent> result;
    for (const ScriptedHost::Message &m : Host.messages) {
        EXPECT_EQ(m.window, Host.dialogWindow);
        EXPECT_TRUE(m.dialogAlive);
        result.push_back({m.message, m.wParam, m.lParam});
    }
    return result;
}

} // namespace

TEST(NativeDrive, EachOperationIsTheDialogsMessage)
{
    // The id picks the message: 101 is clicked with TDM_CLICK_BUTTON, 201 with
    // TDM_CLICK_RADIO_BUTTON, and enabling splits the same way between 100 and 200. idAbort goes
    // out as 8. Switching the marquee takes two messages, compared in this order, with the 30 in
    // the second one's lParam.
    const DriveCase cases[] = {
        {"close with a result", [](TCustomQorTaskDialog &d) { d.CloseDialog(idRetry); }, {{TDM_CLICK_BUTTON, 4, 0}}},
        {"click a common button", [](TCustomQorTaskDialog &d) { d.ClickButton(idYes); }, {{TDM_CLICK_BUTTON, 6, 0}}},
        {"cbClose by the form's id",
         [](TCustomQorTaskDialog &d) { d.ClickButton(idAbort); },
         {{TDM_CLICK_BUTTON, 8, 0}}},
        {"click a custom button", [](TCustomQorTaskDialog &d) { d.ClickButton(101); }, {{TDM_CLICK_BUTTON, 101, 0}}},
        {"click a radio button",
         [](TCustomQorTaskDialog &d) { d.ClickButton(201); },
         {{TDM_CLICK_RADIO_BUTTON, 201, 0}}},
        {"disable a button",
         [](TCustomQorTaskDialog &d) { d.EnableButton(100, false); },
         {{TDM_ENABLE_BUTTON, 100, 0}}},
        {"enable a button", [](TCustomQorTaskDialog &d) { d.EnableButton(idOK); }, {{TDM_ENABLE_BUTTON, 1, 1}}},
        {"disable a radio button",
         [](TCustomQorTaskDialog &d) { d.EnableButton(200, false); },
         {{TDM_ENABLE_RADIO_BUTTON, 200, 0}}},
        {"progress position",
         [](TCustomQorTaskDialog &d) { d.SetProgressPosition(42); },
         {{TDM_SET_PROGRESS_BAR_POS, 42, 0}}},
        {"error state",
         [](TCustomQorTaskDialog &d) { d.SetProgressState(tpsError); },
         {{TDM_SET_PROGRESS_BAR_STATE, PBST_ERROR, 0}}},
        {"paused state",
         [](TCustomQorTaskDialog &d) { d.SetProgressState(tpsPaused); },
         {{TDM_SET_PROGRESS_BAR_STATE, PBST_PAUSED, 0}}},
        {"normal state",
         [](TCustomQorTaskDialog &d) { d.SetProgressState(tpsNormal); },
         {{TDM_SET_PROGRESS_BAR_STATE, PBST_NORMAL, 0}}},
        {"a state that is none sends nothing",
         [](TCustomQorTaskDialog &d) { d.SetProgressState(TTaskProgressState(7)); },
         {}},
        {"marquee on",
         [](TCustomQorTaskDialog &d) { d.SetProgressMarquee(true, 30); },
         {{TDM_SET_MARQUEE_PROGRESS_BAR, 1, 0}, {TDM_SET_PROGRESS_BAR_MARQUEE, 1, 30}}},
        {"marquee off",
         [](TCustomQorTaskDialog &d) { d.SetProgressMarquee(false); },
         {{TDM_SET_MARQUEE_PROGRESS_BAR, 0, 0}, {TDM_SET_PROGRESS_BAR_MARQUEE, 0, 0}}},
    };
    for (const DriveCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host;
        host.script = {{TDN_TIMER}};
        ScopedHost scope(&host);
        NativeDialog d;
        // The tick is a moment when the window exists. No created or query handler is set, so what
        // the host records comes from the driven operation alone.
        d.OnDialogTick = [&](QObject *) { c.drive(d); };
        d.ExecuteNative();
        const std::vector<Sent> sent = sentTo(host);
        // Stops here on a wrong count, since the loop indexes both lists with the same i.
        ASSERT_EQ(sent.size(), c.expected.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].message, c.expected[i].message) << i;
            EXPECT_EQ(sent[i].wParam, c.expected[i].wParam) << i;
            EXPECT_EQ(sent[i].lParam, c.expected[i].lParam) << i;
        }
    }
}

TEST(NativeDrive, OutsideARunNothingIsSent)
{
    ScriptedHost host;
    host.script = {{TDN_TIMER}};
    ScopedHost scope(&host);
    NativeDialog d;
    // Called before and after the run. The calls made before it must not be kept either, or they
    // would reach the dialog once it is shown.
    const auto driveAll = [&] {
        d.CloseDialog(idOK);
        d.ClickButton(100);
        d.EnableButton(100, false);
        d.SetProgressPosition(5);
        d.SetProgressState(tpsError);
        d.SetProgressMarquee(true);
    };
    driveAll();
    EXPECT_FALSE(d.IsRunning());
    bool runningInside = false;
    // Sampled inside the handler, because IsRunning is false again once ExecuteNative returns.
    d.OnDialogTick = [&](QObject *) { runningInside = d.IsRunning(); };
    d.ExecuteNative();
    EXPECT_TRUE(runningInside);
    driveAll();
    EXPECT_FALSE(d.IsRunning());
    EXPECT_TRUE(host.messages.empty());
}

TEST(NativeDrive, AWorkerThreadsCallArrivesOnTheComponentsThread)
{
    ScriptedHost host;
    // Only the first tick starts a worker. The second leaves room for a message sent twice to show
    // up in the count.
    host.script = {{TDN_TIMER}, {TDN_TIMER}};
    ScopedHost scope(&host);
    NativeDialog d;
    int ticks = 0;
    d.OnDialogTick = [&](QObject *) {
        if (++ticks == 1) {
            // The worker calls while the dialog is shown; the call waits for the component's thread.
            std::unique_ptr<QThread> worker(QThread::create([&] { d.SetProgressPosition(77); }));
            worker->start();
            // Blocks the component's thread until the worker has finished. The worker's call
            // therefore has to queue its work and return; if it waited for this thread, neither
            // would go on.
            worker->wait();
            EXPECT_TRUE(host.messages.empty());
            // Delivers the queued call now, while the dialog is still shown; after the run it
            // would send nothing.
            QCoreApplication::sendPostedEvents(&d);
        }
    };
    d.ExecuteNative();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].message, TDM_SET_PROGRESS_BAR_POS);
    EXPECT_EQ(host.messages[0].wParam, 77u);
    EXPECT_TRUE(host.messages[0].dialogAlive);
}
