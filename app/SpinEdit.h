#pragma once

#include <QSpinBox>

// The demo's spin editor: a spin box whose text may be set to any text, also while it is hidden,
// and keeps that text when it is shown. (QSpinBox rewrites its text from its value on show.)
class TSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;

    // Shows Text in the editor as given, number or not, until the user edits it.
    void SetText(const QString &Text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString FPendingText;
    bool FHasPendingText = false;
};
