// Layout of the dialog form: ArrangeControls, SetExpanded and RefreshTexts.

#include "QorMessageForm.h"

#include "QorTaskDialog.h"
#include "TaskDialogButton.h"
#include "bitmap.h"
#include "muldiv.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>

namespace {

// Sum of the widths of the controls plus Gap between each two; 0 for none.
int rowWidth(const QList<QWidget *> &controls, int gap)
{
    int sum = 0;
    for (QWidget *control : controls)
        sum += control->width();
    if (!controls.isEmpty())
        sum += gap * int(controls.size() - 1);
    return sum;
}

} // namespace

// Works down the form with a running y. A section that is present leaves y at the top of the next
// one, its own spacing included, so the sections can't be reordered freely. Heights come from the
// controls as they stand; RefreshTexts must have sized them before.
void TQorMessageForm::ArrangeControls()
{
    TCustomQorTaskDialog *d = DialogComponent;
    if (!d)
        return;
    const TDialogFlags flags = d->DialogFlags();
    ::Canvas *canvas = DrawingCanvas();
    int charWidth = 0, charHeight = 0;
    AverageCharSize(canvas, charWidth, charHeight);
    // MulDiv(4, charWidth, 4) comes to charWidth itself, so an average character of 7 pixels gives
    // a gap of 7. RefreshTexts uses the same formula to reserve the row's width; change both
    // together.
    const int buttonGap = MulDiv(4, charWidth, 4);
    const bool hasInstruction = InstructionLabel && !InstructionLabel->text().isEmpty();

    // 1. Instruction.
    int y = MarginY;
    if (hasInstruction)
        y += InstructionLabel->height() + SpacingY;
    if (InstructionLabel)
        InstructionLabel->setVisible(hasInstruction);

    // 2. Content; the input control sits just above the line after it.
    QWidget *input = InputControlWidget();
    if (!d->Content().isEmpty()) {
        int left = 0, right = 0;
        TextColumnEdges(left, right);
        if (flags.contains(dfHyperlinks)) {
            MeasureMarkup(d->Content(), rectLTRB(left, y, right, y + 26), true, ContentWidth, ContentHeight);
        } else {
            QString text = d->Content();
            // The two characters backslash and n in the text stand for a line break and are turned
            // into a real one before measuring.
            text.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
            // The column width goes in as the starting width, and the check below compares the
            // value after measuring with the column. Content 340 wide in a column of 300 widens
            // the client by 40, and the later steps that read width() already see the wider form.
            ContentWidth = right - left;
            MeasurePlainText(canvas, text, ContentWidth, ContentHeight);
        }
        if (right - left < ContentWidth)
            SetClientWidth(width() + ContentWidth - (right - left));
        // Without an instruction the icon stands beside the content, so the content takes at least
        // the icon's height: text of 16 beside an icon of 32 counts as 32.
        int g = ContentHeight;
        if (!hasInstruction && IconImage)
            g = qMax(g, IconImage->height());
        y += g + SpacingY;
        if (input)
            input->move(input->x(), y - 10);
    } else {
        if (RadioButtonList.isEmpty() && !flags.contains(dfCommandLinks))
            y += SpacingY;
        if (!hasInstruction && IconImage)
            y += SpacingY + MarginY;
    }

    // 3. Room for the input control.
    switch (d->InputType()) {
    case itEdit:
    case itComboEdit:
    case itComboList:
    case itDate:
    case itCustom:
        // The room depends on the input type alone, not on whether a control exists.
        y += 30;
        break;
    case itMemo:
        y += 70;
        break;
    case itNone:
        break;
    }

    // 4. Progress bar, below the icon.
    if (flags.contains(dfProgressBar) && ProgressBar) {
        // The bar may not run into the icon: with y at 30 and an icon from 10 to 42, the bar
        // starts at 45.
        if (IconImage)
            y = qMax(y, IconImage->y() + IconImage->height() + 3);
        ProgressBar->move(ProgressBar->x(), y);
        y += ProgressBar->height() + SpacingY;
    }

    // 5. Radio buttons.
    if (!RadioButtonList.isEmpty()) {
        for (QWidget *radio : RadioButtonList) {
            radio->setGeometry(radio->x(), y, width() - radio->x() - MarginX, radio->height());
            y += radio->height() + 4;
        }
        // The last radio button has already added its gap of 4; taking it back leaves exactly
        // SpacingY below the group.
        y += SpacingY - 4;
    }

    // 6. Expanded text.
    ExpandedWidth = 0;
    ExpandedHeight = 0;
    // Stays 0 unless the expanded text is shown in this pass. The last step tests this local,
    // because the member ExpandedTop keeps its old value while the form is collapsed.
    int expandedTop = 0;
    if (!d->ExpandedText().isEmpty() && Expanded) {
        int left = 0, right = 0;
        TextColumnEdges(left, right);
        if (flags.contains(dfHyperlinks)) {
            MeasureMarkup(d->ExpandedText(), rectLTRB(left, y, right, y + 26), true, ExpandedWidth, ExpandedHeight);
        } else {
            QString text = d->ExpandedText();
            text.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
            ExpandedWidth = right - left;
            MeasurePlainText(canvas, text, ExpandedWidth, ExpandedHeight);
        }
        expandedTop = y;
        ExpandedTop = y;
        y += ExpandedHeight + SpacingY;
    }

    // 7. Command links, one below the other, as wide as the client allows.
    if (flags.contains(dfCommandLinks)) {
        for (QWidget *link : CustomButtonList) {
            const int left = IconImage ? TextLeft : link->x();
            link->setGeometry(left, y, width() - left - MarginX, link->height());
            y += link->height() + 2;
        }
        // Provisional: if there are push buttons as well, the button row below moves the band to
        // its own top.
        BandTop = y;
        y += SpacingY;
    }

    // 8, 9. Row widths.
    const int customRow = flags.contains(dfCommandLinks) ? 0 : rowWidth(CustomButtonList, buttonGap);
    const int commonRow = rowWidth(CommonButtonList, buttonGap);
    int verificationWidth = 0;
    if (!d->VerificationText().isEmpty()) {
        int w = 0, h = 0;
        MeasurePlainText(canvas, d->VerificationText(), w, h);
        verificationWidth = 2 * SpacingY + w;
    }

    // 10-13. The button row: expand button and verification box at the left, push buttons
    // right-aligned.
    int x = width() - (customRow + commonRow) - SpacingX - 4;
    // Kept because y moves on to the footer's top further down, while the form's bottom is still
    // reckoned from the top of the row.
    const int rowTop = y;
    int rowHeight = 0;
    if (!d->ExpandedText().isEmpty() && ExpandButton) {
        ExpandButton->move(MarginY, y);
        rowHeight = qMax(rowHeight, ExpandButton->height());
    }
    // The box must be placed before the push buttons are added to rowHeight. At this point
    // rowHeight holds just the expand button's height, or 0, so the box goes below that button and
    // not below the whole row.
    const bool hasVerification = !d->VerificationText().isEmpty() && VerificationCheckBox;
    if (hasVerification)
        VerificationCheckBox->setGeometry(MarginY + 3, y + rowHeight, verificationWidth - SpacingY,
                                          VerificationCheckBox->height());
    QList<QWidget *> row;
    if (!flags.contains(dfCommandLinks))
        row += CustomButtonList;
    row += CommonButtonList;
    for (QWidget *button : row) {
        button->move(x, y);
        x += button->width() + buttonGap;
        rowHeight = qMax(rowHeight, button->height());
    }
    if (!row.isEmpty())
        BandTop = y;

    // 14. Bottom of the row.
    int bottom = 0;
    if (hasVerification) {
        bottom = rowTop + qMax(rowHeight, VerificationCheckBox->height() + SpacingY);
        y += qMax(rowHeight + SpacingY, VerificationCheckBox->height() + SpacingY);
    } else {
        // The bottom leaves out the spacing that y includes. With rowTop 100, a row 25 high and a
        // SpacingY of 8, bottom is 125 and y 133; a footer 20 high then adds 28, and bottom 153 is
        // the footer's lower edge.
        bottom = rowTop + rowHeight;
        if (rowHeight > 0)
            y += rowHeight + SpacingY;
    }

    // 15. Footer.
    if (!d->Footer().isEmpty()) {
        const QRect rect = rectLTRB(FooterImage ? MarginX + 20 : MarginX, y, OuterWidth() - MarginX, y + 100);
        MeasureMarkup(d->Footer(), rect, false, FooterWidth, FooterHeight);
        int m = FooterHeight;
        if (FooterImage) {
            FooterImage->move(FooterImage->x(), y);
            // Keeps room for the footer icon when the text is lower than 20.
            m = qMax(m, 20);
        }
        bottom += m + SpacingY;
    }

    // 16.
    SetClientHeight(bottom + MarginY);

    // 17. No band without a button row; with dfExpandFooterArea it starts at the expanded text.
    if (CommonButtonList.isEmpty() && (flags.contains(dfCommandLinks) || CustomButtonList.isEmpty()))
        BandTop = OuterHeight();
    if (expandedTop > 0 && flags.contains(dfExpandFooterArea))
        BandTop = expandedTop;
}

