#include "taskdialog/form/formmeasures.h"
#include "taskdialog/form/captionbound.h"

#include "taskdialog/form/frameplacement.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/qpaintercanvas.h"
#include "taskdialog/taskdialogbutton.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <optional>

namespace Qor {

unsigned TFormMeasures::RtlReadingFlag() const
{
    return FForm.layoutDirection() == Qt::RightToLeft ? dtRtlReading : 0u;
}

CanvasFont TFormMeasures::LargeBoldFont() const
{
    CanvasFont font = FForm.DrawingCanvas()->font();
    font.size = 11;
    font.style |= fsBold;
    return font;
}

QRect TFormMeasures::Instruction(const QString &Text) const
{
    Canvas *canvas = FForm.DrawingCanvas();
    const CanvasFont saved = canvas->font();
    canvas->setFont(LargeBoldFont());
    QRect rect = rectLTRB(0, 0, InstructionWrapWidth(), 0);
    // "&" is shown as itself, so it is measured as itself.
    canvas->drawText(Text, rect, dtCalcRect | dtWordBreak | dtExpandTabs | dtNoPrefix | RtlReadingFlag());
    canvas->setFont(saved);
    return rectLTRB(0, 0, rectRight(rect), rectBottom(rect));
}

QString TFormMeasures::BoundedInstruction(const QString &Text) const
{
    return TCaptionBound::ElidedLines(QPainterCanvas::toQFont(LargeBoldFont()), Text, InstructionWrapWidth(),
                                      InstructionMaxHeight());
}

void TFormMeasures::ShowInstruction(QLabel *Label, const QString &Text) const
{
    TCaptionBound::BoundLabel(Label, Text, InstructionWrapWidth(), InstructionMaxHeight());
}

int TFormMeasures::InstructionMaxHeight() const { return FPlacement.FramelessMaxClientHeight() / 3; }

int TFormMeasures::InstructionWrapWidth() const { return FPlacement.ScreenSize().width() / 2; }

QSize TFormMeasures::InstructionLabelExtent(const QRect &Measured) const
{
    // The label draws the text itself (shaped, in its own font) and wraps it at its width; its
    // wrapped extent in the same width as the measure is what it needs to show all of it.
    const QString text = FForm.InstructionLabel->text();
    if (text.isEmpty())
        return Measured.size();
    QLabel *label = FForm.InstructionLabel;
    const QRect drawn = label->fontMetrics().boundingRect(QRect(0, 0, InstructionWrapWidth(), QWIDGETSIZE_MAX),
                                                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    // The widest line's advance is rounded to whole pixels: wrapped again at that width it may no
    // longer fit and break once more. A pixel or two more keeps the lines as measured; beyond
    // that the label takes the height its own wrapping needs.
    const int width = qMax(Measured.width(), drawn.width());
    int shownWidth = width;
    while (shownWidth < width + 2 && label->heightForWidth(shownWidth) > drawn.height())
        ++shownWidth;
    if (label->heightForWidth(shownWidth) > drawn.height())
        shownWidth = width;
    return QSize(shownWidth, std::max({Measured.height(), drawn.height(), label->heightForWidth(shownWidth)}));
}

int TFormMeasures::ButtonCaption(const QString &Caption) const
{
    QRect rect = rectLTRB(0, 0, 0, 0);
    FForm.DrawingCanvas()->drawText(Caption, rect, dtCalcRect | dtSingleLine | RtlReadingFlag());
    return rect.width();
}

int TFormMeasures::IconColumnWidth(int IconId) const { return IconId != 0 ? FForm.SpacingX + 32 : 0; }

int TFormMeasures::ExpandControl(Canvas *ACanvas) const
{
    int collapseWidth = 0, expandWidth = 0, h = 0;
    FForm.MeasurePlainText(ACanvas, FForm.DialogComponent->CollapsControlText(), collapseWidth, h);
    FForm.MeasurePlainText(ACanvas, FForm.DialogComponent->ExpandControlText(), expandWidth, h);
    return FForm.ExpandButton->width() + FForm.SpacingX + qMax(collapseWidth, expandWidth) + FForm.SpacingX;
}

int TFormMeasures::PushButtonCaption(const QWidget *Button, const QString &Caption)
{
    return Button->fontMetrics().size(Qt::TextShowMnemonic, Caption).width() + 16;
}

int TFormMeasures::OneLineControlHeight(const QWidget *Control) const
{
    return qMax(Instruction(QString()).height(), Control->sizeHint().height());
}

int TFormMeasures::VerificationRow(Canvas *ACanvas, const QWidget *Box, const QString &Text) const
{
    int w = 0, h = 0;
    FForm.MeasurePlainText(ACanvas, Text, w, h);
    const int spacing = FForm.SpacingY;
    return qMax(2 * spacing + w, (Box ? Box->sizeHint().width() : 0) + spacing);
}

int TFormMeasures::RadioButtonRoom(Canvas *ACanvas, const QWidget *Radio, int Left, const QString &Text) const
{
    int w = 0, h = 0;
    FForm.MeasurePlainText(ACanvas, Text, w, h);
    return Left + qMax(w + 20, Radio->sizeHint().width()) + FForm.MarginX;
}

QSize TFormMeasures::CommandLinkText(const QString &Caption) const
{
    Canvas *canvas = FForm.DrawingCanvas();
    int w = 0, h = 0;
    MeasureCommandLinkText(canvas, Caption, LargeBoldFont(), canvas->font(), RtlReadingFlag(), w, h, true);
    return QSize(w, h);
}

int TFormMeasures::CommandLinkRoom(int Widest, bool NoArrow, int Left) const
{
    const int margin = FForm.MarginX;
    const int column = NoArrow ? Widest + margin : 2 * margin + Widest + FForm.SpacingX + 32;
    return qMax(column, Left + Widest + margin);
}

void TFormMeasures::KeepButtonWidthsFor(const CanvasFont &Font)
{
    // The font as it measures: its colour does not count. Widths put in before any dialog
    // measured are taken as they are.
    CanvasFont key = Font;
    key.color = clNone;
    static std::optional<CanvasFont> measuredIn;
    if (measuredIn && !(*measuredIn == key))
        CommonButtonWidths.fill(0);
    measuredIn = key;
}

} // namespace Qor
