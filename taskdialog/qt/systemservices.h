#pragma once

#include "qorinputtaskdialog_export.h"

// The few operating-system services the component needs beyond drawing, over a replaceable
// interface. The default answers like a system without the native task dialog: major version 0,
// no "kernel32" module, no file version information; links open through QDesktopServices and
// programs start through QProcess::startDetached (never through a shell).

#include "taskdialog/qortaskdialog.h"

#include <QFont>
#include <QIcon>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <cstdint>
#include <optional>

class QWidget;

namespace Qor {

class QORINPUTTASKDIALOG_EXPORT TPlatformServices {
public:
    virtual ~TPlatformServices() = default;

    // Major version number of the operating system.
    virtual int OsMajorVersion() = 0;
    // Whether module Module has the export Export. Load false: only an already loaded module
    // counts; Load true: the module may be loaded for the look-up.
    virtual bool HasModuleExport(const QString &Module, const QString &Export, bool Load) = 0;
    // The most significant 32 bits of a file's version (major << 16 | minor), or none when the
    // file has no readable version information.
    virtual std::optional<std::uint32_t> FileVersionMS(const QString &FileName) = 0;
    // Opens Target with its default handler ("open").
    virtual void ShellOpen(TWindowHandle OwnerWindow, const QString &Target) = 0;
    // Starts the program FileName with one command-line argument Parameters.
    virtual void ShellStartProgram(TWindowHandle OwnerWindow, const QString &FileName, const QString &Parameters) = 0;
};

// The services where the system has none of its own (all but Windows; see the top of this file).
class QORINPUTTASKDIALOG_EXPORT TDefaultPlatformServices : public TPlatformServices {
public:
    int OsMajorVersion() override { return 0; }
    bool HasModuleExport(const QString &, const QString &, bool) override { return false; }
    std::optional<std::uint32_t> FileVersionMS(const QString &) override { return std::nullopt; }
    void ShellOpen(TWindowHandle OwnerWindow, const QString &Target) override;
    void ShellStartProgram(TWindowHandle OwnerWindow, const QString &FileName, const QString &Parameters) override;
};

#ifdef _WIN32
// The Windows services (native/win32/win32nativehost.cpp): the default services of a Windows build.
QORINPUTTASKDIALOG_EXPORT TPlatformServices &SystemPlatformServices();
#endif

// The services in use. SetPlatformServices replaces them (not owned; null restores the default)
// and returns the previous ones.
QORINPUTTASKDIALOG_EXPORT TPlatformServices &PlatformServices();
QORINPUTTASKDIALOG_EXPORT TPlatformServices *SetPlatformServices(TPlatformServices *Services);

// True on the system generation that has the native task dialog: "kernel32" is loaded and has
// the export "GetLocaleInfoEx". Asked anew on every call.
QORINPUTTASKDIALOG_EXPORT bool IsVistaOrLater();
// Starts FileName with Parameters as its argument; the result is not looked at.
QORINPUTTASKDIALOG_EXPORT void StartProgram(TWindowHandle OwnerWindow, const QString &FileName,
                                            const QString &Parameters);
// Opens a clicked link: on the newer generation starts Program with Target as its argument, else
// hands Target to the default handler ("open"). A Target that cannot be a URL (LinkTargetUrl)
// opens nothing and is told once through qWarning. The result is not looked at.
QORINPUTTASKDIALOG_EXPORT void OpenLink(TWindowHandle OwnerWindow, const QString &Program, const QString &Target);
// Target as the URL it names, parsed as given with what must be percent-encoded; an invalid URL
// when it has no scheme or cannot be a URL at all.
QORINPUTTASKDIALOG_EXPORT QUrl LinkTargetUrl(const QString &Target);
// Major version in bits 16-31 and minor in bits 0-15 of FileName's version; -1 when unreadable.
QORINPUTTASKDIALOG_EXPORT int GetFileVersionNumber(const QString &FileName);

// The picture of a system icon id (32513 hand, 32514 question, 32515 exclamation, 32516 asterisk,
// 32517 logo = the application's icon); a null icon for 0 and unknown ids.
QORINPUTTASKDIALOG_EXPORT QIcon SystemIcon(int IconId);
// The font the system uses for message boxes.
QORINPUTTASKDIALOG_EXPORT QFont MessageBoxFont();
// The edge metric the layout uses (a sunken edge's thickness).
constexpr int SystemEdgeHeight = 2;

// The application's main form (the window a dpOwnerFormCenter dialog opens next to). Registered by
// the program; when none is registered, the active window.
QORINPUTTASKDIALOG_EXPORT QWidget *ApplicationMainForm();
QORINPUTTASKDIALOG_EXPORT void SetApplicationMainForm(QWidget *Form);

} // namespace Qor
