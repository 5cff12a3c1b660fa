// Layout of the dialog form: ArrangeControls, SetExpanded and RefreshTexts.

#include "taskdialog/form/qormessageform.h"

#include "taskdialog/form/captionbound.h"
#include "taskdialog/form/clientwidthrule.h"
#include "taskdialog/form/dialogunits.h"
#include "taskdialog/form/formmeasures.h"
#include "taskdialog/form/frameplacement.h"
#include "taskdialog/form/inputcontrol.h"
#include "taskdialog/form/scrollbody.h"

#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/bitmap.h"
#include "taskdialog/taskdialogbutton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>

#include <algorithm>

using namespace Qor;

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

// Steps of RefreshTexts after the instruction, whose measured extent places the radio buttons
// and the verification box; each adds the width it needs to Rule.
void RefreshRadioButtons(TQorMessageForm &Form, const TFormMeasures &Measures, Qor::Canvas *ACanvas,
                         const QRect &InstructionRect, TClientWidthRule &Rule)
{
    // The user's choice stays: ChosenRadioId keeps naming the radio button that is checked.
    for (QWidget *radio : Form.RadioButtonList) {
        const int left = Form.TextLeft + Form.MarginX;
        const int width = Form.frameGeometry().width() - left - 4;
        radio->setGeometry(left, InstructionRect.y(), width, Measures.OneLineControlHeight(radio));
        // Measured whole, as construction measures it, also when it shows elided.
        const QString caption = TCaptionBound::WholeText(radio, radio->property("text").toString());
        Rule.radioButtons = qMax(Rule.radioButtons, Measures.RadioButtonRoom(ACanvas, radio, left, caption));
    }
}

void RefreshVerificationBox(TQorMessageForm &Form, const TFormMeasures &Measures, Qor::Canvas *ACanvas,
                            const QRect &InstructionRect, TClientWidthRule &Rule)
{
    const QString text = Form.DialogComponent->VerificationText();
    if (text.isEmpty() || !Form.VerificationCheckBox)
        return;
    Form.VerificationCheckBox->setGeometry(InstructionRect);
    Form.VerificationCheckBox->setText(text);
    Form.VerificationCheckBox->move(Form.MarginX, Form.VerificationCheckBox->y());
    int w = 0, h = 0;
    Form.MeasurePlainText(ACanvas, text, w, h);
    Rule.verificationBox = Form.VerificationCheckBox->x() + w;
    Rule.verificationInRow = Measures.VerificationRow(ACanvas, Form.VerificationCheckBox, text);
}

// The command links as construction measured them: the widest of them in the text column.
void RefreshCommandLinks(const TQorMessageForm &Form, TDialogFlags Flags, const TFormMeasures &Measures,
                         TClientWidthRule &Rule)
{
    if (!Flags.contains(dfCommandLinks))
        return;
    int widest = 0;
    for (QWidget *w : Form.CustomButtonList) {
        if (auto *link = qobject_cast<TTaskDialogButton *>(w))
            widest = qMax(widest, Measures.CommandLinkText(link->Caption()).width() + 26);
    }
    if (widest > 0)
        Rule.commandLinks = Measures.CommandLinkRoom(widest, Flags.contains(dfCommandLinksNoIcon), Form.TextLeft);
}

} // namespace

// What the layout steps share: the settings read once, the running top of the next row, and the
// button row's extent.
struct TQorMessageForm::ArrangeState {
    TCustomQorTaskDialog *component;
    TDialogFlags flags;
    Qor::Canvas *canvas;
    int buttonGap = 0;
    bool hasInstruction = false;
    int y = 0;           // top of the next row
    int inputTop = 0;    // top of the input control
    int expandedTop = 0; // top of the shown expanded text, 0 when it is not shown
    bool hasVerification = false;
    int verificationWidth = 0;
    int rowTop = 0; // the button row
    int rowHeight = 0;
    int bottom = 0; // bottom of the button row, then of the footer
    // While the body scrolls: how much of its rows' height is out of view, and the room its
    // scroll bar takes from their width.
    bool bodyScrolls = false;
    int bodyCut = 0;
    int bodyBarRoom = 0;
    // Custom push buttons that wrap into lines taller than the screen allows go into the body.
    bool pushButtonsInBody = false;
    bool rowWrapped = false;

