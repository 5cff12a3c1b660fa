#include "taskdialog/qt/systemservices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStyle>
#include <QUrl>
#include <QWidget>

namespace Qor {

void TDefaultPlatformServices::ShellOpen(TWindowHandle, const QString &Target)
{
    // The target as the URL it is (never guessed at as a web address), to the desktop's handler
    // of its scheme.
    const QUrl url = LinkTargetUrl(Target);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void TDefaultPlatformServices::ShellStartProgram(TWindowHandle, const QString &FileName, const QString &Parameters)
{
    // The program gets the parameter text as its one argument; no shell sees either.
    QProcess::startDetached(FileName, QStringList{Parameters});
}

namespace {

TPlatformServices &defaultServices()
{
#ifdef _WIN32
    return SystemPlatformServices();
#else
    static TDefaultPlatformServices services;
    return services;
#endif
}

TPlatformServices *currentServices = nullptr;
// Becomes null by itself when the form is deleted, so ApplicationMainForm then falls back to the
// active window.
QPointer<QWidget> mainForm;

} // namespace

TPlatformServices &PlatformServices() { return currentServices ? *currentServices : defaultServices(); }

TPlatformServices *SetPlatformServices(TPlatformServices *Services)
{
    // A null result means the default was in use; passing it back later restores that default.
    TPlatformServices *previous = currentServices;
    currentServices = Services;
    return previous;
}

bool IsVistaOrLater()
{
    return PlatformServices().HasModuleExport(QStringLiteral("kernel32"), QStringLiteral("GetLocaleInfoEx"), false);
}

void StartProgram(TWindowHandle OwnerWindow, const QString &FileName, const QString &Parameters)
{
    PlatformServices().ShellStartProgram(OwnerWindow, FileName, Parameters);
}

QUrl LinkTargetUrl(const QString &Target)
{
    // Tolerant parsing percent-encodes what a URL cannot hold as it is (spaces, say); a target
    // without a scheme, or one whose parts no URL can hold (a space in the host), is none.
    const QUrl url(Target, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return QUrl();
    return url;
}

void OpenLink(TWindowHandle OwnerWindow, const QString &Program, const QString &Target)
{
    if (!LinkTargetUrl(Target).isValid()) {
        qWarning("OpenLink: \"%s\" is no URL; the link opens nothing", qPrintable(Target));
        return;
    }
    if (IsVistaOrLater())
        StartProgram(OwnerWindow, Program, Target);
    else
        PlatformServices().ShellOpen(OwnerWindow, Target);
}

int GetFileVersionNumber(const QString &FileName)
{
    const std::optional<std::uint32_t> version = PlatformServices().FileVersionMS(FileName);
    // Version 6.1 arrives as 6 * 65536 + 1 = 393217; a major number from 32768 on turns the int
    // negative.
    return version ? int(*version) : -1;
}

QIcon SystemIcon(int IconId)
{
    QStyle::StandardPixmap pixmap;
    switch (IconId) {
    case 32513: pixmap = QStyle::SP_MessageBoxCritical; break;
    case 32514: pixmap = QStyle::SP_MessageBoxQuestion; break;
    case 32515: pixmap = QStyle::SP_MessageBoxWarning; break;
    case 32516: pixmap = QStyle::SP_MessageBoxInformation; break;
    case 32517: return QApplication::windowIcon();
    default: return QIcon();
    }
    return QApplication::style()->standardIcon(pixmap);
}

QFont MessageBoxFont() { return QApplication::font("QMessageBox"); }

QWidget *ApplicationMainForm() { return mainForm ? mainForm.data() : QApplication::activeWindow(); }

void SetApplicationMainForm(QWidget *Form) { mainForm = Form; }

} // namespace Qor
