#pragma once

#include <QHash>
#include <QRect>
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
    void changeEvent(QEvent *event) override;

private:
    // The component's texts that are shown to the user, in the current language.
    void TranslateComponentTexts();
    // Widens the controls whose captions need more than their designed width.
    void FitCaptions();
    void FitRadioGroup();
    void FitColumn();
    // The designed outer size (or more for wider captions) once the window frame is known.
    void ApplyOuterSize();
    // The designed position, or onto the screen when the frame would stick out of it.
    void PlaceOnScreen();
    // Makes the outer size and the position good once the window manager has framed the window.
    void WatchForTheFrame();
    QMargins FrameMargins() const;

    std::unique_ptr<Ui::TForm1> FUi;
    QButtonGroup *FRadioGroup1Items = nullptr;
    bool FOuterSizeApplied = false;
    QHash<QWidget *, QRect> FDesignedGeometry; // of the controls FitCaptions may widen or move
    int FFittedClientWidth = 0;                // the client width the fitted controls need
};

// Where a window frame goes on a screen: where Frame stands when all of it lies within Available,
// else moved onto it as little as needed (to Available's top left edge when it is larger).
QPoint FramePositionOnScreen(const QRect &Frame, const QRect &Available);
