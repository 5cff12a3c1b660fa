#include "taskdialog/qt/pushbuttonroles.h"

#include "taskdialog/qt/modalresult.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVariant>

namespace Qor {

namespace {

constexpr char cancelProperty[] = "qorCancel";
constexpr char modalResultProperty[] = "qorModalResult";
constexpr char wiredProperty[] = "qorModalResultWired";

// Ends Form with its modal result once control is back in the event loop that handled the click
// (LoopLevel). A modal loop opened by a click handler (a message box, another run) runs deeper:
// while it lasts the end waits, so that the form does not end under the handler.
void endAfterClick(const QPointer<QDialog> &form, int loopLevel)
{
    if (!form)
        return;
    if (QThread::currentThread()->loopLevel() > loopLevel) {
        QTimer::singleShot(10, form, [form, loopLevel] { endAfterClick(form, loopLevel); });
        return;
    }
    EndFormWithModalResult(form);
}

// A click hands the button's modal result to its form at once; the form ends once the click has
// been handled completely, after the form's own click handlers (connected later) have run.
void handOverModalResult(QPushButton *button)
{
    QDialog *form = ModalResultForm(button);
    if (!form)
        return;
    form->setResult(PushButtonModalResult(button));
    const int loopLevel = QThread::currentThread()->loopLevel();
    QMetaObject::invokeMethod(
        form, [form = QPointer<QDialog>(form), loopLevel] { endAfterClick(form, loopLevel); }, Qt::QueuedConnection);
}

} // namespace

void SetPushButtonDefault(QPushButton *Button, bool Value)
{
    if (Button)
        Button->setDefault(Value);
}

bool IsPushButtonDefault(const QPushButton *Button) { return Button && Button->isDefault(); }

void SetPushButtonCancel(QPushButton *Button, bool Value)
{
    if (Button)
        Button->setProperty(cancelProperty, Value);
}

bool IsPushButtonCancel(const QPushButton *Button) { return Button && Button->property(cancelProperty).toBool(); }

void SetPushButtonModalResult(QPushButton *Button, int Value)
{
    if (!Button)
        return;
    Button->setProperty(modalResultProperty, Value);
    if (!Button->property(wiredProperty).toBool()) {
        Button->setProperty(wiredProperty, true);
        QObject::connect(Button, &QPushButton::clicked, Button, [Button] { handOverModalResult(Button); });
    }
}

int PushButtonModalResult(const QPushButton *Button)
{
    return Button ? Button->property(modalResultProperty).toInt() : 0;
}

QPushButton *FindCancelButton(QWidget *Form)
{
    if (!Form)
        return nullptr;
    for (QPushButton *button : Form->findChildren<QPushButton *>())
        if (IsPushButtonCancel(button))
            return button;
    return nullptr;
}

} // namespace Qor
