// The native run against the system's real task dialog (Wine's common controls 6), driven by
// the dialog's own messages from the component's events, with the scripted host as the
// reference where both can play the same run.

#include "taskdialog/native/nativetaskdialog.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/component/fakeservices.h"
#include "tests/native/scriptedhost.h"
#include "sealedonfree.h"
#include "wineenvironment.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <memory>

using namespace Qor;

namespace {

// Progress bar messages of the common controls.
constexpr std::uint32_t PBM_GETRANGE = 0x0407;
constexpr std::uint32_t PBM_GETPOS = 0x0408;
// Mouse messages.
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;

// The Wine host, recording every message sent to the dialog's windows with the answer it got.
class RecordingWineHost : public TWineDialogHost {
public:
    struct Sent {
        std::uint32_t message;
        quintptr wParam;
        qintptr answer;
    };
    using TWineDialogHost::TWineDialogHost;
    // The entry is added only after the answer is back. A message sent while another is still
    // being handled therefore stands before it in the list.
    qintptr SendDialogMessage(TWindowHandle Window, std::uint32_t Message, quintptr WParam, qintptr LParam) override
    {
        const qintptr answer = TWineDialogHost::SendDialogMessage(Window, Message, WParam, LParam);
        sent.push_back({Message, WParam, answer});
        return answer;
    }
    // Grows over the whole test, across several dialogs if it shows them. A test that judges one
    // dialog's messages has to clear it in between.
    std::vector<Sent> sent;
};

class RealTaskDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString reason = WineEnvironment::unavailableReason();
        // Where the set-up installs Wine (scripts/test.sh) a missing Wine is a failure, not a skip.
        if (!reason.isEmpty() && qEnvironmentVariableIsSet("TD_REQUIRE_WINE"))
            GTEST_FAIL() << "real task dialog tests cannot run: " << reason.toStdString();
        if (!reason.isEmpty())
            GTEST_SKIP() << "real task dialog tests skipped: " << reason.toStdString();
        host = std::make_unique<RecordingWineHost>(WineEnvironment::hostSetup());
        hostScope = std::make_unique<ScopedHost>(host.get());
        // The run decision sees a system with the native dialog; the dialog itself is the real one.
        services.osMajor = 6;
        services.comctlVersion = versionMS(6, 0);
    }

    // The windows of the shown dialog whose class is ClassName.
    QList<TWineWindow> windowsOf(const TCustomQorTaskDialog &Dialog, const QString &ClassName)
    {
        QList<TWineWindow> result;
        for (const TWineWindow &w : host->WindowTexts(Dialog.DialogWindowHandle()))
            if (w.ClassName.compare(ClassName, Qt::CaseInsensitive) == 0)
                result.append(w);
        return result;
    }

    // Returns the texts of all windows the host lists for the dialog, whatever their class, so a
    // caller can look for a text without knowing which control shows it.
    QStringList textsOf(const TCustomQorTaskDialog &Dialog)
    {
        QStringList texts;
        for (const TWineWindow &w : host->WindowTexts(Dialog.DialogWindowHandle()))
            texts << w.Text;
        return texts;
    }

    void click(const TCustomQorTaskDialog &Dialog, std::uint32_t Message, quintptr WParam)
    {
        host->SendDialogMessage(Dialog.DialogWindowHandle(), Message, WParam, 0);
    }

    // A press and release of the left mouse button on the push button captioned Caption, as the
    // pointer gives them to it; false when the dialog shows no such button.
    bool pressButton(const TCustomQorTaskDialog &Dialog, const QString &Caption)
    {
        for (const TWineWindow &button : windowsOf(Dialog, QStringLiteral("Button"))) {
            if (button.Text != Caption)
                continue;
            const qintptr point = (4 << 16) | 4;
            host->SendDialogMessage(button.Window, WM_LBUTTONDOWN, 1, point);
            host->SendDialogMessage(button.Window, WM_LBUTTONUP, 0, point);
            return true;
        }
        return false;
    }

    // Members are destroyed in reverse order, so each scope puts back what was installed before
    // while the object it had installed still exists. Keep each scope declared after its object.
    FakeServices services;
    ScopedServices servicesScope{&services};
    std::unique_ptr<RecordingWineHost> host;
    std::unique_ptr<ScopedHost> hostScope;
};

