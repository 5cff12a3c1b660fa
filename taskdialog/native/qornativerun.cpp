#include "taskdialog/native/nativetaskdialog.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/runscope.h"

#include <QPointer>

#include <string>

using namespace Qor;

int TCustomQorTaskDialog::ExecuteNative()
{
    if (RefusedOffGuiThread("Execute"))
        return -1;
    const TRunScope run(this, FRunning, IsRunning());
    if (run.Refused())
        return -1;
    const QPointer<TCustomQorTaskDialog> self(this);

    TNativeDialogHost &host = NativeDialogHost();
    // The library stays loaded after the run.
    const quintptr library = host.LoadModule(QStringLiteral("comctl32.dll"));
    if (library < 32)
        return -1;
    const quintptr entryPoint = host.FindEntryPoint(library, QStringLiteral("TaskDialogIndirect"));
    if (!entryPoint)
        return -1;

    TNativeRunStorage storage;
    TTaskDialogConfig config;
    BuildTaskDialogConfig(*this, host, config, storage);

    // The window handle the callback records is good only while the call lasts: afterwards the
    // text setters must find no window (or the one of an enclosing run of this component) again,
    // also when a handler's exception ends the call. A handler may free the component during the
    // call: the run then ends with 0 and touches it no more, as the dialog form's run does.
    struct HandleScope {
        const QPointer<TCustomQorTaskDialog> &component;
        TWindowHandle saved;
        ~HandleScope()
        {
            if (component)
                component->FDialogWindowHandle = saved;
        }
    } handleScope{self, FDialogWindowHandle};

    std::int32_t button = 0;
    std::int32_t radioButton = 0;
    std::int32_t verificationChecked = 0;
    // The call's status is not looked at: a failed call leaves the three cells at 0.
    host.RunTaskDialog(entryPoint, config, storage, &button, &radioButton, &verificationChecked);
    if (!self)
        return 0;

    // Through the setters, so that their change signals tell about the results.
    SetChosenRadioId(radioButton);
    SetVerificationState(verificationChecked != 0);
    return button;
}

void TCustomQorTaskDialog::SendElementText(TTaskDialogElement Element, const QString &Text)
{
    // Only a native dialog that is shown right now has a window handle.
    if (!FDialogWindowHandle)
        return;
    // As it is: line breaks are unescaped only when a run starts.
    const std::u16string wide(reinterpret_cast<const char16_t *>(Text.utf16()), std::size_t(Text.size()));
    NativeDialogHost().SendDialogMessage(FDialogWindowHandle, TDM_UPDATE_ELEMENT_TEXT, quintptr(Element),
                                         reinterpret_cast<qintptr>(wide.c_str()));
}

bool TCustomQorTaskDialog::SendToNativeDialog(std::uint32_t Message, quintptr WParam, qintptr LParam)
{
    if (!FDialogWindowHandle)
        return false;
    NativeDialogHost().SendDialogMessage(FDialogWindowHandle, Message, WParam, LParam);
    return true;
}
