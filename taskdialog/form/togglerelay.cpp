#include "taskdialog/form/togglerelay.h"

#include <QAbstractButton>

#include <utility>

namespace Qor {

TToggleRelay::TToggleRelay(QObject *Parent, Handler OnChange) : QObject(Parent), FOnChange(std::move(OnChange)) {}

void TToggleRelay::Watch(QAbstractButton *Button, bool CheckedOnly)
{
    connect(Button, &QAbstractButton::toggled, this, [this, Button, CheckedOnly](bool Checked) {
        if (CheckedOnly && !Checked)
            return;
        FPending = Button;
        // A change made in code with no Flush after it still reaches the handler.
        QMetaObject::invokeMethod(this, &TToggleRelay::Flush, Qt::QueuedConnection);
    });
    connect(Button, &QAbstractButton::clicked, this, &TToggleRelay::Flush);
}

void TToggleRelay::Flush()
{
    QAbstractButton *button = std::exchange(FPending, nullptr).data();
    if (button && FOnChange) {
        const Handler onChange = FOnChange; // the handler may free this relay
        onChange(button);
    }
}

} // namespace Qor
