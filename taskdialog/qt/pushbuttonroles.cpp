#include "pushbuttonroles.h"

#include "modalresult.h"

#include <QDialog>
#include <QPushButton>
#include <QVariant>

namespace {

constexpr char cancelProperty[] = "qorCancel";
constexpr char modalResultProperty[] = "qorModalResult";
constexpr char wiredProperty[] = "qorModalResultWired";

// A click hands the button's modal result to its form; a non-zero result ends the form. Handlers
// that must run before the form ends (the form's click handler) are connected before this one.
void handOverModalResult(QPushButton *button)
{
    SetFormModalResult(button, PushButtonModalResult(button));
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
                         [Button] { handOverModalResult(Button); });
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