    // A state for laying the form out again, with the same settings and body.
    ArrangeState Restarted() const
    {
        ArrangeState s{component, flags, canvas};
        s.bodyScrolls = bodyScrolls;
        s.bodyCut = bodyCut;
        s.bodyBarRoom = bodyBarRoom;
        s.pushButtonsInBody = pushButtonsInBody;
        return s;
    }
};

void TQorMessageForm::ArrangeControls()
{
    TCustomQorTaskDialog *d = DialogComponent;
    if (!d)
        return;
    TLogicalLayout::Scope logical(FLogical);
    FBody->ToFormPositions();
    for (TFormText &text : FTexts)
        text.SetHeightLimit(QWIDGETSIZE_MAX);
    TellTexts();
    ArrangeState s{d, LayoutFlags(), DrawingCanvas()};
    RunArrangeSteps(s);
    // Taller than the screen allows: first the radio buttons and command links scroll as one
    // body, then the text areas give up height and scroll (their texts are laid out again beside
    // their scroll bars).
    int charWidth = 0, lineHeight = 0;
    const int maxHeight = MaxClientHeight();
    FArrangedMaxHeight = maxHeight;
    FNeededHeight = s.bottom + MarginY;
    if (s.bottom + MarginY > maxHeight)
        ScrollBody(s, maxHeight, 3);
    if (s.bottom + MarginY > maxHeight) {
        PlaceTexts();
        AverageCharSize(DrawingCanvas(), charWidth, lineHeight);
        if (FTexts.Limit(s.bottom + MarginY - maxHeight, lineHeight)) {
            s = s.Restarted();
            RunArrangeSteps(s);
        }
    }
    // Still taller: the buttons come first, the body keeps one row in view.
    if (s.bottom + MarginY > maxHeight)
        ScrollBody(s, maxHeight, 1);
    FPlacement->SetClientHeight(qMin(s.bottom + MarginY, maxHeight));
    PlaceButtonBand(s);
    EndBodyLayout(s);
    AverageCharSize(DrawingCanvas(), charWidth, lineHeight);
    PlaceTexts();
    FTexts.PlaceScrollBars(lineHeight);
    FPlacement->KeepOnAvailableArea();
    SyncAccessibleTexts();
}

// Only a layout the screen's height bounded, or would bound with the real frame, changes.
void TQorMessageForm::FitToFrame()
{
    const int maxHeight = MaxClientHeight();
    if (maxHeight != FArrangedMaxHeight && FNeededHeight > qMin(maxHeight, FArrangedMaxHeight)) {
        ArrangeControls();
        update();
    }
}

void TQorMessageForm::RunArrangeSteps(ArrangeState &s)
{
    s.buttonGap = TDialogUnits::Of(s.canvas).buttonGap;
    s.hasInstruction = InstructionLabel && !InstructionLabel->text().isEmpty();

    ArrangeInstruction(s);
    ArrangeContent(s);
    ArrangeInputControl(s);
    ArrangeProgressBar(s);
    // A scrolling body holds only rows that are not text: the expanded text goes above it.
    if (s.bodyScrolls)
        ArrangeExpandedText(s);
    ArrangeRadioButtons(s);
    if (!s.bodyScrolls)
        ArrangeExpandedText(s);
    ArrangeCommandLinks(s);
    ArrangePushButtonsInBody(s);
    // What lies below the body moves up by the part of it out of view.
    s.y -= s.bodyCut;
    StartBandBelowCommandLinks(s);
    ArrangeButtonRow(s);
    ArrangeFooter(s);
}

// The instruction is shown only when it has a text; an empty one takes no room.
void TQorMessageForm::ArrangeInstruction(ArrangeState &s)
{
    s.y = MarginY;
    if (s.hasInstruction)
        s.y += InstructionLabel->height() + SpacingY;
    if (InstructionLabel)
        InstructionLabel->setVisible(s.hasInstruction);
}

