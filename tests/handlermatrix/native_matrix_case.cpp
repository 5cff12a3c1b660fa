// One case of the handler matrix for the native run, in a process of its own: the scripted
// native host plays a user who picks the second radio button, checks the verification box,
// waits for a tick, follows a link and clicks a custom button, while one event's handler does one
// hostile thing. Exit code 0 and "case held" when Execute returned, the caller's control stayed
// where it was, the component holds the results the dialog ended with and runs again; any other
// code (or a sanitizer's report) when not.

#include "casesupport.h"
#include "matrixcase.h"
#include "taskdialog/native/nativetaskdialog.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/component/fakeservices.h"
#include "tests/native/scriptedhost.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

#include <unistd.h>

using namespace Qor;
using namespace matrix;

namespace {

constexpr int GoButton = 100;

// The user's part, one notification each: every event of a native run comes once, the radio
// choice and the verification box before the events that follow them.
std::vector<ScriptedHost::Step> userScript()
{
    return {{TDN_CREATED},
            {TDN_RADIO_BUTTON_CLICKED, 201},
            {TDN_VERIFICATION_CLICKED, 1},
            {TDN_TIMER},
            {TDN_HYPERLINK_CLICKED, 0, QStringLiteral("app:x")},
            {TDN_BUTTON_CLICKED, GoButton}};
}

bool raisedByTheNativeRun(Event E) { return E != InputSetText && E != InputGetText; }

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return fail("usage: native_matrix_case EVENT ACTION");
    const int event = indexOf(argv[1], EventNames.data(), EventCount);
    const int action = indexOf(argv[2], ActionNames.data(), ActionCount);
    if (event < 0 || action < 0 || !AppliesTo(NativeRun, Action(action)))
        return fail("unknown event or action");
    // A native run has no loop of its own here: a stuck run ends the process.
    alarm(15);

    // The decision picks the native dialog; the scripted host plays it.
    FakeServices services;
    services.osMajor = 6;
    services.comctlVersion = versionMS(6, 0);
    const ScopedServices servicesScope(&services);
    ScriptedHost host;
    host.answersClicks = true;
    host.script = userScript();
    const ScopedHost hostScope(&host);

    QWidget home;
    QPointer<QLineEdit> control = new QLineEdit(&home);
    QPointer<QWidget> owner = new QWidget;
    QPointer<TCustomQorTaskDialog> d = new TCustomQorTaskDialog(owner);
    setUpMatrixDialog(*d, control);
    const int radioBefore = d->ChosenRadioId();
    const bool verificationBefore = d->VerificationState();

    bool acted = false;
    bool controlFreed = false;
    int innerRun = 0; // what a second Execute during the run answered
    const auto hostile = [&] {
        if (acted)
            return;
        acted = true;
        switch (Action(action)) {
        case Throw: throw std::runtime_error("handler failed");
        case FreeComponent: delete d.data(); break;
        case FreeOwner: delete owner.data(); break;
        case FreeControl:
            controlFreed = true;
            delete control.data();
            break;
        case DeleteLaterComponent: d->deleteLater(); break;
        case DeleteLaterOwner: owner->deleteLater(); break;
        case DeleteLaterControl:
            controlFreed = true;
            control->deleteLater();
            break;
        case ExecuteAgain: innerRun = d->Execute(); break;
        case OpenModalDialog: openNestedModalDialog(); break;
        case SpinNestedLoop: spinNestedEventLoop(); break;
        case ChangeSettings:
            // Flags first: the texts set after them are laid out under the changed flags.
            d->SetCustomButtons(QStringList{"New"});
            d->SetRadioCaptions(QStringList{"Uno"});
            d->SetDialogFlags(TDialogFlags{dfCommandLinks});
            d->SetInputType(itMemo);
            d->SetContent("Another content\\nwith two lines");
            d->SetInstruction("Another instruction");
            d->SetFooter("A footer");
            d->SetExpandedText("More");
            d->SetTitle("Changed");
            break;
        case CloseDialog: d->CloseDialog(idCancel); break;
        case ClickOK: d->ClickButton(idOK); break;
        case Quit: QApplication::exit(0); break;
        default: break;
        }
    };

