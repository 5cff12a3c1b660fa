#pragma once

// The keyboard's place in the dialog: a frame in the dialog's focus colour around the control
// that took the focus from the keyboard. The styles' own marks (a tinted outline, a caret, the
// default button's outline that the focus does not change) keep too little contrast against what
// is behind them on many faces; the frame keeps 3:1 against the face and the band. The command
// links and the expand button draw their own frames, the painted texts frame their links.

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace Qor {

class TFocusMark : public QWidget {
public:
    // A mark over Form's controls, drawn in Color. It lies beside the marked control, in its
    // parent: a row of a scroll area scrolls with its mark.
    TFocusMark(QWidget *Form, const QColor &Color);

    // Width of the frame, drawn outside the control's edges.
    static constexpr int FrameWidth = 2;

protected:
    void paintEvent(QPaintEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // Marks the form's control that holds Focused when the focus came from the keyboard.
    void FocusMoved(QWidget *Focused);
    // Lies around the marked control, or hides when there is none to show.
    void Follow();

    QWidget *const FForm;
    QColor FColor;
    QPointer<QWidget> FMarked;
};

} // namespace Qor
