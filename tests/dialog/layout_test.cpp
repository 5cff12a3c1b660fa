// ArrangeControls, SetExpanded and RefreshTexts against the layout formulas.

#include "layoutfixture.h"

#include "taskdialog/qt/bitmap.h"
#include "taskdialog/taskdialogbutton.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

#include <functional>

using namespace Qor;

using namespace layout;

namespace {

// Top of the line after the plain dialog's content: instruction and content, each + SpacingY.
constexpr int AfterContent = MarginY + BigLineH + SpacingY + LineH + SpacingY;

} // namespace

TEST_F(FormLayoutTest, PlainDialogLayout)
{
    TCustomQorTaskDialog d;
    plain(d);
    auto form = build(d);
    EXPECT_EQ(form->width(), 350); // MinWidth
    EXPECT_EQ(form->InstructionLabel->geometry(), QRect(MarginX, MarginY, 2 * BigCharW, BigLineH));
    EXPECT_EQ(form->ContentHeight, LineH);
    QPushButton *ok = button(*form, "OK");
    EXPECT_EQ(ok->geometry(), QRect(350 - 60 - SpacingX - 4, AfterContent, 60, ButtonHeight));
    EXPECT_EQ(form->BandTop, AfterContent);
    EXPECT_EQ(form->height(), AfterContent + ButtonHeight + MarginY);
}

TEST_F(FormLayoutTest, TwoButtonsEndSpacingXPlus4FromTheEdge)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetCommonButtons({cbOK, cbCancel});
    CommonButtonWidths[cbOK] = 75;
    CommonButtonWidths[cbCancel] = 75;
    auto form = build(d);
    QPushButton *ok = button(*form, "OK");
    QPushButton *cancel = button(*form, "Cancel");
    EXPECT_EQ(ok->width(), 75);
    EXPECT_EQ(cancel->width(), 75);
    EXPECT_EQ(cancel->x() + cancel->width(), form->width() - (SpacingX + 4));
    EXPECT_EQ(cancel->x() - (ok->x() + ok->width()), ButtonGap);
    EXPECT_EQ(ok->y(), cancel->y());
}

TEST_F(FormLayoutTest, InputControlRoom)
{
    struct Case {
        TInputType type;
        int room;
    };
    const Case cases[] = {{itNone, 0},  {itEdit, 30}, {itComboEdit, 30}, {itComboList, 30},
                          {itDate, 30}, {itMemo, 70}, {itCustom, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.type));
        TCustomQorTaskDialog d;
        plain(d);
        d.SetInputType(c.type);
        auto form = build(d);
        EXPECT_EQ(form->BandTop, AfterContent + c.room);
        EXPECT_EQ(form->height(), AfterContent + c.room + ButtonHeight + MarginY);
    }
}

TEST_F(FormLayoutTest, CollapseAndExpand)
{
    for (bool hyperlinks : {false, true}) {
        SCOPED_TRACE(hyperlinks);
        TCustomQorTaskDialog d;
        plain(d);
        d.SetExpandedText("More\\ntext");
        d.SetExpandControlText("Less");
        d.SetCollapsControlText("More details");
        TDialogFlags flags{dfExpandedByDefault};
        if (hyperlinks)
            flags = flags + TDialogFlags{dfHyperlinks};
        d.SetDialogFlags(flags);
        auto form = build(d);
        ASSERT_TRUE(form->ExpandButton);
        EXPECT_EQ(form->ExpandButton->objectName(), "ExpandButton");
        EXPECT_EQ(form->ExpandButton->size(), QSize(19, 19));
        EXPECT_EQ(form->ExpandButton->ModalResult(), 0);
        EXPECT_TRUE(form->Expanded);
        EXPECT_EQ(form->ExpandButton->Picture().image(), LoadBitmapResource("TD_COLP").image());
        // Two lines of text below the content, then the row with the expand button at its left.
        EXPECT_EQ(form->ExpandedTop, AfterContent);
        EXPECT_EQ(form->ExpandedHeight, 2 * LineH);
        const int rowTop = AfterContent + 2 * LineH + SpacingY;
        EXPECT_EQ(form->ExpandButton->pos(), QPoint(MarginY, rowTop));
        EXPECT_EQ(form->BandTop, rowTop);
        const int expandedHeight = form->height();
        EXPECT_EQ(expandedHeight, rowTop + ButtonHeight + MarginY);

        form->SetExpanded(false);
        EXPECT_FALSE(form->Expanded);
        EXPECT_EQ(form->height(), expandedHeight - (2 * LineH + SpacingY));
        EXPECT_EQ(form->ExpandButton->y(), AfterContent);
        EXPECT_EQ(form->ExpandedHeight, 0);
        EXPECT_EQ(form->ExpandButton->Picture().image(), LoadBitmapResource("TD_EXP").image());
        EXPECT_EQ(form->ExpandButton->PictureHot().image(), LoadBitmapResource("TD_EXPHOT").image());

        form->ToggleExpanded();
        EXPECT_TRUE(form->Expanded);
        EXPECT_EQ(form->height(), expandedHeight);
        EXPECT_EQ(form->ExpandButton->PictureDown().image(), LoadBitmapResource("TD_COLPDOWN").image());
    }
}

