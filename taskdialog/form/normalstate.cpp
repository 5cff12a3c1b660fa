#include "taskdialog/form/normalstate.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Qor {

namespace {

constexpr Qt::WindowStates LargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

TNormalState::TNormalState(QWidget &Window) : QObject(&Window), FWindow(Window)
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
    FFixedSize = FWindow.maximumSize();
    FWindow.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TNormalState::AskNormal()
{
    // Through the window, not the widget: the widget would report the normal state at once,
    // before the window system has left the maximised one. A request the window system has not
    // answered yet is not sent again: the answer comes here once more.
    QTimer::singleShot(0, this, [this] {
        if (FWatched)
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
