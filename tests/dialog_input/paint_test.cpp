// The form's own face drawn on the fixed-metrics canvas, its text rectangles and the link hit-test.

#include "formfixture.h"
#include "tests/component/fakeservices.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

QRect noArea() { return rectLTRB(-1, -1, -1, -1); }

// Line ops as (x1, y1, x2, y2, pen).
struct Line {
    int x1, y1, x2, y2;
    TColor pen;
    bool operator==(const Line &) const = default;
};

QList<Line> linesOf(const FakeCanvas &canvas)
{
    QList<Line> lines;
    for (const FakeCanvas::Op &op : canvas.opsOfKind("line"))
        lines.append({op.rect.topLeft().x(), op.rect.topLeft().y(), op.rect.bottomRight().x(),
                      op.rect.bottomRight().y(), op.pen});
    return lines;
}

const FakeCanvas::Op *textOp(const FakeCanvas &canvas, const QString &text)
{
    for (const FakeCanvas::Op &op : canvas.ops)
        if (op.kind == "text" && op.text == text)
            return &op;
    return nullptr;
}

} // namespace

TEST(FormPaint, EmptyDialogPaintsBandTopLineAndLegacyFrame)
{
    FormFixture fx(QSize(400, 300));
    fx.form.BandTop = 200;
    struct Case {
        const char *name;
        bool vista;
        bool drawLegacyFrame;
        bool frame;
    };
    const Case cases[] = {
        {"older system", false, true, true},
        {"native task dialog system", true, true, false},
        {"frame switched off", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeServices services;
        services.hasGetLocaleInfoEx = c.vista;
        ScopedServices scoped(&services);
        TQorMessageForm::DrawLegacyFrame = c.drawLegacyFrame;
        fx.canvas->clearOps();
        fx.form.PaintOn(*fx.canvas);
        TQorMessageForm::DrawLegacyFrame = true;

        // The band starts SpacingY div 2 above BandTop and runs to the bottom at full width.
        const QList<FakeCanvas::Op> fills = fx.canvas->opsOfKind("fill");
        ASSERT_EQ(fills.size(), 1);
        EXPECT_EQ(fills[0].rect, rectLTRB(0, 191, 400, 300));
        EXPECT_EQ(fills[0].brush, TColor(0x00F0F0F0));
        EXPECT_EQ(linesOf(*fx.canvas), (QList<Line>{{0, 191, 400, 191, 0x00DFDFDF}}));
        const QList<FakeCanvas::Op> rects = fx.canvas->opsOfKind("rect");
        if (c.frame) {
            ASSERT_EQ(rects.size(), 1);
            EXPECT_EQ(rects[0].rect, rectLTRB(1, 1, 399, 299));
            EXPECT_EQ(rects[0].pen, TColor(0x00808080));
            EXPECT_EQ(rects[0].brush, clNone);
        } else {
            EXPECT_TRUE(rects.isEmpty());
        }
        EXPECT_TRUE(fx.canvas->drawnTexts().isEmpty());
        EXPECT_EQ(fx.canvas->brushColor(), clNone);
        EXPECT_EQ(fx.canvas->penStyle(), PenStyle::Solid);
    }

    // No band (BandTop 0): nothing at all.
    fx.form.BandTop = 0;
    fx.canvas->clearOps();
    fx.form.PaintOn(*fx.canvas);
    EXPECT_TRUE(fx.canvas->ops.isEmpty());
}

TEST(FormPaint, ContentAsPlainTextOrMarkup)
{
    FormFixture fx;
    fx.component.SetContent("a <b>x</b> & y\\nz");
    fx.form.ContentHeight = 30;
    const QRect area = fx.form.GetContentRect();
    ASSERT_EQ(area, rectLTRB(14, 15, 386, 45));

    // Plain: tags and "&" shown literally, "\n" breaks the line, word break and tab expansion.
    fx.form.PaintOn(*fx.canvas);
    const FakeCanvas::Op *first = textOp(*fx.canvas, "a <b>x</b> & y");
    const FakeCanvas::Op *second = textOp(*fx.canvas, "z");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->rect.topLeft(), QPoint(14, 15));
    EXPECT_EQ(second->rect.topLeft(), QPoint(14, 30));
    EXPECT_EQ(first->flags, unsigned(dtWordBreak | dtExpandTabs | dtNoPrefix));
    EXPECT_EQ(first->brush, clNone);

    // Markup: the tags format the text, "\n" still breaks the line.
    fx.component.SetDialogFlags({dfHyperlinks});
    fx.canvas->clearOps();
    fx.form.PaintOn(*fx.canvas);
    const QString drawn = fx.canvas->drawnTexts().join("|");
    EXPECT_FALSE(drawn.contains("<")) << drawn.toStdString();
    const FakeCanvas::Op *bold = textOp(*fx.canvas, "x");
    ASSERT_TRUE(bold) << drawn.toStdString();
    EXPECT_TRUE(bold->font.bold());
    const FakeCanvas::Op *lineTwo = textOp(*fx.canvas, "z");
    ASSERT_TRUE(lineTwo) << drawn.toStdString();
    EXPECT_EQ(lineTwo->rect.left(), 14 + 1); // the renderer's lines start one pixel inside its rectangle
    EXPECT_GE(lineTwo->rect.top(), 30);
}