TEST_F(FormLayoutTest, CollapsedByDefaultAndRowWidth)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetExpandedText("More");
    d.SetExpandControlText("Less");
    d.SetCollapsControlText(QString(40, QLatin1Char('m')));
    auto form = build(d);
    EXPECT_FALSE(form->Expanded);
    EXPECT_EQ(form->ExpandButton->Picture().image(), LoadBitmapResource("TD_EXP").image());
    EXPECT_EQ(form->BandTop, AfterContent);
    // The row counts the expand button with its longer caption.
    EXPECT_EQ(form->width(), 2 * MarginX + (60 + ButtonGap) + 19 + SpacingX + 40 * CharW + SpacingX);
}

TEST_F(FormLayoutTest, VerificationBoxSitsBelowTheExpandButton)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetMinDialogWidth(0);
    d.SetExpandedText("More text");
    d.SetExpandControlText("More");
    d.SetCollapsControlText("Less");
    d.SetVerificationText("Ask");
    auto form = build(d);
    ASSERT_TRUE(form->ExpandButton && form->VerificationCheckBox);
    QCheckBox *box = form->VerificationCheckBox;
    // Both start the row at the left: the expand button on the row's top, the box under it.
    EXPECT_EQ(form->ExpandButton->pos(), QPoint(MarginY, form->BandTop));
    EXPECT_EQ(box->pos(), QPoint(MarginY + 3, form->BandTop + form->ExpandButton->height()));
    const int boxWidth = qMax(SpacingY + 3 * CharW, box->sizeHint().width());
    EXPECT_EQ(box->width(), boxWidth);
    // The row reaches down to the box's bottom + SpacingY (the box, under the expand button, is
    // taller than the buttons): a footer's line then runs below the box.
    ASSERT_GT(form->ExpandButton->height() + box->height() + SpacingY, ButtonHeight);
    EXPECT_EQ(form->height(), form->BandTop + form->ExpandButton->height() + box->height() + SpacingY + MarginY);
    // The row counts the OK button, the verification text and the expand control with its
    // longer caption.
    const int okRow = 60 + ButtonGap;
    const int verificationRow = SpacingY + boxWidth;
    const int expandRow = 19 + SpacingX + 4 * CharW + SpacingX;
    EXPECT_EQ(form->width(), 2 * MarginX + okRow + verificationRow + expandRow);
}

TEST_F(FormLayoutTest, ExpandFooterAreaStartsTheBandAtTheExpandedText)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetExpandedText("More");
    d.SetDialogFlags({dfExpandedByDefault, dfExpandFooterArea});
    auto form = build(d);
    EXPECT_EQ(form->BandTop, form->ExpandedTop);
    EXPECT_EQ(form->ExpandedTop, AfterContent);
    form->SetExpanded(false);
    EXPECT_EQ(form->BandTop, button(*form, "OK")->y());
}

