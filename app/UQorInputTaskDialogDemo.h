#pragma once

#include <QWidget>

#include <memory>

class QButtonGroup;
class TQorInputTaskDialog;

namespace Ui {
class TForm1;
}

// The demo's main form: pick an input control, type a preset value, run the input dialog and see
// the value that came back.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Controls of the form (made from the form's description); the radio group's items are
    // RadioGroup1Items, numbered 0..5.
    Ui::TForm1 *ui() const { return FUi.get(); }
    TQorInputTaskDialog *QorInputTaskDialog1 = nullptr;

    // Selected item of the radio group, -1 for none.
    int RadioGroup1ItemIndex() const;
    void SetRadioGroup1ItemIndex(int Index);

    void Button1Click(QObject *Sender);
    void QorInputTaskDialog1DialogInputSetText(QObject *Sender, const QString &Text);
    void QorInputTaskDialog1DialogInputGetText(QObject *Sender, QString &Text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TForm1> FUi;
    QButtonGroup *FRadioGroup1Items = nullptr;
    bool FOuterSizeApplied = false;
};
