#pragma once

// The system's real task dialog and the system services the component needs, on Windows. Free
// of Qt: the component's Windows host and the Windows host program for tests both build on it.

#include "taskdialog/native/nativehostwire.h"

// windows.h first: commctrl.h builds on it.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <optional>

namespace Qor {

// Receives the dialog's notifications; its answer (S_OK or S_FALSE) goes back to the dialog.
class TWin32DialogCallback {
public:
    virtual ~TWin32DialogCallback() = default;
    virtual HRESULT Notify(HWND Window, UINT Notification, WPARAM WParam, LPARAM LParam) = 0;
};

using TTaskDialogIndirectProc = HRESULT(WINAPI *)(const TASKDIALOGCONFIG *, int *, int *, BOOL *);

// Turns Content into the system's TASKDIALOGCONFIG and button arrays, runs the dialog through
// EntryPoint (the library's TaskDialogIndirect), hands every notification to Callback and writes
// the three result cells. Returns the call's status.
HRESULT RunWin32TaskDialog(TTaskDialogIndirectProc EntryPoint, const TNativeRunContent &Content,
                           TWin32DialogCallback &Callback, int *Button, int *RadioButton, BOOL *VerificationChecked);

// The system services of the component on Windows.
int Win32OsMajorVersion();
// Whether Module has the export Export; Load false looks only at an already loaded module.
bool Win32HasModuleExport(const wchar_t *Module, const char *Export, bool Load);
// dwFileVersionMS of FileName's fixed version information; none when unreadable.
std::optional<std::uint32_t> Win32FileVersionMS(const wchar_t *FileName);
// "open" on Target with its default handler.
void Win32ShellOpen(HWND OwnerWindow, const wchar_t *Target);
// Starts FileName with Parameters through the shell's extended execute.
void Win32StartProgram(HWND OwnerWindow, const wchar_t *FileName, const wchar_t *Parameters);

} // namespace Qor