// The content text in the text column, widening the client when it does not fit. The input
// control sits just above the row after the content, or without content where the content would
// start.
void TQorMessageForm::ArrangeContent(ArrangeState &s)
{
    TCustomQorTaskDialog *d = s.component;
    if (d->Content().isEmpty()) {
        s.inputTop = s.y;
        if (RadioButtonList.isEmpty() && !s.flags.contains(dfCommandLinks))
            s.y += SpacingY;
        if (!s.hasInstruction && IconImage)
            s.y += SpacingY + MarginY;
        return;
    }
    TFormText &content = FTexts[taContent];
    int left = 0, right = 0;
    TextColumnEdges(left, right);
    right -= content.ScrollBarRoom();
    content.Measure(TextStyle(), rectLTRB(left, s.y, right, s.y + 26), true, ContentWidth, ContentHeight);
    // Content wider than its column widens the form, but never past the screen's width.
    if (right - left < ContentWidth) {
        const qint64 wanted = qint64(width()) + ContentWidth - (right - left);
        FPlacement->SetClientWidth(qMin(wanted, qint64(FPlacement->MaxClientWidth())));
    }
    int g = content.ShownHeight(ContentHeight);
    if (!s.hasInstruction && IconImage)
        g = qMax(g, IconImage->height());
    s.y += g + SpacingY;
    s.inputTop = s.y - 10;
}

// The input control in its room, reaching from the text column to the right margin of the width
// the dialog has; a date picker keeps the width it needs, as far as there is room. A control
// taller than the room (a date picker in a large font) pushes the next row down: the band's edge,
// half a spacing above that row, stays a quarter spacing below the control.
void TQorMessageForm::ArrangeInputControl(ArrangeState &s)
{
    QWidget *input = InputControlWidget();
    s.y += TInputControl::Room(InputKind());
    if (!input)
        return;
    const int x = input->x();
    const int room = qMax(0, width() - MarginX - x);
    const int w = input == static_cast<QWidget *>(InputDatePicker) ? qMin(input->sizeHint().width(), room) : room;
    input->setGeometry(x, s.inputTop, w, input->height());
    s.y = qMax(s.y, s.inputTop + input->height() + SpacingY * 3 / 4);
}

// The progress bar, below the icon, from margin to margin.
void TQorMessageForm::ArrangeProgressBar(ArrangeState &s)
{
    if (!ProgressBar)
        return;
    if (IconImage)
        s.y = qMax(s.y, IconImage->y() + IconImage->height() + 3);
    ProgressBar->setGeometry(MarginX, s.y, qMax(0, width() - 2 * MarginX), ProgressBar->height());
    s.y += ProgressBar->height() + SpacingY;
}

// Radio buttons one below the other, one line high, reaching to the right margin.
void TQorMessageForm::ArrangeRadioButtons(ArrangeState &s)
{
    if (RadioButtonList.isEmpty())
        return;
    // A caption wider than the client can be is elided: the button ends at the right margin.
    for (QWidget *radio : RadioButtonList) {
        radio->setGeometry(radio->x(), s.y, width() - radio->x() - MarginX - s.bodyBarRoom,
                           FMeasures->OneLineControlHeight(radio));
        if (auto *button = qobject_cast<QAbstractButton *>(radio))
            TCaptionBound::BoundIndicatorButton(button, TCaptionBound::WholeText(button, button->text()),
                                                button->width());
        s.y += radio->height() + 4;
    }
    s.y += SpacingY - 4;
}

// The expanded text in the text column, measured again while it is shown.
void TQorMessageForm::ArrangeExpandedText(ArrangeState &s)
{
    TCustomQorTaskDialog *d = s.component;
    ExpandedWidth = 0;
    ExpandedHeight = 0;
    s.expandedTop = 0;
    if (d->ExpandedText().isEmpty() || !Expanded)
        return;
    TFormText &expanded = FTexts[taExpanded];
    int left = 0, right = 0;
    TextColumnEdges(left, right);
    right -= expanded.ScrollBarRoom();
    expanded.Measure(TextStyle(), rectLTRB(left, s.y, right, s.y + 26), true, ExpandedWidth, ExpandedHeight);
    s.expandedTop = s.y;
    ExpandedTop = s.y;
    s.y += expanded.ShownHeight(ExpandedHeight) + SpacingY;
}

