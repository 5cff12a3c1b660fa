#pragma once

// Keeps a fixed-size window in its normal state. A maximise or full-screen request, from the
// program or from a window decoration, is undone, however often it comes and whether or not the
// window system ever answers it.
//
// Most window systems leave a fixed-size window at its size and may never apply the state (an X11
// window manager refuses to maximise a window whose size hints forbid it): the state is taken back
// at once, from the widget and from its window, whichever holds it.
//
// On Wayland the request reaches the compositor before any event of the window, and the
// compositor then requires the surface to take the size it configured: a window that stays at its
// fixed size is a protocol error that ends the program. So there, from the moment the window's
// state turns maximised, its maximum size is lifted, the configured size is taken, the normal
// state is asked for once the window is in the maximised one, and the fixed size is set again when
// the window is back to normal.

#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;
class QWindow;

namespace Qor {

class TNormalState : public QObject {
public:
    explicit TNormalState(QWidget &Window);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget &FWindow;
    QPointer<QWindow> FWatched;
    // The fixed size to restore, while a maximised state is being undone on Wayland.
    QSize FFixedSize;
    const bool FConfiguredSizeBinds;
    bool FAskPending = false;

    void Watch();
    void StateRequested(Qt::WindowState State);
    void AskNormal();
};

} // namespace Qor