TEST(FormPaint, FooterSeparatorIconAndMarkupText)
{
    struct Case {
        const char *name;
        bool icon;
        int textLeft;
    };
    // The renderer's lines start one pixel inside its rectangle.
    for (const Case &c : {Case{"no footer icon", false, 14 + 1}, Case{"footer icon", true, 34 + 1}}) {
        SCOPED_TRACE(c.name);
        FormFixture fx(QSize(400, 300));
        fx.form.BandTop = 0;
        fx.component.SetFooter("<b>f</b> end"); // markup although dfHyperlinks is clear
        fx.form.FooterHeight = 15;
        if (c.icon) {
            fx.component.SetFooterIcon(tfiWarning);
            fx.form.FooterIconId = FooterIconIds[tfiWarning];
            fx.form.FooterImage = new QLabel(&fx.form);
            fx.form.FooterImage->hide();
        }
        ASSERT_EQ(fx.form.GetFooterRect(), rectLTRB(14, 275, 386, 300));
        fx.form.PaintOn(*fx.canvas);

        // Separator SpacingY above the footer: grey line, white line below it.
        EXPECT_EQ(linesOf(*fx.canvas), (QList<Line>{{2, 256, 397, 256, 0x00DFDFDF}, {2, 257, 397, 257, 0x00FFFFFF}}));
        const QList<FakeCanvas::Op> draws = fx.canvas->opsOfKind("draw");
        if (c.icon) {
            ASSERT_EQ(draws.size(), 1);
            EXPECT_EQ(draws[0].rect, QRect(14, 275, 16, 16));
        } else {
            EXPECT_TRUE(draws.isEmpty());
        }
        const FakeCanvas::Op *bold = textOp(*fx.canvas, "f");
        ASSERT_TRUE(bold) << fx.canvas->drawnTexts().join("|").toStdString();
        EXPECT_TRUE(bold->font.bold());
        EXPECT_EQ(bold->rect.left(), c.textLeft);
        EXPECT_EQ(bold->rect.top(), 275);
    }
}

TEST(FormPaint, FooterIconPictureOnTheRealCanvas)
{
    // The 16 x 16 footer image as painted: the stock icon or the shield, on the band grey.
    for (TTaskDialogFooterIcon icon : {tfiWarning, tfiShield}) {
        SCOPED_TRACE(int(icon));
        TCustomQorTaskDialog component;
        component.SetFooter("footer");
        component.SetFooterIcon(icon);
        TQorMessageForm form;
        form.DialogComponent = &component;
        form.MarginX = 14;
        form.SpacingY = 19;
        form.FooterHeight = 15;
        form.BandTop = 150;
        form.FooterIconId = FooterIconIds[icon];
        form.FooterImage = new QLabel(&form);
        form.FooterImage->hide();
        form.resize(300, 200);
        const QImage image = form.grab().toImage();
        int notGrey = 0;
        for (int y = 175; y < 191; ++y)
            for (int x = 14; x < 30; ++x)
                notGrey += (image.pixel(x, y) & 0xFFFFFF) != 0xF0F0F0;
        EXPECT_GT(notGrey, 20); // an icon was drawn into the square
        // Outside the square the band is plain grey.
        EXPECT_EQ(image.pixel(12, 180) & 0xFFFFFF, 0xF0F0F0u);
        // The square's black outline is its transparent colour: along its edge the band or the
        // icon shows, never the outline.
        int outline = 0;
        for (int i = 0; i < 16; ++i)
            for (const QPoint edge :
                 {QPoint(14 + i, 175), QPoint(14 + i, 190), QPoint(14, 175 + i), QPoint(29, 175 + i)})
                outline += (image.pixel(edge) & 0xFFFFFF) == 0;
        EXPECT_EQ(outline, 0);
    }
}

