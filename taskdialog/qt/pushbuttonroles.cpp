#include "pushbuttonroles.h"

#include <QDialog>
#include <QPushButton>
#include <QVariant>

namespace {

constexpr char cancelProperty[] = "qorCancel";
constexpr char modalResultProperty[] = "qorModalResult";
constexpr char wiredProperty[] = "qorModalResultWired";

// Sets the modal result of the form a control sits on: a non-zero result ends the form's modal
// loop with it, 0 keeps the form open.
void setFormModalResult(QWidget *control, int result)
{
    auto *dialog = qobject_cast<QDialog *>(control ? control->window() : nullptr);
    if (!dialog)
        return;
    dialog->setResult(result);
    if (result != 0)
        dialog->done(result);
}

} // namespace

void SetPushButtonDefault(QPushButton *Button, bool Value)
{
    if (Button)
        Button->setDefault(Value);
}

bool IsPushButtonDefault(const QPushButton *Button)
{
    return Button && Button->isDefault();
}

void SetPushButtonCancel(QPushButton *Button, bool Value)
{
    if (Button)
        Button->setProperty(cancelProperty, Value);
}

bool IsPushButtonCancel(const QPushButton *Button)
{
    return Button && Button->property(cancelProperty).toBool();
}

void SetPushButtonModalResult(QPushButton *Button, int Value)
{
    if (!Button)
        return;
    Button->setProperty(modalResultProperty, Value);
    if (!Button->property(wiredProperty).toBool()) {
        Button->setProperty(wiredProperty, true);
        QObject::connect(Button, &QPushButton::clicked, Button,
                         [Button] { setFormModalResult(Button, PushButtonModalResult(Button)); });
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
