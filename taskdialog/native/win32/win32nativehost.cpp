// The production native host and system services of a Windows build: the system's own task
// dialog through the Qt-free code of win32taskdialog.cpp.

#include "taskdialog/native/nativetaskdialog.h"
#include "taskdialog/native/win32/win32taskdialog.h"

#include <QWidget>

#include <exception>

namespace Qor {

namespace {

const wchar_t *wideOf(const QString &Text) { return reinterpret_cast<const wchar_t *>(Text.utf16()); }

// Forwards the dialog's notifications to the run's callback. An exception of an event handler
// must not cross the system's frames: it ends the dialog and is thrown again after the call.
class TForwardingCallback : public TWin32DialogCallback {
public:
    TForwardingCallback(TNativeDialogCallbackProc Callback, qintptr Data) : FCallback(Callback), FData(Data) {}

    HRESULT Notify(HWND Window, UINT Notification, WPARAM WParam, LPARAM LParam) override
    {
        if (FPending)
            return S_OK;
        try {
            return FCallback(TWindowHandle(Window), Notification, WParam, LParam, FData);
        } catch (...) {
            FPending = std::current_exception();
            EndDialog(Window, IDCANCEL);
            return S_OK;
        }
    }

    void RethrowPending() const
    {
        if (FPending)
            std::rethrow_exception(FPending);
    }

private:
    TNativeDialogCallbackProc FCallback;
    qintptr FData;
    std::exception_ptr FPending;
};

class TWin32NativeDialogHost : public TNativeDialogHost {
public:
    quintptr LoadModule(const QString &Name) override { return quintptr(LoadLibraryW(wideOf(Name))); }

    quintptr FindEntryPoint(quintptr Module, const QString &Name) override
    {
        return quintptr(reinterpret_cast<void *>(GetProcAddress(HMODULE(Module), Name.toLatin1().constData())));
    }

    TWindowHandle WindowHandleOf(QWidget *Widget) override { return Widget ? TWindowHandle(Widget->winId()) : 0; }

    TWindowHandle ApplicationWindowHandle() override
    {
        QWidget *form = ApplicationMainForm();
        return form ? TWindowHandle(form->winId()) : 0;
    }

    std::int32_t RunTaskDialog(quintptr EntryPoint, const TTaskDialogConfig &Config, const TNativeRunStorage &Storage,
                               std::int32_t *Button, std::int32_t *RadioButton,
                               std::int32_t *VerificationChecked) override
    {
        const TNativeDialogCallbackProc callback = Storage.Callback(Config.pfCallback);
        if (!callback)
            return E_INVALIDARG;
        TForwardingCallback forwarding(callback, Storage.CallbackData(Config.lpCallbackData));
        int button = 0;
        int radioButton = 0;
        BOOL verification = FALSE;
        const HRESULT status =
            RunWin32TaskDialog(reinterpret_cast<TTaskDialogIndirectProc>(EntryPoint),
                               ResolveRunContent(Config, Storage), forwarding, &button, &radioButton, &verification);
        forwarding.RethrowPending();
        *Button = button;
        *RadioButton = radioButton;
        *VerificationChecked = verification;
        return status;
    }

    qintptr SendDialogMessage(TWindowHandle Window, std::uint32_t Message, quintptr WParam, qintptr LParam) override
    {
        return qintptr(SendMessageW(HWND(Window), Message, WPARAM(WParam), LPARAM(LParam)));
    }
};

class TWin32PlatformServices : public TPlatformServices {
public:
    int OsMajorVersion() override { return Win32OsMajorVersion(); }
    bool HasModuleExport(const QString &Module, const QString &Export, bool Load) override
    {
        return Win32HasModuleExport(wideOf(Module), Export.toLatin1().constData(), Load);
    }
    std::optional<std::uint32_t> FileVersionMS(const QString &FileName) override
    {
        return Win32FileVersionMS(wideOf(FileName));
    }
    void ShellOpen(TWindowHandle OwnerWindow, const QString &Target) override
    {
        Win32ShellOpen(HWND(OwnerWindow), wideOf(Target));
    }
    void ShellStartProgram(TWindowHandle OwnerWindow, const QString &FileName, const QString &Parameters) override
    {
        Win32StartProgram(HWND(OwnerWindow), wideOf(FileName), wideOf(Parameters));
    }
};

} // namespace

TNativeDialogHost &SystemNativeDialogHost()
{
    static TWin32NativeDialogHost host;
    return host;
}

TPlatformServices &SystemPlatformServices()
{
    static TWin32PlatformServices services;
    return services;
}

} // namespace Qor