// Command links one below the other in the text column, as wide as the client allows; the band
// starts below them.
void TQorMessageForm::ArrangeCommandLinks(ArrangeState &s)
{
    if (!s.flags.contains(dfCommandLinks))
        return;
    for (QWidget *link : CustomButtonList) {
        link->setGeometry(TextLeft, s.y, width() - TextLeft - MarginX - s.bodyBarRoom, link->height());
        const QString caption = static_cast<TTaskDialogButton *>(link)->Caption();
        TCaptionBound::MarkElided(link, caption, FMeasures->CommandLinkText(caption).width() + 26 > link->width());
        s.y += link->height() + 2;
    }
}

void TQorMessageForm::StartBandBelowCommandLinks(ArrangeState &s)
{
    if (!s.flags.contains(dfCommandLinks))
        return;
    BandTop = s.y;
    s.y += SpacingY;
}

// The custom push buttons in lines as wide as the body, each ending at its right.
void TQorMessageForm::ArrangePushButtonsInBody(ArrangeState &s)
{
    if (!s.pushButtonsInBody)
        return;
    const int rightEnd = width() - SpacingX - 4 - s.bodyBarRoom;
    s.y += WrapButtons(CustomButtonList, s.buttonGap, s.y, MarginX, rightEnd) + SpacingY;
}

QList<QWidget *> TQorMessageForm::BodyRows(const ArrangeState &s) const
{
    QList<QWidget *> rows = RadioButtonList;
    if (s.flags.contains(dfCommandLinks) || s.pushButtonsInBody)
        rows += CustomButtonList;
    return rows;
}

namespace {

// Top and bottom of the rows, as laid out.
QRect rowsExtent(const QList<QWidget *> &Rows)
{
    QRect extent;
    for (const QWidget *row : Rows)
        extent |= QRect(0, row->y(), 1, row->height());
    return extent;
}

} // namespace

void TQorMessageForm::ScrollBody(ArrangeState &s, int MaxHeight, int KeptRows)
{
    // The rows as they stand in a scrolling body: beside its scroll bar, the expanded text above.
    ArrangeState scrolling = s.Restarted();
    scrolling.bodyScrolls = true;
    scrolling.bodyCut = 0;
    scrolling.bodyBarRoom = FBody->BarRoom();
    scrolling.pushButtonsInBody = s.pushButtonsInBody || (s.rowWrapped && !s.flags.contains(dfCommandLinks));
    const QList<QWidget *> rows = BodyRows(scrolling);
    if (rows.isEmpty())
        return;
    RunArrangeSteps(scrolling);
    const int overflow = scrolling.bottom + MarginY - MaxHeight;
    scrolling.bodyCut = qMin(overflow, rowsExtent(rows).height() - TScrollBody::ShortestView(rows, KeptRows));
    if (scrolling.bodyCut <= 0) {
        // Too few rows to give up height: they stay where they were.
        s = s.Restarted();
        RunArrangeSteps(s);
        return;
    }
    s = scrolling.Restarted();
    RunArrangeSteps(s);
}

void TQorMessageForm::EndBodyLayout(const ArrangeState &s)
{
    if (!s.bodyScrolls) {
        FBody->Release();
        return;
    }
    const QList<QWidget *> rows = BodyRows(s);
    const QRect extent = rowsExtent(rows);
    FBody->Scroll(rows, extent.top(), extent.height(), extent.height() - s.bodyCut);
}

