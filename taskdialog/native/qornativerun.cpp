#include "taskdialog/native/nativetaskdialog.h"
#include "taskdialog/qortaskdialog.h"

#include <string>

using namespace Qor;

int TCustomQorTaskDialog::ExecuteNative()
{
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
    // also when a handler's exception ends the call.
    struct HandleScope {
        TCustomQorTaskDialog *component;
        TWindowHandle saved;
        ~HandleScope() { component->FDialogWindowHandle = saved; }
    } handleScope{this, FDialogWindowHandle};

    std::int32_t button = 0;
    std::int32_t radioButton = 0;
    std::int32_t verificationChecked = 0;
    // The call's status is not looked at: a failed call leaves the three cells at 0.
    host.RunTaskDialog(entryPoint, config, storage, &button, &radioButton, &verificationChecked);

    FChosenRadioId = radioButton;
    FVerificationState = verificationChecked != 0;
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
