// Driving the shown dialog (clicks, enabling, the progress bar) and the run that Open starts.

#include "taskdialog/qortaskdialog.h"

#include "taskdialog/form/formdriver.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/native/taskdialogcodes.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include <exception>
#include <memory>
#include <stdexcept>

using namespace Qor;

namespace {

// The native bar's state code of a valid state.
std::uint32_t NativeProgressState(TTaskProgressState State)
{
    return State == tpsError ? PBST_ERROR : State == tpsPaused ? PBST_PAUSED : PBST_NORMAL;
}

bool IsProgressState(TTaskProgressState State) { return State == tpsNormal || State == tpsError || State == tpsPaused; }

QString ExceptionText(const std::exception_ptr &E)
{
    try {
        std::rethrow_exception(E);
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}

} // namespace

bool TCustomQorTaskDialog::IsRunning() const { return FEmulatedForm || FDialogWindowHandle; }

bool TCustomQorTaskDialog::QueuedToOwnThread(std::function<void()> Call)
{
    if (QThread::currentThread() == thread())
        return false;
    QMetaObject::invokeMethod(this, std::move(Call), Qt::QueuedConnection);
    return true;
}

bool TCustomQorTaskDialog::RefusedOffGuiThread(const char *Where)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning("TCustomQorTaskDialog::%s: a dialog needs a QApplication; the run ends with -1", Where);
        return true;
    }
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        qWarning("TCustomQorTaskDialog::%s: dialogs run on the GUI thread only; the run ends with -1", Where);
        return true;
    }
    return false;
}

void TCustomQorTaskDialog::CloseDialog(int Result)
{
    if (QueuedToOwnThread([this, Result] { CloseDialog(Result); }))
        return;
    if (SendToNativeDialog(TDM_CLICK_BUTTON, quintptr(qintptr(Result)), 0))
        return;
    if (FEmulatedForm)
        FEmulatedForm->done(Result);
}

void TCustomQorTaskDialog::ClickButton(int ButtonID)
{
    if (QueuedToOwnThread([this, ButtonID] { ClickButton(ButtonID); }))
        return;
    // The native dialog gives cbClose the id 8; 3 names the same button in the dialog form.
    const bool radio = ButtonID >= RadioButtonIdBase;
    const int nativeId = ButtonID == idAbort ? idCloseNative : ButtonID;
    if (SendToNativeDialog(radio ? TDM_CLICK_RADIO_BUTTON : TDM_CLICK_BUTTON, quintptr(qintptr(nativeId)), 0))
        return;
    if (FEmulatedForm && !TFormDriver(*FEmulatedForm).Click(ButtonID))
        qWarning("TCustomQorTaskDialog::ClickButton: the dialog has no button with id %d", ButtonID);
}

void TCustomQorTaskDialog::EnableButton(int ButtonID, bool Enabled)
{
    if (QueuedToOwnThread([this, ButtonID, Enabled] { EnableButton(ButtonID, Enabled); }))
        return;
    const bool radio = ButtonID >= RadioButtonIdBase;
    const int nativeId = ButtonID == idAbort ? idCloseNative : ButtonID;
    if (SendToNativeDialog(radio ? TDM_ENABLE_RADIO_BUTTON : TDM_ENABLE_BUTTON, quintptr(qintptr(nativeId)),
                           Enabled ? 1 : 0))
        return;
    if (FEmulatedForm && !TFormDriver(*FEmulatedForm).Enable(ButtonID, Enabled))
        qWarning("TCustomQorTaskDialog::EnableButton: the dialog has no button with id %d", ButtonID);
}

void TCustomQorTaskDialog::SetProgressPosition(int Position)
{
    if (QueuedToOwnThread([this, Position] { SetProgressPosition(Position); }))
        return;
    if (SendToNativeDialog(TDM_SET_PROGRESS_BAR_POS, quintptr(qintptr(Position)), 0))
        return;
    if (FEmulatedForm)
        TFormDriver(*FEmulatedForm).SetProgressPosition(Position);
}

