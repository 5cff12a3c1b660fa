/*
 * Plays scripted task dialog notifications into the native dialog component and checks the events
 * it raises, the messages it sends to the dialog window and the values its callback returns. A
 * test gives a ScriptedHost its script, installs the host with a ScopedHost, sets the handlers and
 * then calls ExecuteNative, in that order. Handlers run inside that call, so what they note in
 * locals can be compared as soon as it returns. One test calls NativeDialogCallback directly, to
 * choose the reference it receives.
 */
#include "scriptedhost.h"
#include "taskdialog/native/nativetaskdialog.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/component/fakeservices.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <stdexcept>

using namespace Qor;

namespace {

// A component whose every native event appends to a log.
struct LoggedDialog : NativeDialog {
    QStringList log;
    LoggedDialog()
    {
        OnDialogCreated = [this](QObject *) { log << "created"; };
        OnDialogTick = [this](QObject *) { log << "tick"; };
        OnDialogLinkClick = [this](QObject *, const QString &h) { log << "link " + h; };
        OnDialogButtonClick = [this](QObject *, int id) { log << QString("button %1").arg(id); };
        OnDialogRadioSelect = [this](QObject *, int id) { log << QString("radio %1").arg(id); };
        OnDialogVerifyClick = [this](QObject *, bool c) { log << QString("verify %1").arg(c); };
        OnDialogProgressQuery = [this](QObject *, int &, TTaskProgressState &) { log << "progress"; };
        // Leaves the flag alone; it arrives as true, so logging the event lets the dialog close.
        OnDialogClose = [this](QObject *, bool &) { log << "close"; };
        OnDialogInputGetText = [this](QObject *, QString &) { log << "get text"; };
        OnDialogInputSetText = [this](QObject *, const QString &) { log << "set text"; };
    }
};

// The reference the callback gets for a component. It travels as a plain integer, so both sides
// have to agree on the QObject pointer; another base of the same object may lie at a different
// address.
qintptr refOf(TCustomQorTaskDialog &d) { return reinterpret_cast<qintptr>(static_cast<QObject *>(&d)); }

} // namespace