TEST_F(FormLayoutTest, ContentWiderThanItsRectangleWidensTheForm)
{
    for (bool hyperlinks : {false, true}) {
        SCOPED_TRACE(hyperlinks);
        TCustomQorTaskDialog d;
        plain(d);
        const int wordWidth = 60 * CharW;
        d.SetContent("a " + QString(60, QLatin1Char('w')));
        if (hyperlinks)
            d.SetDialogFlags({dfHyperlinks});
        auto form = build(d);
        const int rectWidth = 350 - 2 * MarginX;
        // The client grows by what the content needs beyond its rectangle.
        EXPECT_GE(form->ContentWidth, wordWidth);
        EXPECT_EQ(form->width(), 350 + (form->ContentWidth - rectWidth));
        if (!hyperlinks) {
            // Plain text breaks before the long word and measures it alone.
            EXPECT_EQ(form->ContentWidth, wordWidth);
            EXPECT_EQ(form->ContentHeight, 2 * LineH);
        }
    }
}

TEST_F(FormLayoutTest, ContentWiderThanTheScreenWidensTheFormOnlyToTheScreen)
{
    for (bool hyperlinks : {false, true}) {
        SCOPED_TRACE(hyperlinks);
        TCustomQorTaskDialog d;
        plain(d);
        d.SetContent("a " + QString(5000, QLatin1Char('w'))); // 35,000 pixels in one word
        if (hyperlinks)
            d.SetDialogFlags({dfHyperlinks});
        auto form = build(d);
        const int screenWidth = form->screen()->size().width();
        EXPECT_GT(form->width(), screenWidth / 2);
        EXPECT_LE(form->width(), screenWidth);
    }
}

// Found by the dialog form fuzz target: a live text update measured the form's lower bound again
// and widened the form past the screen.
TEST_F(FormLayoutTest, RefreshTextsKeepsTheFormNoWiderThanTheScreen)
{
    const QString wide = QString(2000, QLatin1Char('w')); // 14,000 pixels on one line
    struct Case {
        const char *name;
        std::function<void(TCustomQorTaskDialog &)> widen;
    };
    const Case cases[] = {
        {"title", [&](TCustomQorTaskDialog &d) { d.SetTitle(wide); }},
        {"radio caption", [&](TCustomQorTaskDialog &d) { d.SetRadioCaptions({wide}); }},
        {"verification text", [&](TCustomQorTaskDialog &d) { d.SetVerificationText(wide); }},
        {"expand control text",
         [&](TCustomQorTaskDialog &d) {
             d.SetExpandedText("more");
             d.SetExpandControlText(wide);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCustomQorTaskDialog d;
        plain(d);
        c.widen(d);
        auto form = build(d);
        const int screenWidth = form->screen()->size().width();
        EXPECT_LE(form->width(), screenWidth);
        form->RefreshTexts();
        EXPECT_GT(form->width(), screenWidth / 2);
        EXPECT_LE(form->width(), screenWidth);
    }
}

TEST_F(FormLayoutTest, ContentBesideAnIconWithoutInstruction)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetInstruction("");
    d.SetIcon(tiWarning);
    auto form = build(d);
    EXPECT_FALSE(form->InstructionLabel->isVisibleTo(form.get()));
    // The content line is shorter than the icon: the icon's height counts.
    EXPECT_EQ(form->BandTop, MarginY + 32 + SpacingY);
    // Content wraps in the column right of the icon.
    EXPECT_EQ(form->ContentHeight, LineH);
}

TEST_F(FormLayoutTest, RadioButtonsStackBelowTheInput)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetInputType(itEdit);
    d.SetRadioCaptions({"One", "Two"});
    auto form = build(d);
    const int top = AfterContent + 30;
    for (int i = 0; i < 2; ++i) {
        QWidget *radio = form->RadioButtonList[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(radio->x(), MarginX + MarginX);
        EXPECT_EQ(radio->y(), top + i * (BigLineH + 4));
        EXPECT_EQ(radio->width(), form->width() - radio->x() - MarginX);
        EXPECT_EQ(radio->height(), BigLineH); // the instruction's measured height
    }
    EXPECT_EQ(form->BandTop, top + 2 * (BigLineH + 4) + SpacingY - 4);
}

TEST_F(FormLayoutTest, RefreshTextsAfterLongerContentGrowsTheHeight)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetInputType(itEdit);
    auto form = build(d);
    const int height = form->height();
    const int editTop = form->InputEdit->y();
    d.SetContent("Body\\nsecond line\\nthird line");
    form->RefreshTexts();
    EXPECT_EQ(form->ContentHeight, 3 * LineH);
    EXPECT_EQ(form->height(), height + 2 * LineH);
    EXPECT_EQ(form->InputEdit->y(), editTop + 2 * LineH);
    EXPECT_EQ(form->BandTop, AfterContent + 2 * LineH + 30);
}