// The first timer tick of a shown dialog runs Action once (the dialog is on screen by then).
void onFirstTick(TCustomQorTaskDialog &Dialog, std::function<void()> Action)
{
    // Adds the timer flag to the flags already set. A later SetDialogFlags without it would drop
    // it again, so callers set their own flags first.
    Dialog.SetDialogFlags(Dialog.DialogFlags() + TDialogFlags{dfCallbackTimer});
    // Shared because the handler outlives this function, and std::function may copy it; all copies
    // have to see the same flag.
    auto done = std::make_shared<bool>(false);
    Dialog.OnDialogTick = [done, Action](QObject *) {
        // The flag is set before Action runs, so a tick arriving while Action is still at work
        // does not start it a second time. What Action captures by reference has to live until
        // Execute returns.
        if (!*done) {
            *done = true;
            Action();
        }
    };
}

// One run and its expected outcome: the clicks to make, then the result, radio id and verification
// state that both hosts have to give.
struct ChoiceCase {
    const char *name;
    TCommonButtons commonButtons;
    TDialogFlags flags;
    int radioClick;        // 0: none
    int verificationClick; // -1: none, else the state clicked to
    int buttonClick;
    int result;
    int chosenRadio;
    bool verification;
};

const ChoiceCase choiceCases[] = {
    {"custom button, second radio, box checked", {}, {}, 201, 1, 102, 102, 201, true},
    {"common cancel, default radio, box unchecked",
     {cbOK, cbCancel},
     {dfVerificationChecked},
     0,
     0,
     idCancel,
     idCancel,
     200,
     false},
    {"common yes, default radio, box untouched", {cbYes, cbNo}, {}, 0, -1, idYes, idYes, 200, false},
};

