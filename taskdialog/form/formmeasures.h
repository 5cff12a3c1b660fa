#pragma once

// What the dialog form measures on its drawing surface besides its painted texts: the
// instruction (large and bold, wrapped in half the screen's width), the captions of its buttons
// and the expand control.

#include "taskdialog/platform/canvas.h"

#include <QRect>
#include <QSize>
#include <QString>

class TQorMessageForm;

namespace Qor {

class TFramePlacement;

class TFormMeasures {
public:
    // Measures on Form's drawing surface, in Form's reading direction; Placement knows the screen.
    TFormMeasures(TQorMessageForm &Form, const TFramePlacement &Placement) : FForm(Form), FPlacement(Placement) {}

    // dtRtlReading when the form reads right to left, else 0.
    unsigned RtlReadingFlag() const;
    // The drawing surface's font at 11 points, bold: instruction and command-link headings.
    CanvasFont LargeBoldFont() const;
    // Rectangle (0, 0, w, h) of the instruction word-wrapped in half the screen width, "&" shown
    // as itself; an empty instruction measures one line.
    QRect Instruction(const QString &Text) const;
    // Size the instruction label takes to show all of its text: its own wrapped extent in the
    // instruction's wrap width, at least the Measured one.
    QSize InstructionLabelExtent(const QRect &Measured) const;
    // Single-line width of a button caption, "&" marking the accelerator.
    int ButtonCaption(const QString &Caption) const;
    // Width of the icon column before the instruction: none without a main icon (IconId 0).
    int IconColumnWidth(int IconId) const;
    // The expand button with the longer of its two captions, as the button row counts it.
    int ExpandControl(Canvas *ACanvas) const;

private:
    // Width the instruction is wrapped in: half the screen's.
    int InstructionWrapWidth() const;

    TQorMessageForm &FForm;
    const TFramePlacement &FPlacement;
};

} // namespace Qor
