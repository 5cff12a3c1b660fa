#include "taskdialog/form/keypreview.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace Qor {

TKeyPreview::TKeyPreview(QWidget &Window, Handler OnKey) : FWindow(Window), FOnKey(std::move(OnKey)) {}

TKeyPreview::~TKeyPreview() { SetOn(false); }

void TKeyPreview::SetOn(bool Value)
{
    if (Value == FOn)
        return;
    FOn = Value;
    if (!qApp)
        return;
    if (Value)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TKeyPreview::eventFilter(QObject *Watched, QEvent *Event)
{
    // A key press travels from the focused control up through its parents; the preview sees it
    // once, at its first receiver, then delivers it on (unless swallowed) while the preview is off
    // for that delivery.
    if (FOn && Event != FRedeliveredKey && Event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(Watched);
        if (widget && widget->window() == &FWindow) {
            auto *keyEvent = static_cast<QKeyEvent *>(Event);
            int key = keyEvent->key();
            // The handler, and the key's delivery, may free the window and this preview with it
            // (a command link whose handler closes the program's window): both are watched.
            const QPointer<TKeyPreview> alive(this);
            const QPointer<QWidget> receiver(widget);
            const bool completed = FOnKey(key, keyEvent->modifiers());
            keyEvent->accept();
            if (!completed || key == 0 || !alive || !receiver)
                return true;
            // Only this key skips this window's preview: a dialog that a handler of the key opens
            // keeps its own preview.
            QEvent *const outer = std::exchange(FRedeliveredKey, Event);
            QCoreApplication::sendEvent(receiver.data(), keyEvent);
            if (alive)
                FRedeliveredKey = outer;
            keyEvent->accept();
            return true;
        }
    }
    return QObject::eventFilter(Watched, Event);
}

} // namespace Qor
