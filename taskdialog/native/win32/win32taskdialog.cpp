#include "taskdialog/native/win32/win32taskdialog.h"

#include "taskdialog/native/commandlinequote.h"

#include <shellapi.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Qor {

namespace {

PCWSTR textOrNull(const std::optional<std::u16string> &Text)
{
    return Text ? reinterpret_cast<PCWSTR>(Text->c_str()) : nullptr;
}

std::vector<TASKDIALOG_BUTTON> systemButtons(const std::vector<TNativeRunButton> &Buttons)
{
    std::vector<TASKDIALOG_BUTTON> result;
    for (const TNativeRunButton &button : Buttons)
        result.push_back({button.Id, reinterpret_cast<PCWSTR>(button.Text.c_str())});
    return result;
}

// An icon handle of the picture (straight alpha), destroyed with the object.
class TIconHandle {
public:
    explicit TIconHandle(const TNativeRunIcon &Icon)
    {
        if (Icon.Width == 0 || Icon.Height == 0)
            return;
        BITMAPV5HEADER header{};
        header.bV5Size = sizeof header;
        header.bV5Width = LONG(Icon.Width);
        header.bV5Height = -LONG(Icon.Height); // top-down rows
        header.bV5Planes = 1;
        header.bV5BitCount = 32;
        header.bV5Compression = BI_BITFIELDS;
        header.bV5RedMask = 0x00FF0000;
        header.bV5GreenMask = 0x0000FF00;
        header.bV5BlueMask = 0x000000FF;
        header.bV5AlphaMask = 0xFF000000;
        void *bits = nullptr;
        HDC screen = GetDC(nullptr);
        HBITMAP colour =
            CreateDIBSection(screen, reinterpret_cast<BITMAPINFO *>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
        ReleaseDC(nullptr, screen);
        if (!colour)
            return;
        std::memcpy(bits, Icon.Pixels.data(), Icon.Pixels.size() * sizeof(std::uint32_t));
        HBITMAP mask = CreateBitmap(int(Icon.Width), int(Icon.Height), 1, 1, nullptr);
        ICONINFO info{TRUE, 0, 0, mask, colour};
        FHandle = CreateIconIndirect(&info);
        DeleteObject(mask);
        DeleteObject(colour);
    }
    ~TIconHandle()
    {
        if (FHandle)
            DestroyIcon(FHandle);
    }
    TIconHandle(const TIconHandle &) = delete;
    TIconHandle &operator=(const TIconHandle &) = delete;
    HICON Handle() const { return FHandle; }

private:
    HICON FHandle = nullptr;
};

HRESULT CALLBACK forwardNotification(HWND Window, UINT Notification, WPARAM WParam, LPARAM LParam, LONG_PTR RefData)
{
    return reinterpret_cast<TWin32DialogCallback *>(RefData)->Notify(Window, Notification, WParam, LParam);
}

} // namespace

HRESULT RunWin32TaskDialog(TTaskDialogIndirectProc EntryPoint, const TNativeRunContent &Content,
                           TWin32DialogCallback &Callback, int *Button, int *RadioButton, BOOL *VerificationChecked)
{
    const TTaskDialogConfig &record = Content.Record;
    // Window handles keep 32 significant bits also on a 64-bit system.
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = reinterpret_cast<HWND>(std::uintptr_t(record.hwndParent));
    config.hInstance = nullptr;
    config.dwFlags = record.dwFlags;
    config.dwCommonButtons = record.dwCommonButtons;
    config.pszWindowTitle = textOrNull(Content.Title);
    config.pszMainInstruction = textOrNull(Content.Instruction);
    config.pszContent = textOrNull(Content.Content);
    config.pszVerificationText = textOrNull(Content.VerificationText);
    config.pszExpandedInformation = textOrNull(Content.ExpandedText);
    config.pszExpandedControlText = textOrNull(Content.ExpandControlText);
    config.pszCollapsedControlText = textOrNull(Content.CollapsControlText);
    config.pszFooter = textOrNull(Content.Footer);

    const std::vector<TASKDIALOG_BUTTON> buttons = systemButtons(Content.Buttons);
    const std::vector<TASKDIALOG_BUTTON> radioButtons = systemButtons(Content.RadioButtons);
    config.cButtons = UINT(buttons.size());
    config.pButtons = buttons.empty() ? nullptr : buttons.data();
    config.nDefaultButton = record.nDefaultButton;
    config.cRadioButtons = UINT(radioButtons.size());
    config.pRadioButtons = radioButtons.empty() ? nullptr : radioButtons.data();
    config.nDefaultRadioButton = record.nDefaultRadioButton;

    // Numeric icon identifiers are resource names; with TDF_USE_HICON_MAIN the main icon is a handle.
    const TIconHandle mainIcon(Content.MainIcon);
    if (record.dwFlags & TDF_USE_HICON_MAIN)
        config.hMainIcon = mainIcon.Handle();
    else
        config.pszMainIcon = MAKEINTRESOURCEW(record.pszMainIcon);
    config.pszFooterIcon = MAKEINTRESOURCEW(record.pszFooterIcon);

    config.pfCallback = forwardNotification;
    config.lpCallbackData = reinterpret_cast<LONG_PTR>(&Callback);
    config.cxWidth = record.cxWidth;
    return EntryPoint(&config, Button, RadioButton, VerificationChecked);
}

int Win32OsMajorVersion()
{
    // GetVersionEx is capped by the program's manifest; the kernel's own answer is not.
    using RtlGetVersionProc = LONG(WINAPI *)(OSVERSIONINFOW *);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll"))
        if (auto rtlGetVersion =
                reinterpret_cast<RtlGetVersionProc>(reinterpret_cast<void *>(GetProcAddress(ntdll, "RtlGetVersion"))))
            if (rtlGetVersion(&info) == 0)
                return int(info.dwMajorVersion);
    return 0;
}

bool Win32HasModuleExport(const wchar_t *Module, const char *Export, bool Load)
{
    HMODULE module = Load ? LoadLibraryW(Module) : GetModuleHandleW(Module);
    return module && GetProcAddress(module, Export);
}

std::optional<std::uint32_t> Win32FileVersionMS(const wchar_t *FileName)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(FileName, &handle);
    if (size == 0)
        return std::nullopt;
    std::vector<std::uint8_t> buffer(size);
    if (!GetFileVersionInfoW(FileName, handle, size, buffer.data()))
        return std::nullopt;
    VS_FIXEDFILEINFO *info = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void **>(&info), &length) || !info)
        return std::nullopt;
    return info->dwFileVersionMS;
}

void Win32ShellOpen(HWND OwnerWindow, const wchar_t *Target)
{
    ShellExecuteW(OwnerWindow, L"open", Target, nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32StartProgram(HWND OwnerWindow, const wchar_t *FileName, const wchar_t *Parameters)
{
    // The parameter text is one argument of the program, whatever spaces or quotes it holds.
    const std::wstring argument = QuoteCommandLineArgument(std::wstring(Parameters ? Parameters : L""));
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = 0;
    info.hwnd = OwnerWindow;
    info.lpVerb = L"open";
    info.lpFile = FileName;
    info.lpParameters = argument.c_str();
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&info);
}

} // namespace Qor
