#pragma once

#include <QSpinBox>

// The demo's spin editor: a spin box whose text may be set to any text, also while it is hidden.
// It keeps showing that text (when it is shown, when it loses the focus, on Enter) until the user
// edits it or steps the value; a plain spin box would rewrite it from its value at each of these.
class TSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget *parent = nullptr);

    // Shows Text in the editor as given, number or not; a number also becomes the value.
    void SetText(const QString &Text);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;
    void stepBy(int steps) override;

private:
    // The given text is still the one shown (for the value it was given at).
    bool ShowsGivenText(const QString &text) const;
    bool ShowsGivenValue(int value) const;

    QString FGivenText;
    int FGivenValue = 0;
    bool FHasGivenText = false;
};