// The button row: expand button and verification box at the left, push buttons right-aligned.
void TQorMessageForm::ArrangeButtonRow(ArrangeState &s)
{
    TCustomQorTaskDialog *d = s.component;
    const bool commandLinks = s.flags.contains(dfCommandLinks);
    const bool customInRow = !commandLinks && !s.pushButtonsInBody;
    const int customRow = customInRow ? rowWidth(CustomButtonList, s.buttonGap) : 0;
    const int commonRow = rowWidth(CommonButtonList, s.buttonGap);
    if (!d->VerificationText().isEmpty())
        s.verificationWidth = FMeasures->VerificationRow(s.canvas, VerificationCheckBox, d->VerificationText());

    int x = width() - (customRow + commonRow) - SpacingX - 4;
    s.rowTop = s.y;
    s.rowHeight = 0;
    if (!d->ExpandedText().isEmpty() && ExpandButton) {
        ExpandButton->move(MarginY, s.y);
        s.rowHeight = qMax(s.rowHeight, ExpandButton->height());
    }
    s.hasVerification = !d->VerificationText().isEmpty() && VerificationCheckBox;
    if (s.hasVerification) {
        // A caption wider than the client can be is elided: the box ends at the right margin.
        const int left = MarginY + 3;
        const int boxWidth = qMin(s.verificationWidth - SpacingY, qMax(0, width() - MarginX - left));
        VerificationCheckBox->setGeometry(left, s.y + s.rowHeight, boxWidth,
                                          FMeasures->OneLineControlHeight(VerificationCheckBox));
        TCaptionBound::BoundIndicatorButton(VerificationCheckBox, d->VerificationText(), boxWidth);
    }
    QList<QWidget *> row;
    if (customInRow)
        row += CustomButtonList;
    row += CommonButtonList;
    const int rightEnd = width() - SpacingX - 4;
    if (x >= LeftColumnRight(s)) {
        for (QWidget *button : row) {
            button->move(x, s.y);
            x += button->width() + s.buttonGap;
            s.rowHeight = qMax(s.rowHeight, button->height());
        }
    } else {
        // Wider than the client beside the expand control and the verification box: the buttons
        // go below them, in lines as wide as the client allows, each ending at the right.
        const int top = s.rowHeight > 0 || s.hasVerification ? s.y + LeftColumnHeight(s) + SpacingY / 2 : s.y;
        s.rowHeight = (top - s.y) + WrapButtons(row, s.buttonGap, top, MarginX, rightEnd);
        s.rowWrapped = true;
    }
    if (!row.isEmpty())
        BandTop = s.y;

    // Bottom of the row; the verification box, below the expand button when there is one, may
    // reach below the buttons.
    if (s.hasVerification) {
        const int boxBottom = VerificationCheckBox->y() + VerificationCheckBox->height() - s.rowTop;
        s.bottom = s.rowTop + qMax(s.rowHeight, boxBottom + SpacingY);
        s.y += qMax(s.rowHeight, boxBottom) + SpacingY;
    } else {
        s.bottom = s.rowTop + s.rowHeight;
        if (s.rowHeight > 0)
            s.y += s.rowHeight + SpacingY;
    }
}

// Right edge of what stands at the left of the button row: the expand control with its caption
// and the verification box; the margin when neither is there.
int TQorMessageForm::LeftColumnRight(const ArrangeState &s) const
{
    int right = MarginX;
    TCustomQorTaskDialog *d = s.component;
    if (!d->ExpandedText().isEmpty() && ExpandButton)
        right = qMax(right, MarginY + FMeasures->ExpandControl(s.canvas));
    if (s.hasVerification)
        right = qMax(right, VerificationCheckBox->x() + VerificationCheckBox->width());
    return right;
}

// Height of the expand button and the verification box below it.
int TQorMessageForm::LeftColumnHeight(const ArrangeState &s) const
{
    int height = 0;
    if (!s.component->ExpandedText().isEmpty() && ExpandButton)
        height += ExpandButton->height();
    if (s.hasVerification)
        height += VerificationCheckBox->height();
    return height;
}

// Buttons in lines from Top down, each line as long as fits between Left and Right and ending at
// Right; returns the height of the lines.
int TQorMessageForm::WrapButtons(const QList<QWidget *> &Buttons, int Gap, int Top, int Left, int Right)
{
    int y = Top;
    qsizetype first = 0;
    while (first < Buttons.size()) {
        qsizetype last = first;
        int lineWidth = Buttons.at(first)->width();
        int lineHeight = Buttons.at(first)->height();
        while (last + 1 < Buttons.size() && lineWidth + Gap + Buttons.at(last + 1)->width() <= Right - Left) {
            ++last;
            lineWidth += Gap + Buttons.at(last)->width();
            lineHeight = qMax(lineHeight, Buttons.at(last)->height());
        }
        int x = qMax(Left, Right - lineWidth);
        for (qsizetype i = first; i <= last; ++i) {
            Buttons.at(i)->move(x, y);
            x += Buttons.at(i)->width() + Gap;
        }
        y += lineHeight + Gap;
        first = last + 1;
    }
    return y - Gap - Top;
}