void TCustomQorTaskDialog::SetProgressState(TTaskProgressState State)
{
    if (QueuedToOwnThread([this, State] { SetProgressState(State); }))
        return;
    if (!IsProgressState(State)) {
        qWarning("TCustomQorTaskDialog::SetProgressState: %d is no TTaskProgressState; the state stays", int(State));
        return;
    }
    if (SendToNativeDialog(TDM_SET_PROGRESS_BAR_STATE, NativeProgressState(State), 0))
        return;
    if (FEmulatedForm)
        TFormDriver(*FEmulatedForm).SetProgressState(State);
}

void TCustomQorTaskDialog::SetProgressMarquee(bool On, int IntervalMs)
{
    if (QueuedToOwnThread([this, On, IntervalMs] { SetProgressMarquee(On, IntervalMs); }))
        return;
    // The bar takes the busy style first, then starts or stops moving.
    if (SendToNativeDialog(TDM_SET_MARQUEE_PROGRESS_BAR, On ? 1 : 0, 0)) {
        SendToNativeDialog(TDM_SET_PROGRESS_BAR_MARQUEE, On ? 1 : 0, qintptr(qMax(0, IntervalMs)));
        return;
    }
    if (FEmulatedForm)
        TFormDriver(*FEmulatedForm).SetProgressMarquee(On);
}

// ---------------------------------------------------------------------------------------------
// Open: the window-modal run that does not block

void TCustomQorTaskDialog::Open()
{
    if (QueuedToOwnThread([this] { Open(); }))
        return;
    if (RefusedOffGuiThread("Open"))
        return;
    if (IsRunning()) {
        qWarning("TCustomQorTaskDialog::Open: the dialog is shown already");
        return;
    }
    QPointer<TQorMessageForm> form = CreateEmulatedForm(this);
    if (!form)
        return; // a handler freed the form (or its owner) while it was built
    const std::shared_ptr<std::exception_ptr> pending = form->PendingExceptionSlot();
    FEmulatedForm = form;
    FOpenForm = form;
    const QPointer<TCustomQorTaskDialog> self(this);
    if (const TNotifyEvent created = DialogCreatedHandlers())
        form->GuardedCall([&] { created(this); });
    if (!self)
        return; // OnDialogCreated freed the component, and the form with it
    if (std::exception_ptr e = std::exchange(*pending, nullptr)) {
        // OnDialogCreated threw: the caller of Open is still there to get it.
        FEmulatedForm = nullptr;
        FOpenForm = nullptr;
        delete form.data();
        std::rethrow_exception(e);
    }
    if (!form) {
        FinishOpenRun(0);
        return;
    }

    // The run ends once: by the form's result, or with 0 when the form is freed under it.
    auto ended = std::make_shared<bool>(false);
    connect(form, &QDialog::finished, this, [this, form, ended, pending](int Result) {
        if (std::exchange(*ended, true))
            return;
        if (std::exception_ptr e = std::exchange(*pending, nullptr)) {
            qWarning("TCustomQorTaskDialog::Open: an event handler threw (%s); the dialog ends with 0",
                     qPrintable(ExceptionText(e)));
            Result = 0;
        } else if (form) {
            form->FinishRun(); // the input goes back however the dialog ended
        }
        FinishOpenRun(Result);
    });
    connect(form, &QObject::destroyed, this, [this, ended] {
        if (std::exchange(*ended, true))
            return;
        // The form is half destroyed: it is only forgotten, as reading the pointers would cast it.
        FEmulatedForm = nullptr;
        FOpenForm = nullptr;
        Q_EMIT Finished(0);
    });
    PrepareForm(form, -1, -1);
    form->open();
}

void TCustomQorTaskDialog::FinishOpenRun(int Result)
{
    if (FEmulatedForm == FOpenForm)
        FEmulatedForm = nullptr;
    if (FOpenForm) {
        FOpenForm->disconnect(this);
        FOpenForm->deleteLater();
    }
    FOpenForm = nullptr;
    Q_EMIT Finished(Result);
}
