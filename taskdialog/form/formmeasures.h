#pragma once

// What the dialog form measures on its drawing surface besides its painted texts: the
// instruction (large and bold, wrapped in half the screen's width), the captions of its buttons
// and the expand control.

#include "taskdialog/platform/canvas.h"

#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;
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
    // The instruction as far as it is shown: Text, or its first lines elided when it would take
    // more than a third of the tallest client (see TCaptionBound).
    QString BoundedInstruction(const QString &Text) const;
    // Gives Label (in the instruction's font) Text, bounded so; the whole text stays reachable.
    void ShowInstruction(QLabel *Label, const QString &Text) const;
    // Size the instruction label takes to show all of its text: its own wrapped extent in the
    // instruction's wrap width, at least the Measured one.
    QSize InstructionLabelExtent(const QRect &Measured) const;
    // Single-line width of a button caption, "&" marking the accelerator.
    int ButtonCaption(const QString &Caption) const;
    // Width of the icon column before the instruction: none without a main icon (IconId 0).
    int IconColumnWidth(int IconId) const;
    // The expand button with the longer of its two captions, as the button row counts it.
    int ExpandControl(Canvas *ACanvas) const;
    // Width a push button needs to show Caption ("&" marking the accelerator) in its own font:
    // the caption and 8 pixels on either side, as the button widths are measured.
    static int PushButtonCaption(const QWidget *Button, const QString &Caption);
    // Height of a radio button or the check box: one line of the instruction, and at least what
    // the style needs for the control's indicator and caption.
    int OneLineControlHeight(const QWidget *Control) const;
    // Width of the check box on the band, Text with room for the indicator: what the button row
    // counts for it (the box is SpacingY narrower), never less than the style needs for the box.
    int VerificationRow(Canvas *ACanvas, const QWidget *Box, const QString &Text) const;
    // Right edge, with the margin, that a radio button at Left needs for its caption Text.
    int RadioButtonRoom(Canvas *ACanvas, const QWidget *Radio, int Left, const QString &Text) const;
    // A command link's caption: heading and description lines with their spacing, in the
    // heading and description fonts.
    QSize CommandLinkText(const QString &Caption) const;
    // Client width that command links at Left as wide as Widest need; NoArrow: without glyph.
    int CommandLinkRoom(int Widest, bool NoArrow, int Left) const;
    // Keeps the process's measured common-button widths while dialogs measure them in Font; a
    // dialog in another font measures them anew.
    static void KeepButtonWidthsFor(const CanvasFont &Font);

private:
    // Width the instruction is wrapped in: half the screen's.
    int InstructionWrapWidth() const;
    // Height the instruction may take: a third of the tallest client, whatever the frame.
    int InstructionMaxHeight() const;

    TQorMessageForm &FForm;
    const TFramePlacement &FPlacement;
};

} // namespace Qor