// The dialog of a case, its radio, verification and button events appended to Log.
void configureChoice(TCustomQorTaskDialog &Dialog, const ChoiceCase &Case, QStringList &Log)
{
    // The handlers keep a reference to Log, which therefore has to outlive the dialog's run. Each
    // entry is a word and a number, so the logs of two dialogs can be compared as text.
    Dialog.OnDialogRadioSelect = [&Log](QObject *, int id) { Log << QString("radio %1").arg(id); };
    Dialog.OnDialogVerifyClick = [&Log](QObject *, bool on) { Log << QString("verify %1").arg(on); };
    Dialog.OnDialogButtonClick = [&Log](QObject *, int id) { Log << QString("button %1").arg(id); };
    Dialog.SetTitle(QStringLiteral("Choice"));
    Dialog.SetInstruction(QStringLiteral("Pick one"));
    Dialog.SetCustomButtons({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    Dialog.SetRadioCaptions({QStringLiteral("First"), QStringLiteral("Second")});
    Dialog.SetVerificationText(QStringLiteral("Remember"));
    Dialog.SetCommonButtons(Case.commonButtons);
    Dialog.SetDialogFlags(Case.flags);
}

} // namespace

// Runs each case twice, on the real dialog and on the scripted host, and compares results and
// event logs. This shows that the scripted host's behaviour, as far as these cases go, matches a
// real dialog.
TEST_F(RealTaskDialog, ClicksFromTheEventsGiveTheScriptedHostsResults)
{
    for (const ChoiceCase &c : choiceCases) {
        SCOPED_TRACE(c.name);
        TCustomQorTaskDialog real;
        QStringList realLog;
        configureChoice(real, c, realLog);
        // The button click comes last because it ends the dialog; a radio or verification click
        // after it would find no dialog to act on.
        onFirstTick(real, [&] {
            if (c.radioClick)
                click(real, TDM_CLICK_RADIO_BUTTON, quintptr(c.radioClick));
            if (c.verificationClick >= 0)
                click(real, TDM_CLICK_VERIFICATION, quintptr(c.verificationClick));
            click(real, TDM_CLICK_BUTTON, quintptr(c.buttonClick));
        });
        const int realResult = real.Execute();

        // The same run on the scripted host.
        ScriptedHost scripted;
        // The real dialog is sent click messages and produces the notifications itself. The script
        // has no window to click, so it starts from the notifications, with the same ids in the
        // same order.
        if (c.radioClick)
            scripted.script.push_back({TDN_RADIO_BUTTON_CLICKED, quintptr(c.radioClick)});
        if (c.verificationClick >= 0)
            scripted.script.push_back({TDN_VERIFICATION_CLICKED, quintptr(c.verificationClick)});
        scripted.script.push_back({TDN_BUTTON_CLICKED, quintptr(c.buttonClick)});
        TCustomQorTaskDialog reference;
        QStringList scriptedLog;
        configureChoice(reference, c, scriptedLog);
        int scriptedResult;
        {
            // Replaces the fixture's host for this one run. The closing brace brings the real host
            // back before the next case needs it.
            ScopedHost scope(&scripted);
            scriptedResult = reference.Execute();
        }

        EXPECT_EQ(realResult, c.result);
        EXPECT_EQ(real.ChosenRadioId(), c.chosenRadio);
        EXPECT_EQ(real.VerificationState(), c.verification);
        EXPECT_EQ(scriptedResult, realResult);
        EXPECT_EQ(reference.ChosenRadioId(), real.ChosenRadioId());
        EXPECT_EQ(reference.VerificationState(), real.VerificationState());
        // Wine's dialog also reports the selected radio button again when the button takes the
        // focus as the window is activated; beyond such repeats both logs are the same.
        QStringList realClicks = realLog;
        // The initial radio id is removed from both logs, so a case that clicked it would lose
        // that entry too. In the first case 200 is dropped and "radio 201" stays to be compared.
        realClicks.removeAll(QStringLiteral("radio %1").arg(reference.InitialRadioId()));
        QStringList scriptedClicks = scriptedLog;
        scriptedClicks.removeAll(QStringLiteral("radio %1").arg(reference.InitialRadioId()));
        EXPECT_EQ(scriptedClicks, realClicks) << realLog.join('|').toStdString();
        // The script ends with the button click, so this entry has to end the real log as well.
        // The unfiltered log is used, so a radio repeat after the click would be noticed.
        EXPECT_TRUE(realLog.endsWith(scriptedLog.back())) << realLog.join('|').toStdString();
    }
}

// A first click is refused by the close handler and a second one accepted. Ticks between them
// prove that the dialog survived the refusal.
TEST_F(RealTaskDialog, CloseHandlerVetoKeepsTheDialogOpen)
{
    TCustomQorTaskDialog d;
    d.SetInstruction(QStringLiteral("Veto"));
    d.SetCustomButtons({QStringLiteral("Refused"), QStringLiteral("Accepted")});
    d.SetDialogFlags({dfCallbackTimer});
    QStringList log;
    int ticks = 0;
    int ticksAfterVeto = 0;
    bool vetoed = false;
    d.OnDialogButtonClick = [&](QObject *, int id) { log << QString("button %1").arg(id); };
    d.OnDialogClose = [&](QObject *, bool &canClose) {
        // The variable vetoed is false at the first close request and true from then on, so
        // exactly the first request is refused. It changes only after the log entry is made.
        canClose = vetoed;
        log << QString("close %1").arg(canClose);
        vetoed = true;
    };
    QStringList textsAfterVeto;
    d.OnDialogTick = [&](QObject *) {
        ++ticks;
        if (ticks == 1) {
            // Tick 1 clicks Refused, id 100. Once the veto has happened, the first following tick
            // only counts, and the second reads the texts and clicks Accepted, id 101.
            click(d, TDM_CLICK_BUTTON, 100);
        } else if (vetoed && ++ticksAfterVeto == 2) {
            // Still shown and still ticking: the refused click did not end it.
            textsAfterVeto = textsOf(d);
            click(d, TDM_CLICK_BUTTON, 101);
        }
    };
    EXPECT_EQ(d.Execute(), 101);
    // Each click reports the button before the close request, and the refused pair stands complete
    // before the accepted one.
    EXPECT_EQ(log, QStringList({"button 100", "close 0", "button 101", "close 1"}));
    EXPECT_TRUE(textsAfterVeto.contains(QStringLiteral("Veto"))) << textsAfterVeto.join('|').toStdString();
    EXPECT_TRUE(textsAfterVeto.contains(QStringLiteral("Refused")));
}

TEST_F(RealTaskDialog, TimerSetsTheProgressBarsRangePositionAndState)
{
    struct Case {
        const char *name;
        TTaskProgressState state;
        int barState;
    };
    const Case cases[] = {
        {"normal", tpsNormal, int(PBST_NORMAL)},
        {"error", tpsError, int(PBST_ERROR)},
        {"paused", tpsPaused, int(PBST_PAUSED)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCustomQorTaskDialog d;
        d.SetInstruction(QStringLiteral("Progress"));
        d.SetDialogFlags({dfProgressBar});
        // The range is set from the created event, when the dialog already exists, so this also
        // covers passing a range on to a shown bar.
        d.OnDialogCreated = [&](QObject *) {
            d.SetProgressRangeMin(10);
            d.SetProgressRangeMax(250);
        };
        int queries = 0;
        // The value -1 matches none of the expected numbers, so the checks fail if the tick
        // handler never got to read the bar.
        qintptr position = -1, rangeLow = -1, rangeHigh = -1;
        d.OnDialogProgressQuery = [&](QObject *, int &Position, TTaskProgressState &State) {
            Position = 120;
            State = c.state;
            ++queries;
        };
        // This handler ends the dialog, yet only dfProgressBar is set above. The test thus also
        // relies on a progress bar bringing timer ticks without dfCallbackTimer.
        d.OnDialogTick = [&](QObject *) {
            // The answer to the previous tick's query is on the bar by now.
            if (queries != 2)
                return;
            const QList<TWineWindow> bars = windowsOf(d, QStringLiteral("msctls_progress32"));
            ASSERT_EQ(bars.size(), 1);
            const TWindowHandle bar = bars.front().Window;
            position = host->SendDialogMessage(bar, PBM_GETPOS, 0, 0);
            // A nonzero wParam asks for the low limit and zero for the high one, hence 1 for
            // rangeLow and 0 for rangeHigh.
            rangeLow = host->SendDialogMessage(bar, PBM_GETRANGE, 1, 0);
            rangeHigh = host->SendDialogMessage(bar, PBM_GETRANGE, 0, 0);
            click(d, TDM_CLICK_BUTTON, idOK);
        };
        EXPECT_EQ(d.Execute(), idOK);
        EXPECT_EQ(rangeLow, 10);
        EXPECT_EQ(rangeHigh, 250);
        EXPECT_EQ(position, 120);
        // Wine's progress bar keeps no state to read back (PBM_GETSTATE answers 1 whatever was
        // set): the state is checked as a message the dialog took, answering the previous state.
        int stateMessages = 0;
        for (const RecordingWineHost::Sent &m : host->sent)
            if (m.message == TDM_SET_PROGRESS_BAR_STATE) {
                ++stateMessages;
                EXPECT_EQ(m.wParam, quintptr(c.barState));
                EXPECT_NE(m.answer, 0);
            }
        // The bar is read at the second query, and each query is expected to send a state. Without
        // this count, the loop above would pass even if no state message had been sent.
        EXPECT_GE(stateMessages, 2);
        // The host serves all cases. Left in place, the normal case's messages would fail the
        // wParam check of the error case.
        host->sent.clear();
    }
}

// Changes one text of a shown dialog per case and looks for it in the dialog's windows. All four
// texts are filled beforehand, so each update replaces an existing text.
TEST_F(RealTaskDialog, LiveTextUpdatesReachTheShownDialog)
{
    struct Case {
        const char *name;
        std::function<void(TCustomQorTaskDialog &, const QString &)> set;
    };
    const Case cases[] = {
        {"content", [](TCustomQorTaskDialog &d, const QString &t) { d.SetContent(t); }},
        {"expanded text", [](TCustomQorTaskDialog &d, const QString &t) { d.SetExpandedText(t); }},
        {"footer", [](TCustomQorTaskDialog &d, const QString &t) { d.SetFooter(t); }},
        {"instruction", [](TCustomQorTaskDialog &d, const QString &t) { d.SetInstruction(t); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCustomQorTaskDialog d;
        d.SetInstruction(QStringLiteral("Old instruction"));
        d.SetContent(QStringLiteral("Old content"));
        d.SetExpandedText(QStringLiteral("Old expanded"));
        d.SetFooter(QStringLiteral("Old footer"));
        // Sent as it is: the pair backslash + n is unescaped only when a run starts.
        const QString updated = QStringLiteral("New\\ntext of the ") + QString::fromLatin1(c.name);
        QStringList before, after;
        onFirstTick(d, [&] {
            // Both readings and the change happen within one tick, so the setter has to update the
            // window before it returns; a delayed update would be missing from the second reading.
            before = textsOf(d);
            c.set(d, updated);
            after = textsOf(d);
            click(d, TDM_CLICK_BUTTON, idOK);
        });
        d.Execute();
        // The list is searched for a whole entry, so a window's text has to equal the updated text
        // exactly, backslash and n included.
        EXPECT_FALSE(before.contains(updated));
        EXPECT_TRUE(after.contains(updated)) << after.join('|').toStdString();
    }
}

TEST_F(RealTaskDialog, LinkClickReachesTheLinkHandler)
{
    TCustomQorTaskDialog d;
    d.SetInstruction(QStringLiteral("Links"));
    d.SetContent(QStringLiteral("<a href=\"https://example.org/x\">Open the example</a>"));
    d.SetDialogFlags({dfHyperlinks});
    QStringList links;
    // Closing from here ties the end of the run to the link: without a link event nothing in this
    // test would click OK.
    d.OnDialogLinkClick = [&](QObject *, const QString &href) {
        links << href;
        click(d, TDM_CLICK_BUTTON, idOK);
    };
    onFirstTick(d, [&] {
        // A press and release of the left button on the link's first letters.
        for (const TWineWindow &link : windowsOf(d, QStringLiteral("SysLink"))) {
            if (!link.Text.contains(QLatin1String("Open the example")))
                continue;
            // Mouse messages carry y in the high word and x in the low word, so this is the point
            // 4, 4 within the link window. The wParam 1 of the press says that the left button is
            // down.
            const qintptr point = (4 << 16) | 4;
            host->SendDialogMessage(link.Window, WM_LBUTTONDOWN, 1, point);
            host->SendDialogMessage(link.Window, WM_LBUTTONUP, 0, point);
        }
    });
    EXPECT_EQ(d.Execute(), idOK);
    EXPECT_EQ(links, QStringList{QStringLiteral("https://example.org/x")});
    // With a handler set, the link goes to it alone; the services must not have been asked to
    // start anything.
    EXPECT_TRUE(services.started.isEmpty());
}

TEST_F(RealTaskDialog, ClickHandlerThatFreesTheComponentEndsTheRunUntouched)
{
    // The component and its owner are sealed when they are freed: a read or write of their own
    // members afterwards (by the rest of the callback, the notifications the closing dialog still
    // sends, or the end of the run) ends the test with a segmentation fault. The sanitized build
    // watches what they owned as well.
    struct Case {
        const char *name;
        bool freeOwner;
    };
    const Case cases[] = {{"the handler frees the component", false}, {"the handler frees its owner", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QObject *owner = new SealedOnFree<QObject>;
        QPointer<TCustomQorTaskDialog> d = new SealedOnFree<TCustomQorTaskDialog>(owner);
        d->SetInstruction(QStringLiteral("Freed by its own button"));
        d->SetCustomButtons({QStringLiteral("Free it")});
        d->SetRadioCaptions({QStringLiteral("First"), QStringLiteral("Second")});
        d->SetVerificationText(QStringLiteral("Remember"));
        QStringList log;
        d->OnDialogButtonClick = [&](QObject *, int id) {
            log << QString("button %1").arg(id);
            if (c.freeOwner)
                delete owner;
            else
                delete d.data();
        };
        d->OnDialogClose = [&](QObject *, bool &) { log << QStringLiteral("close"); };
        TWindowHandle window = 0;
        bool pressed = false;
        onFirstTick(*d, [&] {
            window = d->DialogWindowHandle();
            pressed = pressButton(*d, QStringLiteral("Free it"));
        });

        EXPECT_EQ(d->Execute(), 0);
        EXPECT_TRUE(pressed);
        EXPECT_TRUE(d.isNull());
        // The click's handler ran and nothing after it: the close event belongs to a component
        // that is gone.
        EXPECT_EQ(log, QStringList{QStringLiteral("button 100")});
        // The click closed the real dialog, and the host program serves the next run.
        EXPECT_NE(window, 0u);
        EXPECT_TRUE(host->WindowTexts(window).isEmpty());
        TCustomQorTaskDialog next;
        next.SetInstruction(QStringLiteral("Next"));
        onFirstTick(next, [&] { click(next, TDM_CLICK_BUTTON, idOK); });
        EXPECT_EQ(next.Execute(), idOK);
        if (!c.freeOwner)
            delete owner;
    }
}

// Asks the real host about things that exist and things that do not. A missing export gives false,
// a missing file an empty version and a missing entry point 0, with no failure beyond that answer.
TEST_F(RealTaskDialog, SystemLookUpsOfTheHostProgram)
{
    EXPECT_GE(host->OsMajorVersion(), 6);
    EXPECT_TRUE(host->HasModuleExport(QStringLiteral("kernel32"), QStringLiteral("GetLocaleInfoEx"), false));
    EXPECT_FALSE(host->HasModuleExport(QStringLiteral("kernel32"), QStringLiteral("NoSuchExport"), false));
    EXPECT_FALSE(host->FileVersionMS(QStringLiteral("no-such-library.dll")).has_value());
    const std::optional<std::uint32_t> version = host->FileVersionMS(QStringLiteral("COMCTL32.DLL"));
    ASSERT_TRUE(version.has_value());
    // The major version is in the upper 16 bits: 6.0 is stored as 0x00060000, and shifting by 16
    // gives 6.
    EXPECT_GE(*version >> 16, 5u);

    const quintptr library = host->LoadModule(QStringLiteral("comctl32.dll"));
    EXPECT_GE(library, 32u);
    EXPECT_NE(host->FindEntryPoint(library, QStringLiteral("TaskDialogIndirect")), 0u);
    EXPECT_EQ(host->FindEntryPoint(library, QStringLiteral("NoSuchEntryPoint")), 0u);
}
