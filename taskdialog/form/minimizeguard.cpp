#include "taskdialog/form/minimizeguard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Qor {

namespace {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

} // namespace

TMinimizeGuard::TMinimizeGuard(QWidget &Window) : QObject(&Window), FWindow(Window)
{
    if (!OnWayland())
        return;
    FWindow.installEventFilter(this);
    Watch();
}

void TMinimizeGuard::Watch()
{
    QWindow *handle = FWindow.windowHandle();
    if (!handle || handle == FWatched)
        return;
    FWatched = handle;
    // Emitted as the request goes out; the compositor never answers it.
    connect(handle, &QWindow::windowStateChanged, this, &TMinimizeGuard::StateRequested);
}

void TMinimizeGuard::StateRequested(Qt::WindowState State)
{
    if (State != Qt::WindowMinimized || FRemapPending || !FWindow.isModal())
        return;
    // Not from inside the request: a decoration that asked is still at work on the old surface.
    FRemapPending = true;
    QTimer::singleShot(0, this, &TMinimizeGuard::Remap);
}

void TMinimizeGuard::Remap()
{
    FRemapPending = false;
    if (!FWindow.isVisible())
        return;
    // The control the user was at keeps the keyboard, not the one a dialog starts with.
    const QPointer<QWidget> focused = FWindow.focusWidget();
    // QWidget's own visibility, not the dialog's: hiding a dialog ends its modal run.
    FWindow.QWidget::setVisible(false);
    FWindow.setWindowState(FWindow.windowState() & ~Qt::WindowMinimized);
    FWindow.QWidget::setVisible(true);
    if (focused && focused->window() == &FWindow)
        focused->setFocus(Qt::ActiveWindowFocusReason);
}

bool TMinimizeGuard::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == &FWindow && (Event->type() == QEvent::WinIdChange || Event->type() == QEvent::Show))
        Watch();
    return false;
}

} // namespace Qor
