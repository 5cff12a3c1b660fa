#pragma once

// Keeps a modal window on screen when it is minimised on Wayland. There a client is never told
// that its window was minimised nor that it came back, and the compositor may offer no way back
// at all (no task bar): the dialog would be gone while its owner stays blocked. A window
// decoration drawn by Qt offers minimise whatever the window's flags say. So once a minimise
// request has gone out, the window is unmapped and mapped again as a new toplevel, which the
// compositor shows and activates. Elsewhere the window system brings a minimised window back and
// nothing is done.

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace Qor {

class TMinimizeGuard : public QObject {
public:
    explicit TMinimizeGuard(QWidget &Window);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget &FWindow;
    QPointer<QWindow> FWatched;
    bool FRemapPending = false;

    void Watch();
    void StateRequested(Qt::WindowState State);
    void Remap();
};

} // namespace Qor
