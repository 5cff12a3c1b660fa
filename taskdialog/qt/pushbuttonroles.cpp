#include "pushbuttonroles.h"

#include "modalresult.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QVariant>

namespace {

constexpr char cancelProperty[] = "qorCancel";
constexpr char modalResultProperty[] = "qorModalResult";
constexpr char wiredProperty[] = "qorModalResultWired";

// Ends its form when it is freed. A deferred delete runs only once control is back in the event
// loop that asked for it, never in a loop a click handler opens (a message box, say): so the form
// ends after the handlers of the click have returned, however they wait for the user.
class FormEnder : public QObject {
public:
    explicit FormEnder(QDialog *form) : m_form(form) {}
    ~FormEnder() override { EndFormWithModalResult(m_form); }

private:
    QPointer<QDialog> m_form;
};

// A click hands the button's modal result to its form at once; the form ends once the click has
// been handled completely, after the form's own click handlers (connected later) have run.
void handOverModalResult(QPushButton *button)
{
    QDialog *form = ModalResultForm(button);
    if (!form)
        return;
    form->setResult(PushButtonModalResult(button));
    (new FormEnder(form))->deleteLater();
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
