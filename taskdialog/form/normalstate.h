#pragma once

// Keeps a fixed-size window in its normal state. A maximise or full-screen request, from the
// program or from a window decoration, is undone, and the fixed size comes back afterwards.
//
// On Wayland the request reaches the compositor before any event of the window, and the
// compositor then requires the surface to take the size it configured: a window that stays at its
// fixed size is a protocol error that ends the program. So from the moment the window's state
// turns maximised its maximum size is lifted, the configured size is taken, the normal state is
// asked for once the window is in the maximised one, and the fixed size is set again when the
// window is back to normal.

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
    // The fixed size to restore, while a maximised state is being undone.
    QSize FFixedSize;

    void Watch();
    void StateRequested(Qt::WindowState State);
    void AskNormal();
};

} // namespace Qor
