#include "taskdialog/form/keypreview.h"

#include <QGuiApplication>
#include <QKeyEvent>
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
            const bool completed = FOnKey(key, keyEvent->modifiers());
            if (!completed || key == 0) {
                keyEvent->accept();
                return true;
            }
            // Only this key skips this window's preview: a dialog that a handler of the key opens
            // keeps its own preview.
            QEvent *const outer = std::exchange(FRedeliveredKey, Event);
            QCoreApplication::sendEvent(widget, keyEvent);
            FRedeliveredKey = outer;
            keyEvent->accept();
            return true;
        }
    }
    return QObject::eventFilter(Watched, Event);
}

} // namespace Qor
