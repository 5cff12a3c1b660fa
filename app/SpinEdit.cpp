#include "SpinEdit.h"

#include <QLineEdit>

void TSpinEdit::SetText(const QString &Text)
{
    lineEdit()->setText(Text);
    // A hidden spin box replaces its text on show; keep it for then.
    FHasPendingText = !isVisible();
    FPendingText = Text;
}

void TSpinEdit::showEvent(QShowEvent *event)
{
    QSpinBox::showEvent(event);
    if (FHasPendingText) {
        lineEdit()->setText(FPendingText);
        FHasPendingText = false;
    }
}