TEST(FormPaint, PaintEventDrawsBandAndFrameOnTheWidget)
{
    TCustomQorTaskDialog component;
    TQorMessageForm form;
    form.DialogComponent = &component;
    form.SpacingY = 19;
    form.BandTop = 150;
    form.resize(300, 200);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, Qt::white);
    form.setPalette(palette);
    form.setAutoFillBackground(true);
    const QImage image = form.grab().toImage();
    EXPECT_EQ(image.pixel(50, 50) & 0xFFFFFF, 0xFFFFFFu);  // white face
    EXPECT_EQ(image.pixel(50, 141) & 0xFFFFFF, 0xDFDFDFu); // band's top line at 150 - 9
    EXPECT_EQ(image.pixel(50, 170) & 0xFFFFFF, 0xF0F0F0u); // band
    EXPECT_EQ(image.pixel(1, 50) & 0xFFFFFF, 0x808080u);   // legacy frame
    EXPECT_EQ(image.pixel(0, 50) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(FormPaint, ExpandCaptionFollowsTheState)
{
    FormFixture fx;
    fx.component.SetExpandedText("more text");
    fx.component.SetExpandControlText("&Less");
    fx.component.SetCollapsControlText("&More");
    fx.form.ExpandedTop = 100;
    fx.form.ExpandedHeight = 15;
    fx.addExpandButton(QRect(15, 200, 19, 19));

    fx.form.PaintOn(*fx.canvas);
    const FakeCanvas::Op *caption = textOp(*fx.canvas, "Less");
    ASSERT_TRUE(caption) << fx.canvas->drawnTexts().join("|").toStdString();
    EXPECT_EQ(caption->rect.left(), 15 + 19 + 18 - 5);
    EXPECT_EQ(caption->rect.top(), 200 + (19 - 15) / 2);           // vertically centred
    EXPECT_EQ(caption->flags, unsigned(dtSingleLine | dtVCenter)); // "&" marks the accelerator
    EXPECT_TRUE(textOp(*fx.canvas, "more text"));

    fx.form.Expanded = false;
    fx.canvas->clearOps();
    fx.form.PaintOn(*fx.canvas);
    EXPECT_TRUE(textOp(*fx.canvas, "More"));
    EXPECT_FALSE(textOp(*fx.canvas, "Less"));
    EXPECT_FALSE(textOp(*fx.canvas, "more text"));
}

TEST(FormRects, AreasFollowIconLabelAndLayout)
{
    FormFixture fx(QSize(400, 300));
    // No texts: no areas (expanded text area exists while expanded, empty without text).
    EXPECT_EQ(fx.form.GetContentRect(), noArea());
    EXPECT_EQ(fx.form.GetFooterRect(), noArea());
    fx.form.Expanded = false;
    EXPECT_EQ(fx.form.GetExpandedTextRect(), noArea());
    fx.form.Expanded = true;
    fx.form.ExpandedTop = 120;
    fx.form.ExpandedHeight = 0;
    EXPECT_EQ(fx.form.GetExpandedTextRect(), rectLTRB(14, 120, 386, 120));

    fx.component.SetContent("content");
    fx.component.SetFooter("footer");
    fx.form.ContentHeight = 30;
    fx.form.ExpandedHeight = 45;
    fx.form.FooterHeight = 20;
    EXPECT_EQ(fx.form.GetContentRect(), rectLTRB(14, 15, 386, 45));
    EXPECT_EQ(fx.form.GetExpandedTextRect(), rectLTRB(14, 120, 386, 165));
    EXPECT_EQ(fx.form.GetFooterRect(), rectLTRB(14, 270, 386, 300));

    // With the icon the text column starts right of it; with an instruction, below the label.
    fx.form.IconImage = new QLabel(&fx.form);
    fx.form.IconImage->setGeometry(14, 15, 32, 32);
    fx.form.InstructionLabel = new QLabel(&fx.form);
    fx.form.InstructionLabel->setGeometry(64, 15, 200, 19);
    EXPECT_EQ(fx.form.GetContentRect(), rectLTRB(14 + 32 + 18, 15, 386, 45)); // empty caption: MarginY
    fx.form.InstructionLabel->setText("Instruction");
    fx.form.InstructionLabel->setGeometry(64, 15, 200, 19);
    EXPECT_EQ(fx.form.GetContentRect(), rectLTRB(64, 15 + 19 + 19, 386, 53 + 30));
    EXPECT_EQ(fx.form.GetExpandedTextRect(), rectLTRB(64, 120, 386, 165));
}

namespace {

// Content with two links on one line, footer with one link; the footer overlaps the content.
struct LinkForm : FormFixture {
    LinkForm()
    {
        component.SetContent(R"(Go <a href="http://one.example/">here</a> or <a href="two">there</a>)");
        component.SetFooter(R"(<a href="foot">F</a>ooter)");
        component.SetDialogFlags({dfHyperlinks});
        form.ContentHeight = 15;
        form.FooterHeight = 15;
    }
};

} // namespace

TEST(FormAnchorAt, LinksUnderThePoint)
{
    LinkForm fx;
    // Lines start one pixel inside the area; "Go " is 3 characters of 7 pixels: "here" spans
    // 36..64, "there" 92..127 on the line at 15; the footer's "F" spans 15..22.
    struct Case {
        int x, y;
        const char *href;
    };
    const Case cases[] = {
        {36, 20, "http://one.example/"},
        {62, 29, "http://one.example/"},
        {20, 20, ""}, // plain text
        {100, 20, "two"},
        {100, 30, ""},     // bottom edge of the content area is outside
        {15, 280, "foot"}, // footer starts at MarginX without an icon
        {14, 280, ""},
        {30, 280, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1,%2").arg(c.x).arg(c.y).toStdString());
        EXPECT_EQ(fx.form.AnchorAt(c.x, c.y), QString(c.href));
    }

    // The bottom edge of an area is outside it, even where the text itself goes on.
    fx.form.ContentHeight = 10;
    EXPECT_EQ(fx.form.AnchorAt(36, 24), "http://one.example/");
    EXPECT_EQ(fx.form.AnchorAt(36, 25), "");

    // With a footer icon the footer text starts 20 pixels further right.
    fx.form.FooterImage = new QLabel(&fx.form);
    EXPECT_EQ(fx.form.AnchorAt(16, 280), "");
    EXPECT_EQ(fx.form.AnchorAt(36, 280), "foot");
}

TEST(FormAnchorAt, FooterWinsOverlapsAndHiddenTextsAreNotHit)
{
    LinkForm fx;
    // Content tall enough to reach into the footer area: the footer is tested first.
    fx.component.SetContent(QString(R"(<a href="content">%1</a>)")
                                .arg(QString(1000, 'x').replace(QString(20, 'x'), QString(20, 'x') + ' ')));
    fx.form.ContentHeight = 300;
    EXPECT_EQ(fx.form.AnchorAt(100, 100), "content");
    EXPECT_EQ(fx.form.AnchorAt(100, 280), ""); // inside the footer, not on its link
    EXPECT_EQ(fx.form.AnchorAt(16, 280), "foot");

    // Expanded text: hit while expanded only; content is hit-tested as markup even without
    // dfHyperlinks, and a backslash with a capital N breaks the line there too.
    LinkForm ex;
    ex.component.SetDialogFlags({});
    ex.component.SetContent(R"(x\N<a href="second">line</a>)");
    ex.component.SetExpandedText(R"(<a href="exp">more</a>)");
    ex.form.ContentHeight = 30;
    ex.form.ExpandedTop = 100;
    ex.form.ExpandedHeight = 15;
    EXPECT_EQ(ex.form.AnchorAt(16, 32), "second");
    // ... also after a backslash that breaks nothing.
    LinkForm after;
    after.component.SetDialogFlags({});
    after.component.SetContent(R"(a\b\N<a href="second">line</a>)");
    after.form.ContentHeight = 30;
    EXPECT_EQ(after.form.AnchorAt(16, 32), "second");
    EXPECT_EQ(ex.form.AnchorAt(16, 105), "exp");
    ex.form.Expanded = false;
    EXPECT_EQ(ex.form.AnchorAt(16, 105), "");
    EXPECT_EQ(ex.form.AnchorAt(0, 0), "");

    // Without a component nothing is hit.
    ex.form.DialogComponent = nullptr;
    EXPECT_EQ(ex.form.AnchorAt(16, 32), "");
}

TEST(FormPaint, HiddenBlinkingFooterTextDoesNotShowOnTheRealCanvas)
{
    // The form paints its texts with a clear brush, so blinking text has no background colour to
    // take; in its hidden phase it must look like no text at all.
    auto shoot = [](const char *footer) {
        TCustomQorTaskDialog component;
        component.SetInstruction("Instruction");
        component.SetFooter(footer);
        std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&component));
        QPalette palette = form->palette();
        palette.setColor(QPalette::Window, Qt::white);
        form->setPalette(palette);
        form->setAutoFillBackground(true);
        return form->grab().toImage();
    };
    const QImage blinking = shoot("<bl>WWWWWWWW</bl>");
    const QImage hidden = shoot("<z>WWWWWWWW</z>");
    const QImage shown = shoot("WWWWWWWW");
    ASSERT_EQ(blinking.size(), hidden.size());
    ASSERT_EQ(shown.size(), hidden.size());
    EXPECT_NE(shown, hidden); // the footer text is painted in the picture
    EXPECT_EQ(blinking, hidden);
}
