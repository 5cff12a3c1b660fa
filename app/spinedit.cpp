#include "spinedit.h"

#include <QLineEdit>

TSpinEdit::TSpinEdit(QWidget *parent) : QSpinBox(parent)
{
    // Typing, stepping or a new value replaces the given text for good. A typed text that is no
    // number yet (empty, a lone sign) is kept as it is shown, as a given text is: Qt would put
    // the last value's text back on Enter or when the focus leaves, and the dialog would read
    // that stale number instead of what the user left.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &Text) {
        FHasGivenText = false;
        QString candidate = Text;
        int pos = 0;
        if (QSpinBox::validate(candidate, pos) == QValidator::Acceptable)
            return;
        FGivenText = Text;
        FGivenValue = value();
        FHasGivenText = true;
    });
    connect(this, &QSpinBox::valueChanged, this, [this] { FHasGivenText = false; });
}

void TSpinEdit::SetText(const QString &Text)
{
    FHasGivenText = false;
    QString candidate = Text;
    int pos = 0;
    if (QSpinBox::validate(candidate, pos) == QValidator::Acceptable)
        setValue(QSpinBox::valueFromText(Text));
    FGivenText = Text;
    FGivenValue = value();
    FHasGivenText = true;
    lineEdit()->setText(Text);
}

bool TSpinEdit::ShowsGivenText(const QString &text) const { return FHasGivenText && text == FGivenText; }

bool TSpinEdit::ShowsGivenValue(int value) const { return FHasGivenText && value == FGivenValue; }

QValidator::State TSpinEdit::validate(QString &input, int &pos) const
{
    if (ShowsGivenText(input))
        return QValidator::Acceptable;
    return QSpinBox::validate(input, pos);
}

int TSpinEdit::valueFromText(const QString &text) const
{
    // The given text stands for the value it was given at (its own number when it is one).
    if (ShowsGivenText(text))
        return FGivenValue;
    return QSpinBox::valueFromText(text);
}

QString TSpinEdit::textFromValue(int value) const
{
    if (ShowsGivenValue(value))
        return FGivenText;
    return QSpinBox::textFromValue(value);
}

void TSpinEdit::stepBy(int steps)
{
    FHasGivenText = false;
    QSpinBox::stepBy(steps);
}
