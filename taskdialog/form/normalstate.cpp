#include "taskdialog/form/normalstate.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Qor {

namespace {

constexpr Qt::WindowStates LargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

TNormalState::TNormalState(QWidget &Window)
    : QObject(&Window)
    , FWindow(Window)
    , FConfiguredSizeBinds(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
{
    FWindow.installEventFilter(this);
    Watch();
}

void TNormalState::Watch()
{
    QWindow *handle = FWindow.windowHandle();
    if (!handle || handle == FWatched)
        return;
    FWatched = handle;
    // Emitted as the request goes out, before the window system answers it.
    connect(handle, &QWindow::windowStateChanged, this, &TNormalState::StateRequested);
}

void TNormalState::StateRequested(Qt::WindowState State)
{
    if (!(LargeStates & State))
        return;
    if (!FFixedSize.isEmpty()) {
        // The window system has applied the state while the widget already held it (the widget
        // then hears nothing of it).
        AskNormal();
        return;
    }
    if (FWindow.minimumSize() != FWindow.maximumSize())
        return; // a resizable window may be maximised
    if (FConfiguredSizeBinds) {
        FFixedSize = FWindow.maximumSize();
        FWindow.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        AskNormal();
    }
}

void TNormalState::AskNormal()
{
    // Once for any number of requests before it runs.
    if (FAskPending)
        return;
    FAskPending = true;
    QTimer::singleShot(0, this, [this] {
        FAskPending = false;
        if (!FFixedSize.isEmpty()) {
            // Through the window, not the widget: the widget would report the normal state at
            // once, before the compositor has left the maximised one. A request the compositor
            // has not answered yet is not sent again: the answer comes here once more.
            if (FWatched)
                FWatched->setWindowStates(FWatched->windowStates() & ~LargeStates);
            return;
        }
        // The widget holds the state a request through it set; its window holds the one a
        // request to the window set, which the window system may never take back.
        if (FWindow.windowState() & LargeStates)
            FWindow.setWindowState(FWindow.windowState() & ~LargeStates);
        if (FWatched && (FWatched->windowStates() & LargeStates))
            FWatched->setWindowStates(FWatched->windowStates() & ~LargeStates);
    });
}

bool TNormalState::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != &FWindow)
        return false;
    switch (Event->type()) {
    case QEvent::WinIdChange:
    case QEvent::Show: Watch(); break;
    case QEvent::WindowStateChange:
        // The window system has applied a state (or the widget has asked for one before its window
        // was watched).
        Watch();
        if (FFixedSize.isEmpty() && (FWindow.windowState() & LargeStates))
            StateRequested(Qt::WindowMaximized);
        if (FFixedSize.isEmpty())
            break;
        if (FWindow.windowState() & LargeStates) {
            AskNormal();
        } else {
            const QSize fixed = FFixedSize;
            FFixedSize = QSize();
            FWindow.setFixedSize(fixed);
        }
        break;
    default: break;
    }
    return false;
}

} // namespace Qor