// The pictures are exchanged just on a real change, but layout and repaint run even when the value
// stays the same.
void TQorMessageForm::SetExpanded(bool Value)
{
    if (ExpandButton && Value != Expanded) {
        const bool collapsing = !Value;
        ExpandButton->setPicture(LoadBitmapResource(collapsing ? QStringLiteral("TD_EXP") : QStringLiteral("TD_COLP")));
        ExpandButton->setPictureHot(
            LoadBitmapResource(collapsing ? QStringLiteral("TD_EXPHOT") : QStringLiteral("TD_COLPHOT")));
        ExpandButton->setPictureDown(
            LoadBitmapResource(collapsing ? QStringLiteral("TD_EXPDOWN") : QStringLiteral("TD_COLPDOWN")));
    }
    // Must be set before ArrangeControls, which reads it to decide whether the expanded text takes
    // up room.
    Expanded = Value;
    ArrangeControls();
    update();
}

// Finds the client width as the largest of several lower bounds, then leaves the vertical layout
// to ArrangeControls. The width has to be set first, since button and radio positions there are
// derived from it. The component calls this when one of its texts changes while the form exists.
void TQorMessageForm::RefreshTexts()
{
    TCustomQorTaskDialog *d = DialogComponent;
    if (!d)
        return;

    // 1.
    const QString instruction = d->Instruction();
    const TTaskDialogIcon icon = d->Icon();
    const TDialogFlags flags = d->DialogFlags();
    ::Canvas *canvas = DrawingCanvas();
    const CanvasFont savedFont = canvas->font();
    int charWidth = 0, charHeight = 0;
    AverageCharSize(canvas, charWidth, charHeight);
    const int buttonGap = MulDiv(4, charWidth, 4);

    // 2. Caption and the first lower bound.
    const QString caption = d->Title().isEmpty() ? ApplicationBaseName() : d->Title();
    setWindowTitle(caption);
    int lowerBound = 0;
    if (!caption.isEmpty()) {
        int w = 1000, h = 0;
        MeasurePlainText(canvas, caption, w, h);
        lowerBound = w + 50;
    }

    // 3. Button sums (command links do not count).
    int commonSum = 0;
    // Each button brings its own gap, so the sum is one gap more than the row needs: three buttons
    // of 75 with a gap of 7 give 246, not 239.
    for (QWidget *button : CommonButtonList)
        commonSum += button->width() + buttonGap;
    int customSum = 0;
    if (!flags.contains(dfCommandLinks))
        for (QWidget *button : CustomButtonList)
            customSum += button->width() + buttonGap;

    // 4. Instruction width.
    const QRect instructionRect = MeasureInstruction(instruction);
    // Measuring the instruction may leave another font on the canvas; the measurements below need
    // the saved one.
    canvas->setFont(savedFont);
    const int instructionWidth = instructionRect.width() + (MainIconIds[icon] != 0 ? SpacingX + 32 : 0);

    // 5. The label is one line and fits its text whenever the text changes.
    if (InstructionLabel && InstructionLabel->text() != instruction) {
        InstructionLabel->setText(instruction);
        FitInstructionLabel();
    }

    // 6. Radio buttons.
    if (!RadioButtonList.isEmpty()) {
        d->SetChosenRadioId(d->InitialRadioId());
        for (QWidget *radio : RadioButtonList) {
            const int left = TextLeft + MarginX;
            // The top and width are provisional, as ArrangeControls sets both again, but it keeps
            // the height given here.
            radio->setGeometry(left, instructionRect.y(), OuterWidth() - left - 4, instructionRect.height());
            int w = 0, h = 0;
            MeasurePlainText(canvas, radio->property("text").toString(), w, h);
            lowerBound = qMax(lowerBound, left + w + MarginX + 20);
        }
    }

    // 7. Verification box.
    if (!d->VerificationText().isEmpty() && VerificationCheckBox) {
        VerificationCheckBox->setGeometry(instructionRect);
        VerificationCheckBox->setText(d->VerificationText());
        // The move comes before the lower bound is taken, because that bound reads the box's x.
        VerificationCheckBox->move(MarginX, VerificationCheckBox->y());
        int w = 0, h = 0;
        MeasurePlainText(canvas, d->VerificationText(), w, h);
        lowerBound = qMax(lowerBound, VerificationCheckBox->x() + w);
    }

    // 8. Footer.
    FooterWidth = 0;
    FooterHeight = 0;
    if (!d->Footer().isEmpty())
        MeasureMarkup(d->Footer(), rectLTRB(MarginX, 0, 300, 26), false, FooterWidth, FooterHeight);

    // 9. Button row.
    int row = commonSum + customSum;
    if (!d->ExpandedText().isEmpty() && ExpandButton) {
        int collapseWidth = 0, expandWidth = 0, h = 0;
        MeasurePlainText(canvas, d->CollapsControlText(), collapseWidth, h);
        MeasurePlainText(canvas, d->ExpandControlText(), expandWidth, h);
        // Reserves the wider of the two captions, 80 for captions of 60 and 80, because
        // SetExpanded does not compute the lower bound again when the caption changes.
        row += ExpandButton->width() + SpacingX + qMax(collapseWidth, expandWidth) + SpacingX;
    }

    // 10. Client width.
    lowerBound = qMax(qMax(lowerBound, qMax(qMax(instructionWidth, row), FooterWidth) + 2 * MarginX), MinWidth);
    // The side margins are added to the widest of instruction, button row and footer; the other
    // bounds carry their own allowance. With a row of 300 as the widest and a MarginX of 10 that
    // makes 320, and a MinWidth of 350 would still win. Content takes no part here:
    // ArrangeControls widens the form for it if needed.
    SetClientWidth(lowerBound);

    // 11.
    if (flags.contains(dfProgressBar) && ProgressBar)
        ProgressBar->resize(width() - 2 * MarginX, ProgressBar->height());

    // 12.
    ArrangeControls();
    canvas->setFont(savedFont);
    update();
}