// The footer text below the button row, after its icon when it has one.
void TQorMessageForm::ArrangeFooter(ArrangeState &s)
{
    TCustomQorTaskDialog *d = s.component;
    if (d->Footer().isEmpty())
        return;
    TFormText &footer = FTexts[taFooter];
    const int right = width() - MarginX - footer.ScrollBarRoom();
    const QRect rect = rectLTRB(FooterImage ? MarginX + 20 : MarginX, s.y, right, s.y + 100);
    footer.Measure(TextStyle(), rect, false, FooterWidth, FooterHeight);
    int m = footer.ShownHeight(FooterHeight);
    if (FooterImage) {
        FooterImage->move(FooterImage->x(), s.y);
        m = qMax(m, 20);
    }
    s.bottom += m + SpacingY;
}

// No band without a button row; with dfExpandFooterArea it starts at the expanded text.
void TQorMessageForm::PlaceButtonBand(const ArrangeState &s)
{
    if (CommonButtonList.isEmpty()
        && (s.flags.contains(dfCommandLinks) || s.pushButtonsInBody || CustomButtonList.isEmpty()))
        BandTop = frameGeometry().height();
    if (s.expandedTop > 0 && s.flags.contains(dfExpandFooterArea))
        BandTop = s.expandedTop;
}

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
    Expanded = Value;
    ArrangeControls();
    update();
}

// The texts are measured again and the client width follows them, counted as construction counts
// it: the form is as wide as a new one with the same settings.
void TQorMessageForm::RefreshTexts()
{
    TCustomQorTaskDialog *d = DialogComponent;
    if (!d)
        return;
    TLogicalLayout::Scope logical(FLogical);
    FBody->ToFormPositions();
    const TDialogFlags flags = d->DialogFlags();
    Qor::Canvas *canvas = DrawingCanvas();
    const CanvasFont savedFont = canvas->font();
    const int buttonGap = TDialogUnits::Of(canvas).buttonGap;

    TClientWidthRule rule;
    rule.caption = ApplyCaption(canvas);
    // The push buttons as they are; command links do not count.
    for (QWidget *button : CommonButtonList)
        rule.commonButtons += button->width() + buttonGap;
    if (!flags.contains(dfCommandLinks))
        for (QWidget *button : CustomButtonList)
            rule.customButtons += button->width() + buttonGap;
    const QRect instructionRect = RefreshInstruction(canvas, rule);
    RefreshRadioButtons(*this, *FMeasures, canvas, instructionRect, rule);
    RefreshVerificationBox(*this, *FMeasures, canvas, instructionRect, rule);
    RefreshCommandLinks(*this, flags, *FMeasures, rule);
    TellTexts();
    FooterWidth = 0;
    FooterHeight = 0;
    if (!d->Footer().isEmpty())
        FTexts[taFooter].Measure(TextStyle(), rectLTRB(MarginX, 0, 300, 26), false, FooterWidth, FooterHeight);
    if (!d->ExpandedText().isEmpty() && ExpandButton) {
        rule.expandControl = FMeasures->ExpandControl(canvas);
        // The expanded text as construction first measures it, shown or not.
        int h = 0;
        FTexts[taExpanded].Measure(TextStyle(), rectLTRB(MarginX, 0, 300, 26), false, rule.expandedText, h);
    }

    rule.marginX = MarginX;
    rule.minWidth = MinWidth;
    rule.maxWidth = FPlacement->MaxClientWidth();
    rule.footer = FooterWidth;
    ApplyClientWidth(rule.Width());
    ArrangeControls();
    canvas->setFont(savedFont);
    update();
}

// The label shows the whole new text, wrapped as it was measured.
QRect TQorMessageForm::RefreshInstruction(Qor::Canvas *ACanvas, TClientWidthRule &Rule)
{
    const CanvasFont savedFont = ACanvas->font();
    const QString instruction = DialogComponent->Instruction();
    const QRect instructionRect = FMeasures->Instruction(FMeasures->BoundedInstruction(instruction));
    ACanvas->setFont(savedFont);
    int shownWidth = instructionRect.width();
    if (InstructionLabel) {
        FMeasures->ShowInstruction(InstructionLabel, instruction);
        const QSize shown = FMeasures->InstructionLabelExtent(instructionRect);
        InstructionLabel->resize(shown);
        shownWidth = shown.width();
    }
    Rule.instruction = shownWidth + FMeasures->IconColumnWidth(MainIconIds[DialogComponent->Icon()]);
    return instructionRect;
}