// The range needs both a created handler and a progress bar. The bounds are set in all three
// cases, so a missing message cannot come from missing bounds.
TEST(NativeCallback, CreatedSendsTheRangeOnlyWithAHandler)
{
    struct Case {
        const char *name;
        bool handler;
        bool progressBar;
        bool rangeSent;
    };
    const Case cases[] = {
        {"handler and progress bar", true, true, true},
        {"progress bar without handler", false, true, false},
        {"handler without progress bar", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host;
        host.script = {{TDN_CREATED}};
        ScopedHost scope(&host);
        NativeDialog d;
        if (c.progressBar)
            d.SetDialogFlags({dfProgressBar});
        d.SetProgressRangeMin(10);
        d.SetProgressRangeMax(250);
        int created = 0;
        TWindowHandle handleInHandler = 0;
        if (c.handler)
            d.OnDialogCreated = [&](QObject *sender) {
                EXPECT_EQ(sender, &d);
                ++created;
                handleInHandler = d.DialogWindowHandle();
            };
        d.ExecuteNative();
        EXPECT_EQ(created, c.handler ? 1 : 0);
        if (c.handler) {
            EXPECT_EQ(handleInHandler, host.dialogWindow);
        }
        const auto range = host.sent(TDM_SET_PROGRESS_BAR_RANGE);
        ASSERT_EQ(range.size(), c.rangeSent ? 1u : 0u);
        if (c.rangeSent) {
            EXPECT_EQ(range[0].window, host.dialogWindow);
            EXPECT_EQ(range[0].wParam, 0u);
            // Minimum in the low word, maximum in the high word: 250 << 16 is 0x00FA0000, and with
            // 10 that makes 0x00FA000A.
            EXPECT_EQ(range[0].lParam, qintptr(10 | 250 << 16));
        }
        EXPECT_EQ(host.messages.size(), range.size());
    }
}

TEST(NativeCallback, RangeIsReadAfterTheCreatedHandler)
{
    ScriptedHost host;
    host.script = {{TDN_CREATED}};
    ScopedHost scope(&host);
    NativeDialog d;
    d.SetDialogFlags({dfProgressBar});
    d.OnDialogCreated = [&](QObject *) {
        // -5 leaves 0xFFFB in the low word and 0x12345 leaves 0x2345 in the high word. Without the
        // cut to 16 bits the sign bits of -5 would overwrite the maximum.
        d.SetProgressRangeMin(-5);
        d.SetProgressRangeMax(0x12345);
    };
    d.ExecuteNative();
    const auto range = host.sent(TDM_SET_PROGRESS_BAR_RANGE);
    ASSERT_EQ(range.size(), 1u);
    // Each bound keeps its low 16 bits.
    EXPECT_EQ(range[0].lParam, qintptr(0x2345FFFB));
}

TEST(NativeCallback, CloseVetoKeepsTheDialogOpenAfterTheButtonEvent)
{
    ScriptedHost host;
    // The run has to end at the second click, so idOK may show up neither in the result nor in the
    // log.
    host.script = {{TDN_BUTTON_CLICKED, 101}, {TDN_BUTTON_CLICKED, 100}, {TDN_BUTTON_CLICKED, idOK}};
    ScopedHost scope(&host);
    LoggedDialog d;
    int closeAsks = 0;
    d.OnDialogClose = [&](QObject *sender, bool &canClose) {
        EXPECT_EQ(sender, &d);
        EXPECT_TRUE(canClose);
        d.log << "close";
        // First ask: closeAsks becomes 1, 1 > 1 is false and the dialog stays. Second ask: 2 > 1
        // is true and it closes.
        canClose = ++closeAsks > 1;
    };

    EXPECT_EQ(d.ExecuteNative(), 100);
    EXPECT_EQ(d.log, (QStringList{"button 101", "close", "button 100", "close"}));
    // S_FALSE keeps the dialog open, S_OK lets it close. Two entries for three steps show that the
    // last one was not played.
    EXPECT_EQ(host.callbackResults, (std::vector<std::int32_t>{S_FALSE, S_OK}));
}

// With no handler to refuse, the first click ends the run with its own id, and the scripted idNo
// is not reached.
TEST(NativeCallback, ButtonClickWithoutCloseHandlerCloses)
{
    ScriptedHost host;
    host.script = {{TDN_BUTTON_CLICKED, idYes}, {TDN_BUTTON_CLICKED, idNo}};
    ScopedHost scope(&host);
    NativeDialog d;
    QList<int> clicks;
    d.OnDialogButtonClick = [&](QObject *, int id) { clicks << id; };
    EXPECT_EQ(d.ExecuteNative(), idYes);
    EXPECT_EQ(clicks, QList<int>{idYes});
}

// A handler gets the target whatever it looks like, and nothing is opened besides. Without a
// handler the component opens a web link itself, while the targets lacking "://" (a bare word, a
// mailto: target, an empty one) are dropped.
TEST(NativeCallback, HyperlinkGoesToTheHandlerOrToOpenLink)
{
    struct Case {
        const char *name;
        bool handler;
        bool vista;
        QString target;
        QStringList handled;
        QStringList opened;
        QList<QStringList> started;
    };
    const Case cases[] = {
        {"handler gets a bare word", true, false, "settings", {"settings"}, {}, {}},
        {"handler gets a web link instead of the shell",
         true,
         true,
         "https://example.org/a",
         {"https://example.org/a"},
         {},
         {}},
        {"no handler: the shell opens it", false, false, "https://example.org/a", {}, {"https://example.org/a"}, {}},
        {"no handler on the newer system: the program starts",
         false,
         true,
         "https://example.org/a",
         {},
         {},
         {{"iexplore.exe", "https://example.org/a"}}},
        {"no handler, no \"://\": nothing", false, true, "settings", {}, {}, {}},
        {"no handler, \"mailto:\": nothing", false, false, "mailto:me@example.org", {}, {}, {}},
        {"no handler, empty target: nothing", false, false, "", {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeServices services;
        // Decides the route of a link without a handler: false ends in services.opened, true in
        // services.started.
        services.hasGetLocaleInfoEx = c.vista;
        ScopedServices scopedServices(&services);
        ScriptedHost host;
        host.script = {{TDN_HYPERLINK_CLICKED, 0, c.target}};
        ScopedHost scope(&host);
        NativeDialog d;
        QStringList handled;
        if (c.handler)
            d.OnDialogLinkClick = [&](QObject *, const QString &href) { handled << href; };
        d.ExecuteNative();
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(services.opened, c.opened);
        EXPECT_EQ(services.started, c.started);
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST(NativeCallback, TimerAsksForProgressAndSendsIt)
{
    struct Case {
        const char *name;
        int position;
        TTaskProgressState state;
        bool stateSent;
        quintptr barState;
    };
    // The last state is outside the enumeration. Its position 5 still goes out, but no state
    // message follows, so one message is expected instead of two.
    const Case cases[] = {
        {"normal", 42, tpsNormal, true, PBST_NORMAL},
        {"error", 7, tpsError, true, PBST_ERROR},
        {"paused", 100, tpsPaused, true, PBST_PAUSED},
        {"negative position", -3, tpsNormal, true, PBST_NORMAL},
        {"unknown state sends no state", 5, TTaskProgressState(9), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host;
        host.script = {{TDN_TIMER, 1500}};
        ScopedHost scope(&host);
        NativeDialog d;
        QStringList order;
        d.OnDialogTick = [&](QObject *) { order << "tick"; };
        d.OnDialogProgressQuery = [&](QObject *sender, int &position, TTaskProgressState &state) {
            EXPECT_EQ(sender, &d);
            order << "query";
            position = c.position;
            state = c.state;
        };
        d.ExecuteNative();
        EXPECT_EQ(order, (QStringList{"tick", "query"}));
        ASSERT_EQ(host.messages.size(), c.stateSent ? 2u : 1u);
        EXPECT_EQ(host.messages[0].message, TDM_SET_PROGRESS_BAR_POS);
        EXPECT_EQ(host.messages[0].window, host.dialogWindow);
        // wParam is unsigned, so -3 travels as a very large number; the way back through qintptr
        // restores the sign.
        EXPECT_EQ(int(qintptr(host.messages[0].wParam)), c.position);
        EXPECT_EQ(host.messages[0].lParam, 0);
        if (c.stateSent) {
            EXPECT_EQ(host.messages[1].message, TDM_SET_PROGRESS_BAR_STATE);
            EXPECT_EQ(host.messages[1].wParam, c.barState);
            EXPECT_EQ(host.messages[1].lParam, 0);
        }
    }
}

// A progress bar alone is not enough: the position comes from the query handler, so without one
// the timer only raises the tick.
TEST(NativeCallback, TimerWithoutQueryHandlerSendsNothing)
{
    ScriptedHost host;
    host.script = {{TDN_TIMER, 100}, {TDN_TIMER, 200}};
    ScopedHost scope(&host);
    NativeDialog d;
    d.SetDialogFlags({dfProgressBar});
    int ticks = 0;
    d.OnDialogTick = [&](QObject *) { ++ticks; };
    d.ExecuteNative();
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(host.messages.empty());
}

// Position and state have to be initialised before the query, or a handler that ignores them would
// make the component send leftovers.
TEST(NativeCallback, QueryHandlerThatSetsNothingSendsZeroAndNormal)
{
    ScriptedHost host;
    host.script = {{TDN_TIMER, 100}};
    ScopedHost scope(&host);
    NativeDialog d;
    d.OnDialogProgressQuery = [](QObject *, int &, TTaskProgressState &) {};
    d.ExecuteNative();
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].wParam, 0u);
    EXPECT_EQ(host.messages[1].wParam, PBST_NORMAL);
}

TEST(NativeCallback, RadioAndVerificationEvents)
{
    ScriptedHost host;
    host.script = {{TDN_RADIO_BUTTON_CLICKED, 201},
                   {TDN_VERIFICATION_CLICKED, 1},
                   {TDN_VERIFICATION_CLICKED, 0},
                   {TDN_RADIO_BUTTON_CLICKED, 200}};
    ScopedHost scope(&host);
    LoggedDialog d;
    d.SetRadioCaptions({"a", "b"});
    d.ExecuteNative();
    EXPECT_EQ(d.log, (QStringList{"radio 201", "verify 1", "verify 0", "radio 200"}));
}

TEST(NativeCallback, OtherNotificationsDoNothing)
{
    ScriptedHost host;
    host.script = {{TDN_NAVIGATED, 1},
                   {TDN_DESTROYED},
                   {TDN_DIALOG_CONSTRUCTED},
                   {TDN_HELP},
                   {TDN_EXPANDO_BUTTON_CLICKED, 1},
                   {11, 1},
                   {0xFFFFFFFFu, 1}};
    ScopedHost scope(&host);
    LoggedDialog d;
    // With a progress bar and all handlers set, a notification mistaken for a created or timer one
    // would show as a message.
    d.SetDialogFlags({dfProgressBar});
    d.ExecuteNative();
    EXPECT_TRUE(d.log.isEmpty());
    EXPECT_TRUE(host.messages.empty());
    // One S_OK for each of the seven steps. The parentheses matter: braces would make a vector of
    // the two elements 7 and S_OK.
    EXPECT_EQ(host.callbackResults, std::vector<std::int32_t>(7, S_OK));
}

TEST(NativeCallback, WithoutAComponentNothingHappens)
{
    ScriptedHost host;
    ScopedHost scope(&host);
    LoggedDialog d;
    QObject notADialog;
    // Neither reference leads to a dialog: one is zero, the other a QObject of another type. The
    // callback has to notice both before it uses the component.
    for (qintptr ref : {qintptr(0), reinterpret_cast<qintptr>(&notADialog)}) {
        for (std::uint32_t code : {TDN_CREATED, TDN_BUTTON_CLICKED, TDN_TIMER})
            EXPECT_EQ(NativeDialogCallback(0xABC, code, 1, 0, ref), S_OK);
    }
    EXPECT_TRUE(d.log.isEmpty());
    EXPECT_EQ(d.DialogWindowHandle(), 0u);
    EXPECT_TRUE(host.messages.empty());

    // With the component every notification records the window first.
    bool canClose = true;
    // Reads canClose through a reference, so the false assigned after this line is what the
    // callback gets back.
    d.OnDialogClose = [&](QObject *, bool &c) { c = canClose; };
    canClose = false;
    EXPECT_EQ(NativeDialogCallback(0xABC, TDN_BUTTON_CLICKED, 1, 0, refOf(d)), S_FALSE);
    // No ExecuteNative surrounds this call to clear the handle at its end, so the recorded window
    // can still be read.
    EXPECT_EQ(d.DialogWindowHandle(), 0xABCu);
}

// Even a component set to take input raises neither text event in a native run. The log also shows
// the progress query without a progress bar set: its handler is enough.
TEST(NativeCallback, InputEventsAreNeverRaised)
{
    ScriptedHost host;
    host.script = {{TDN_CREATED}, {TDN_TIMER}, {TDN_BUTTON_CLICKED, idOK}};
    ScopedHost scope(&host);
    LoggedDialog d;
    d.SetInputType(itCustom);
    d.ExecuteNative();
    EXPECT_FALSE(d.log.contains("get text"));
    EXPECT_FALSE(d.log.contains("set text"));
    EXPECT_EQ(d.log, (QStringList{"created", "tick", "progress", "button 1", "close"}));
}

TEST(NativeCallback, WindowHandleOnlyWhileTheDialogExists)
{
    ScriptedHost host;
    host.script = {{TDN_CREATED}, {TDN_BUTTON_CLICKED, idOK}};
    ScopedHost scope(&host);
    NativeDialog d;
    QList<TWindowHandle> seen;
    d.OnDialogCreated = [&](QObject *) { seen << d.DialogWindowHandle(); };
    d.OnDialogButtonClick = [&](QObject *, int) { seen << d.DialogWindowHandle(); };
    EXPECT_EQ(d.DialogWindowHandle(), 0u);
    d.ExecuteNative();
    EXPECT_EQ(seen, (QList<TWindowHandle>{host.dialogWindow, host.dialogWindow}));
    EXPECT_EQ(d.DialogWindowHandle(), 0u);
}

TEST(NativeCallback, HandlerExceptionEndsTheRunWithoutAWindowLeft)
{
    ScriptedHost host;
    host.script = {{TDN_CREATED}, {TDN_BUTTON_CLICKED, idOK}};
    ScopedHost scope(&host);
    NativeDialog d;
    // A marker: a run that stored its results would replace 203, so finding it afterwards shows
    // that the aborted run wrote none.
    d.SetChosenRadioId(203);
    d.SetCustomButtons({"A"});
    d.OnDialogCreated = [](QObject *) { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(d.ExecuteNative(), std::runtime_error);
    EXPECT_EQ(d.DialogWindowHandle(), 0u);
    EXPECT_EQ(d.ChosenRadioId(), 203);
    d.SetContent("after the failure");
    EXPECT_TRUE(host.messages.empty());
}

TEST(NativeCallback, HandlerThatFreesTheComponentEndsTheRunUntouched)
{
    // Every event a native dialog raises, with a handler that frees the component (or its
    // owner, which frees it too); the notifications after it reach nothing.
    enum class Event { Created, ButtonClick, Close, Tick, Progress, Link, Radio, Verify };
    struct Case {
        const char *name;
        Event event;
        bool freeOwner;
    };
    const Case cases[] = {
        {"created", Event::Created, false},
        {"button click", Event::ButtonClick, false},
        {"close", Event::Close, false},
        {"tick", Event::Tick, false},
        {"progress query", Event::Progress, false},
        {"link click", Event::Link, false},
        {"radio select", Event::Radio, false},
        {"verify click", Event::Verify, false},
        {"button click frees the owner", Event::ButtonClick, true},
        {"tick frees the owner", Event::Tick, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host;
        host.script = {{TDN_CREATED},
                       {TDN_TIMER},
                       {TDN_HYPERLINK_CLICKED, 0, "app:x"},
                       {TDN_RADIO_BUTTON_CLICKED, 201},
                       {TDN_VERIFICATION_CLICKED, 1},
                       {TDN_TIMER},
                       {TDN_BUTTON_CLICKED, idOK}};
        ScopedHost scope(&host);
        auto *owner = new QObject;
        // Goes null when the component is destroyed, directly or through its owner, so the test
        // can ask without touching freed memory.
        QPointer<NativeDialog> d = new NativeDialog(owner);
        d->SetDialogFlags({dfProgressBar});
        d->SetRadioCaptions({"a", "b"});
        int after = 0; // events raised after the component was freed
        bool freed = false;
        const auto free = [&] {
            if (freed) {
                ++after;
                return;
            }
            freed = true;
            if (c.freeOwner)
                delete owner;
            else
                delete d.data();
        };
        // Passes on only the event of the current case, so "after" counts repeats of that event.
        // This matters for tick and progress query: the script has two timers, and the second must
        // not raise them again.
        const auto on = [&](Event e) {
            if (e == c.event)
                free();
        };
        d->OnDialogCreated = [&](QObject *) { on(Event::Created); };
        d->OnDialogButtonClick = [&](QObject *, int) { on(Event::ButtonClick); };
        d->OnDialogClose = [&](QObject *, bool &) { on(Event::Close); };
        d->OnDialogTick = [&](QObject *) { on(Event::Tick); };
        d->OnDialogProgressQuery = [&](QObject *, int &, TTaskProgressState &) { on(Event::Progress); };
        d->OnDialogLinkClick = [&](QObject *, const QString &) { on(Event::Link); };
        d->OnDialogRadioSelect = [&](QObject *, int) { on(Event::Radio); };
        d->OnDialogVerifyClick = [&](QObject *, bool) { on(Event::Verify); };

        // The script ends with idOK, but a run whose component was freed gives 0, even when the
        // freeing handler belongs to that click.
        EXPECT_EQ(d->ExecuteNative(), 0);
        EXPECT_TRUE(freed);
        EXPECT_TRUE(d.isNull());
        EXPECT_EQ(after, 0);
        // Nothing went to the dialog on the freed component's behalf: no range after a freeing
        // created handler, no position after a freeing tick.
        if (c.event == Event::Created) {
            EXPECT_TRUE(host.sent(TDM_SET_PROGRESS_BAR_RANGE).empty());
        }
        if (c.event == Event::Tick) {
            EXPECT_TRUE(host.sent(TDM_SET_PROGRESS_BAR_POS).empty());
        }
        // A destroyed component has already left its parent's list of children, so deleting the
        // owner here does not free it twice.
        if (!c.freeOwner)
            delete owner;
    }
}

// Besides the stored results, each change is announced by its signal exactly once. The connections
// come first because the signals are emitted during the run.
TEST(NativeCallback, ResultsOfTheRunTellTheirChange)
{
    ScriptedHost host;
    host.script = {{TDN_RADIO_BUTTON_CLICKED, 201}, {TDN_VERIFICATION_CLICKED, 1}, {TDN_BUTTON_CLICKED, idOK}};
    ScopedHost scope(&host);
    NativeDialog d;
    d.SetRadioCaptions({"a", "b"});
    QList<int> radios;
    QList<bool> checks;
    QObject::connect(&d, &TCustomQorTaskDialog::ChosenRadioIdChanged, [&](int id) { radios << id; });
    QObject::connect(&d, &TCustomQorTaskDialog::VerificationStateChanged, [&](bool on) { checks << on; });
    EXPECT_EQ(d.ExecuteNative(), idOK);
    EXPECT_EQ(radios, QList<int>{201});
    EXPECT_EQ(checks, QList<bool>{true});
    EXPECT_EQ(d.ChosenRadioId(), 201);
    EXPECT_TRUE(d.VerificationState());
}