    switch (Event(event)) {
    case Created: d->OnDialogCreated = [&](QObject *) { hostile(); }; break;
    case Tick: d->OnDialogTick = [&](QObject *) { hostile(); }; break;
    case ProgressQuery: d->OnDialogProgressQuery = [&](QObject *, int &, TTaskProgressState &) { hostile(); }; break;
    case ButtonClick: d->OnDialogButtonClick = [&](QObject *, int) { hostile(); }; break;
    case RadioSelect: d->OnDialogRadioSelect = [&](QObject *, int) { hostile(); }; break;
    case VerifyClick: d->OnDialogVerifyClick = [&](QObject *, bool) { hostile(); }; break;
    case LinkClick: d->OnDialogLinkClick = [&](QObject *, const QString &) { hostile(); }; break;
    case Close: d->OnDialogClose = [&](QObject *, bool &) { hostile(); }; break;
    case InputSetText: d->OnDialogInputSetText = [&](QObject *, const QString &) { hostile(); }; break;
    case InputGetText: d->OnDialogInputGetText = [&](QObject *, QString &) { hostile(); }; break;
    case EventCount: break;
    }

    int result = -2;
    bool threw = false;
    try {
        result = d->Execute();
    } catch (const std::runtime_error &) {
        if (action != Throw)
            return fail("an exception nobody threw");
        threw = true;
    }

    // The native dialog has no input control: the input events never come, the rest each once.
    if (raisedByTheNativeRun(Event(event)) != acted)
        return fail(acted ? "an input event was raised by the native run" : "the event was never raised");
    if (action == Throw && acted && !threw)
        return fail("the handler's exception did not reach the caller");
    if (action == ExecuteAgain && acted && innerRun != -1)
        return fail("a second run of the running component was not refused");
    // The component's own ways to end the dialog reach it while it is shown.
    if (acted && (action == CloseDialog || action == ClickOK)) {
        const quintptr id = action == CloseDialog ? idCancel : idOK;
        bool reached = false;
        for (const ScriptedHost::Message &m : host.sent(TDM_CLICK_BUTTON))
            reached = reached || (m.wParam == id && m.dialogAlive);
        if (!reached)
            return fail("the handler's close did not reach the dialog");
    }
    // The per-run records the dialog reads stay as they were built, whatever the handler changed.
    if (!threw && host.capture.buttonsAtEnd != host.capture.buttons)
        return fail("the dialog's button records changed during the run");

    // What the caller reads right after Execute (a deleteLater has not run yet).
    if (!d) {
        if (threw || result != 0)
            return fail("a run whose component was freed did not end with 0");
    } else if (threw) {
        if (d->ChosenRadioId() != radioBefore || d->VerificationState() != verificationBefore)
            return fail("a run that ended in an exception stored results");
    } else {
        if (result != host.cells.button)
            return fail("Execute did not return the button that closed the dialog");
        if (d->ChosenRadioId() != host.cells.radio || d->VerificationState() != (host.cells.verification != 0)) {
            std::fprintf(stderr, "radio %d verification %d, the dialog's %d %d\n", d->ChosenRadioId(),
                         int(d->VerificationState()), host.cells.radio, host.cells.verification);
            return fail("the user's choices are not where the caller reads them");
        }
    }
    if (d && (d->DialogWindowHandle() != 0 || d->IsRunning()))
        return fail("the component still names the closed dialog");
    if (d && d->InputText() != QLatin1String("preset"))
        return fail("the native run changed the input text");
    if (!controlFreed) {
        if (!control)
            return fail("the caller's control was freed");
        if (control->parentWidget() != &home)
            return fail("the caller's control was moved");
    }

    // A later run of the same component works as a first one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (d) {
        host.script = {{TDN_RADIO_BUTTON_CLICKED, 200}, {TDN_BUTTON_CLICKED, idCancel}};
        if (d->Execute() != idCancel || d->ChosenRadioId() != 200 || d->DialogWindowHandle() != 0)
            return fail("the component does not run again after the case");
    }
    delete d.data();
    delete owner.data();
    std::printf("case held\n");
    return 0;
}