TEST_F(FormLayoutTest, RefreshTextsWidthRules)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetRadioCaptions({"One", "Two"});
    d.SetVerificationText(QString(40, QLatin1Char('v')));
    d.SetInitialRadioId(201);
    auto form = build(d);
    // Built with the verification box counted in the row.
    const int builtWidth = form->width();
    EXPECT_EQ(builtWidth, 2 * MarginX + (60 + ButtonGap) + 2 * SpacingY + 40 * CharW);
    qobject_cast<QRadioButton *>(form->RadioButtonList[0])->click();
    EXPECT_EQ(d.ChosenRadioId(), 200);

    form->RefreshTexts();
    // The user's choice stays, with the button that shows it.
    EXPECT_EQ(d.ChosenRadioId(), 200);
    EXPECT_TRUE(qobject_cast<QRadioButton *>(form->RadioButtonList[0])->isChecked());
    // The verification box still counts, as construction counted it.
    EXPECT_EQ(form->width(), builtWidth);
    EXPECT_EQ(form->VerificationCheckBox->x(), MarginY + 3);

    // A long instruction widens the form; a short one lets it shrink again to what its rows need.
    d.SetInstruction(QString(40, QLatin1Char('I')));
    form->RefreshTexts();
    EXPECT_EQ(form->width(), 40 * BigCharW + 2 * MarginX);
    d.SetInstruction("Hi");
    form->RefreshTexts();
    EXPECT_EQ(form->width(), builtWidth);
}

TEST_F(FormLayoutTest, ChangedInstructionIsShownWhole)
{
    TCustomQorTaskDialog d;
    plain(d);
    d.SetInstruction("Short");
    auto form = build(d);
    EXPECT_EQ(form->InstructionLabel->height(), BigLineH);

    // A text too long for one line at half the screen wraps there, and the rows below move down.
    const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
    const int wordsPerLine = (halfScreen / BigCharW + 1) / 5; // k words take 5k - 1 characters
    QString wrapped;
    for (int i = 0; i < 2 * wordsPerLine + 1; ++i)
        wrapped += "word ";
    d.SetInstruction(wrapped.trimmed());
    form->RefreshTexts();
    EXPECT_EQ(form->InstructionLabel->text(), wrapped.trimmed());
    EXPECT_TRUE(form->InstructionLabel->wordWrap());
    EXPECT_EQ(form->InstructionLabel->height(), 3 * BigLineH);
    EXPECT_LE(form->InstructionLabel->width(), halfScreen);
    EXPECT_EQ(form->BandTop, MarginY + 3 * BigLineH + SpacingY + LineH + SpacingY);

    // Back to one line.
    d.SetInstruction("Short again");
    form->RefreshTexts();
    EXPECT_EQ(form->InstructionLabel->height(), BigLineH);
    EXPECT_EQ(form->InstructionLabel->width(), 11 * BigCharW);
    EXPECT_EQ(form->BandTop, MarginY + BigLineH + SpacingY + LineH + SpacingY);
}

TEST_F(FormLayoutTest, WithoutComponentNothingHappens)
{
    TQorMessageForm form;
    form.SetDrawingCanvas(std::make_unique<FakeCanvas>());
    const QSize size = form.size();
    form.BuildControls(nullptr);
    form.ArrangeControls();
    form.RefreshTexts();
    EXPECT_EQ(form.size(), size);
    EXPECT_TRUE(form.findChildren<QWidget *>().isEmpty());
}
