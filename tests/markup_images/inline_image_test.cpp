// <IMG ...> on the fake canvas: sources, room taken, line breaking, alignment, hit test.
// Fake canvas metrics: an 8-point character is 7 x 15; a line's left edge is Bounds.Left + 1.

#include "fakeproviders.h"
#include "tests/markup/markuptesthelpers.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Qor;

namespace {

QList<FakeCanvas::Op> graphics(const FakeCanvas &canvas)
{
    QList<FakeCanvas::Op> result;
    for (const auto &op : canvas.ops)
        if (op.kind == QLatin1String("draw") || op.kind == QLatin1String("stretch") || op.kind == QLatin1String("fill"))
            result.append(op);
    return result;
}

const FakeCanvas::Op *textOp(const MarkupRun &run, const QString &text)
{
    for (const auto &op : run.canvas.ops)
        if (op.kind == QLatin1String("text") && op.text == text)
            return &op;
    return nullptr;
}

// A run with a named picture "pic" (and "hover" for ALT sources) available.
struct ImageRun : MarkupRun {
    FakePictureSource source;
    FakePicture pic{20, 40};
    FakePicture hover{20, 40}; // a hover image of the same size
    explicit ImageRun(const QString &markup, QRect bounds = rectLTRB(0, 0, 300, 1000)) : MarkupRun(markup, bounds)
    {
        source.pictures.insert(QStringLiteral("pic"), &pic);
        source.pictures.insert(QStringLiteral("hover"), &hover);
        in.PictureSource = &source;
    }
};

} // namespace

TEST(InlineImage, SourceThatResolvesToNothingTakesNoRoom)
{
    FakePicture emptyPicture(20, 40);
    emptyPicture.isEmpty = true;
    const QString cases[] = {
        QStringLiteral("a<img src=\"unknown\">b"),         // no picture of that name
        QStringLiteral("a<img src=\"c:\\pics\\x.png\">b"), // a colon but no known form
        QStringLiteral("a<img src=\"IDX:0\">b"),           // no image list
        QStringLiteral("a<img src=\"SSYS:1\">b"),          // no shell icons
        QStringLiteral("a<img src=\"RES://x\">b"),         // no picture cache
        QStringLiteral("a<img src=\"blank\">b"),           // an empty picture
        QStringLiteral("a<img>b"),                         // no source at all
    };
    for (const QString &markup : cases) {
        SCOPED_TRACE(markup.toStdString());
        ImageRun run(markup);
        run.source.pictures.insert(QStringLiteral("blank"), &emptyPicture);
        run.go();
        EXPECT_TRUE(graphics(run.canvas).isEmpty());
        ASSERT_NE(textOp(run, QStringLiteral("b")), nullptr);
        EXPECT_EQ(textOp(run, QStringLiteral("b"))->rect, QRect(8, 0, 7, 15)); // right after "a"
        EXPECT_EQ(run.out.ExtentX, 14 + 2);
        EXPECT_EQ(run.out.ExtentY, 15);
    }
}

TEST(InlineImage, NaturalSizePictureWidensAndHeightensTheLine)
{
    ImageRun run(QStringLiteral("x<img src=\"pic\">y<br>z"));
    run.pic.displayW = 20;
    run.pic.displayH = 40;
    run.go();
    const auto g = graphics(run.canvas);
    ASSERT_EQ(g.size(), 1);
    EXPECT_EQ(g[0].kind, QStringLiteral("draw"));
    EXPECT_EQ(g[0].rect.topLeft(), QPoint(8, 0)); // top edge on the line top, after "x"
    EXPECT_EQ(run.pic.countFramesCalls, 1);       // frames are counted before drawing
    EXPECT_FALSE(run.pic.stretch);
    EXPECT_EQ(textOp(run, QStringLiteral("y"))->rect, QRect(28, 25, 7, 15)); // on the image's bottom edge
    EXPECT_EQ(textOp(run, QStringLiteral("z"))->rect, QRect(1, 40, 7, 15));
    EXPECT_EQ(run.out.ExtentX, 7 + 20 + 7 + 2);
    EXPECT_EQ(run.out.ExtentY, 40 + 15);
}

TEST(InlineImage, FrameOffsetMovesTheDrawingOnly)
{
    ImageRun run(QStringLiteral("x<img src=\"pic\">y"));
    run.pic.frameLeft = 3;
    run.pic.frameTop = 4;
    run.go();
    const auto g = graphics(run.canvas);
    ASSERT_EQ(g.size(), 1);
    EXPECT_EQ(g[0].rect.topLeft(), QPoint(8 + 3, 4));
    EXPECT_EQ(textOp(run, QStringLiteral("y"))->rect.left(), 28); // layout unchanged
}

TEST(InlineImage, SizesAreScaledByTheDeviceResolution)
{
    struct Case {
        QString markup;
        int dpi;
        int displayW, displayH;
        QRect drawn; // what is drawn (kind "draw": only its top-left counts)
        QString kind;
        int roomW, roomH; // what the layout reserves
    };
    const Case cases[] = {
        {QStringLiteral("<img src=\"pic\">"), 96, 20, 40, QRect(1, 0, 20, 40), QStringLiteral("draw"), 20, 40},
        {QStringLiteral("<img src=\"pic\">"), 144, 5, 7, QRect(1, 0, 20, 40), QStringLiteral("draw"), 8, 11},
        {QStringLiteral("<img src=\"pic\">"), 192, 20, 40, QRect(1, 0, 20, 40), QStringLiteral("draw"), 40, 80},
        // WIDTH and HEIGHT: drawn stretched at the given size, laid out device-scaled.
        {QStringLiteral("<img src=\"pic\" width=\"30\" height=\"12\">"), 96, 20, 40, QRect(1, 0, 30, 12),
         QStringLiteral("stretch"), 30, 12},
        {QStringLiteral("<img src=\"pic\" width=\"30px\" height=\"12\">"), 192, 20, 40, QRect(1, 0, 30, 12),
         QStringLiteral("stretch"), 60, 24},
        // Only one of them, or a zero: natural size.
        {QStringLiteral("<img src=\"pic\" width=\"30\">"), 96, 20, 40, QRect(1, 0, 20, 40), QStringLiteral("draw"), 20,
         40},
        {QStringLiteral("<img src=\"pic\" width=\"30\" height=\"0\">"), 96, 20, 40, QRect(1, 0, 20, 40),
         QStringLiteral("draw"), 20, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.markup + QStringLiteral(" dpi ") + QString::number(c.dpi)).toStdString());
        ImageRun run(c.markup + QStringLiteral("y"));
        run.canvas.dpiX = run.canvas.dpiY = c.dpi;
        run.pic.displayW = c.displayW;
        run.pic.displayH = c.displayH;
        run.go();
        const auto g = graphics(run.canvas);
        ASSERT_EQ(g.size(), 1);
        EXPECT_EQ(g[0].kind, c.kind);
        if (c.kind == QLatin1String("stretch")) {
            EXPECT_EQ(g[0].rect, c.drawn);
            EXPECT_TRUE(run.pic.stretch);
        } else {
            EXPECT_EQ(g[0].rect.topLeft(), c.drawn.topLeft());
        }
        // "y" follows the reserved room; with no ALIGN it stands on the image's bottom edge.
        const int fh = run.canvas.lineHeight(run.canvas.font());
        EXPECT_EQ(textOp(run, QStringLiteral("y"))->rect.left(), 1 + c.roomW);
        EXPECT_EQ(run.out.ExtentY, std::max(c.roomH, fh));
    }
}

TEST(InlineImage, ExtremeSizesAreLimited)
{
    const QString huge = QStringLiteral("<img src=\"pic\" width=\"99999999999\" height=\"2147483647\">");
    ImageRun run(huge + huge + QStringLiteral("<img src=\"pic\">") + huge);
    run.pic.displayW = INT_MAX;
    run.pic.displayH = INT_MAX;
    run.canvas.dpiX = 192;
    run.go();
    const auto stretched = run.canvas.opsOfKind(QStringLiteral("stretch"));
    ASSERT_EQ(stretched.size(), 3);
    EXPECT_EQ(stretched[0].rect, QRect(1, 0, kMarkupMaxImageSize, kMarkupMaxImageSize));
    // Every image is wider than the line and is placed on it anyway.
    EXPECT_EQ(stretched[1].rect.left(), 1 + kMarkupMaxImageSize);
    EXPECT_EQ(run.canvas.opsOfKind(QStringLiteral("draw")).at(0).rect.left(), 1 + 2 * kMarkupMaxImageSize);
    EXPECT_EQ(stretched[2].rect.left(), 1 + 3 * kMarkupMaxImageSize);
    EXPECT_EQ(run.out.ExtentX, 4 * kMarkupMaxImageSize + 2);
    EXPECT_EQ(run.out.ExtentY, kMarkupMaxImageSize);
}

TEST(InlineImage, ImageThatDoesNotFitMovesToTheNextLine)
{
    // The line is 49 pixels wide (50 - the left edge at 1); "abc" takes 21.
    ImageRun run(QStringLiteral("abc<img src=\"pic\">d"), rectLTRB(0, 0, 50, 1000));
    run.pic.displayW = 30;
    run.pic.displayH = 20;
    run.go();
    const auto g = graphics(run.canvas);
    ASSERT_EQ(g.size(), 1);
    EXPECT_EQ(g[0].rect.topLeft(), QPoint(1, 15)); // starts the second line
    EXPECT_EQ(textOp(run, QStringLiteral("abc"))->rect, QRect(1, 0, 21, 15));
    EXPECT_EQ(textOp(run, QStringLiteral("d"))->rect, QRect(31, 15 + 20 - 15, 7, 15));
    EXPECT_EQ(run.out.ExtentY, 15 + 20);
}

TEST(InlineImage, ImageWiderThanTheLineIsPlacedAnyway)
{
    ImageRun run(QStringLiteral("abc <img src=\"pic\"> d"), rectLTRB(0, 0, 50, 1000));
    run.pic.displayW = 60;
    run.pic.displayH = 20;
    run.go();
    const auto g = graphics(run.canvas);
    ASSERT_EQ(g.size(), 1);
    EXPECT_EQ(g[0].rect.topLeft(), QPoint(29, 0));               // stays after "abc "
    EXPECT_EQ(textOp(run, QStringLiteral("d"))->rect.top(), 20); // the text after the blank wraps below it
}

namespace {

// A linked image: "ab" ends at x 15; SRC and ALT are 20 x 40.
const QString kLinkedImage = QStringLiteral("ab<a href=\"go\"><img src=\"pic\" alt=\"hover\"></a>");

} // namespace

TEST(InlineImage, HitTestFindsTheImageInsideAnAnchor)
{
    struct Case {
        QString markup;
        int hitX, hitY;
        bool hit;
    };
    // Hit testing as the dialog does it: both calls of each line measure.
    const Case cases[] = {
        {kLinkedImage, 20, 10, true},
        {kLinkedImage, 34, 39, true},
        {kLinkedImage, 15, 10, false}, // edges are outside
        {kLinkedImage, 35, 10, false},
        {kLinkedImage, 20, 0, false},
        {kLinkedImage, 20, 40, false},
        {QStringLiteral("ab<img src=\"pic\" alt=\"hover\">"), 20, 10, false}, // not in an anchor
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.markup + QStringLiteral(" at %1,%2").arg(c.hitX).arg(c.hitY)).toStdString());
        ImageRun run(c.markup);
        run.in.MeasureOnly = true;
        run.in.HitX = c.hitX;
        run.in.HitY = c.hitY;
        run.out.AnchorUnderPoint = QStringLiteral("none");
        run.go();
        EXPECT_EQ(run.hit, c.hit);
        EXPECT_EQ(run.out.AnchorUnderPoint, c.hit ? QStringLiteral("go") : QStringLiteral("none"));
        EXPECT_TRUE(run.canvas.ops.isEmpty());
        EXPECT_EQ(run.out.ExtentX, 14 + 20 + 2);
    }
}

TEST(InlineImage, HoveredImageIsDrawnFromItsAltSource)
{
    struct Case {
        int hitX, hitY;
        bool hover;
    };
    const Case cases[] = {{20, 5, true}, {15, 5, false}, {2, 5, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hitX << "," << c.hitY);
        ImageRun run(kLinkedImage + QStringLiteral("x"));
        run.in.HitX = c.hitX;
        run.in.HitY = c.hitY;
        run.out.AnchorUnderPoint = QStringLiteral("none");
        run.go();
        const auto g = graphics(run.canvas);
        ASSERT_EQ(g.size(), 1);
        EXPECT_EQ(g[0].rect, QRect(15, 0, 20, 40));
        // The ALT source keeps its case.
        EXPECT_EQ(run.hover.draws, c.hover ? 1 : 0);
        EXPECT_EQ(run.pic.draws, c.hover ? 0 : 1);
        EXPECT_EQ(textOp(run, QStringLiteral("x"))->rect.left(), 35);
        // The drawing call tests the image where it is drawn, not left of it.
        EXPECT_EQ(run.hit, c.hover);
        EXPECT_EQ(run.out.AnchorUnderPoint, c.hover ? QStringLiteral("go") : QStringLiteral("none"));
    }
}

TEST(InlineImage, SourceKeepsItsCaseAndFallsBackToTheFirstQuotedText)
{
    ImageRun run(QStringLiteral("<img src=\"Pic\"><img \"pic\" alt=\"x\">"));
    run.go();
    EXPECT_EQ(run.source.asked, QStringList({QStringLiteral("Pic"), QStringLiteral("pic"), QStringLiteral("Pic"),
                                             QStringLiteral("pic")}));
    EXPECT_EQ(graphics(run.canvas).size(), 1); // "Pic" is not "pic"
}

TEST(InlineImage, IconListImages)
{
    struct Case {
        QString source;
        bool scale;
        double imageScale;
        int dpi;
        std::vector<int> drawn;
        std::vector<int> stretched;
        QRect stretchRect;
        int roomW;
    };
    // Five images of 5 x 7.
    const Case cases[] = {
        {QStringLiteral("IDX:1"), false, 1.0, 96, {1}, {}, {}, 5},
        {QStringLiteral("idx:4"), false, 1.0, 96, {4}, {}, {}, 5},
        {QStringLiteral("IDX:5"), false, 1.0, 96, {}, {}, {}, 0},    // not below the count: nothing
        {QStringLiteral("IDX:-1"), false, 1.0, 96, {}, {}, {}, 5},   // negative: room, no drawing
        {QStringLiteral("IDX:2"), false, 1.0, 192, {2}, {}, {}, 10}, // room device-scaled
        // Scaled into round(5 * 0.5) x round(7 * 0.5): halves go to even, 2.5 -> 2 and 3.5 -> 4.
        {QStringLiteral("IDX:3"), true, 0.5, 96, {}, {3}, QRect(1, 0, 2, 4), 5},
        {QStringLiteral("IDX:0"), true, 3.0, 96, {}, {0}, QRect(1, 0, 15, 21), 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        FakeIconList list(5, 5, 7);
        MarkupRun run(QStringLiteral("<img src=\"") + c.source + QStringLiteral("\">y"));
        run.canvas.dpiX = run.canvas.dpiY = c.dpi;
        run.in.IconList = &list;
        run.in.ScaleImages = c.scale;
        run.in.ImageScale = c.imageScale;
        run.go();
        EXPECT_EQ(list.drawn, c.drawn);
        EXPECT_EQ(list.stretched, c.stretched);
        if (!c.stretched.empty()) {
            EXPECT_EQ(run.canvas.opsOfKind(QStringLiteral("stretch")).at(0).rect, c.stretchRect);
        }
        if (!c.drawn.empty()) {
            EXPECT_EQ(run.canvas.opsOfKind(QStringLiteral("draw")).at(0).rect.topLeft(), QPoint(1, 0));
        }
        EXPECT_EQ(textOp(run, QStringLiteral("y"))->rect.left(), 1 + c.roomW);
    }
}

TEST(InlineImage, ShellIconsAreAskedWithTheirSizeAndDrawFlag)
{
    FakeShellIcons shell;
    MarkupRun run(QStringLiteral("a<img src=\"ssys:C:\\folder\"><img src=\"LSYS:3\">b"));
    run.canvas.dpiX = 192;
    run.in.ShellIcons = &shell;
    run.in.ScaleImages = true;
    run.in.ImageScale = 1.5;
    run.go();
    ASSERT_EQ(shell.calls.size(), 4u); // measuring and drawing call of the line
    EXPECT_FALSE(shell.calls[0].draw);
    EXPECT_FALSE(shell.calls[0].large);
    EXPECT_EQ(shell.calls[0].name, QStringLiteral("C:\\folder"));
    EXPECT_TRUE(shell.calls[1].large);
    EXPECT_EQ(shell.calls[1].name, QStringLiteral("3"));
    EXPECT_TRUE(shell.calls[2].draw);
    EXPECT_TRUE(shell.calls[2].scaled);
    EXPECT_EQ(shell.calls[2].scale, 1.5);
    EXPECT_EQ(QPoint(shell.calls[2].x, shell.calls[2].y), QPoint(8, 0));
    EXPECT_EQ(QPoint(shell.calls[3].x, shell.calls[3].y), QPoint(8 + 32, 0)); // 16 wide at 192 dpi
    EXPECT_EQ(textOp(run, QStringLiteral("b"))->rect.left(), 8 + 32 + 64);
    EXPECT_EQ(run.out.ExtentY, 32); // heights at 96 dpi vertically
}

TEST(InlineImage, DefaultShellIconsServeRendersThatNameNone)
{
    FakeShellIcons shell;
    SetDefaultMarkupShellIcons(&shell);
    MarkupRun run(QStringLiteral("<img src=\"SSYS:.txt\">"));
    run.go();
    SetDefaultMarkupShellIcons(nullptr);
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[1].name, QStringLiteral(".txt"));
    EXPECT_EQ(run.out.ExtentX, 16 + 2);
}

TEST(InlineImage, AddressedSourcesAreLoadedOnceIntoTheCache)
{
    FakePictureCache cache;
    cache.pictureW = 12;
    cache.pictureH = 8;
    const QString markup =
        QStringLiteral("<img src=\"RES://Logo\"><img src=\"http://host/a.png\"><img src=\"RES://Logo\">");
    for (int render = 0; render < 2; ++render) {
        MarkupRun run(markup);
        run.in.PictureCache = &cache;
        run.go();
        ASSERT_EQ(cache.items.size(), 2u);
        EXPECT_EQ(cache.items[0]->sourceId, QStringLiteral("RES://Logo"));
        EXPECT_EQ(cache.items[1]->sourceId, QStringLiteral("http://host/a.png"));
        for (const auto &p : cache.items) {
            EXPECT_EQ(p->loads, 1);
            EXPECT_FALSE(p->asynchronous);
        }
        EXPECT_EQ(run.canvas.opsOfKind(QStringLiteral("draw")).size(), 3);
        EXPECT_EQ(run.out.ExtentX, 3 * 12 + 2);
    }
}

TEST(InlineImage, HoveredImageKeepsItsPlaceAndStaysClickable)
{
    // The ALT source names a picture of another size, or none at all; written in mixed case.
    struct Case {
        const char *alt;
        bool resolves;
    };
    const Case cases[] = {{"Big", true}, {"Missing", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alt);
        const QString markup =
            QStringLiteral("ab<a href=\"go\"><img src=\"pic\" alt=\"%1\"></a>x").arg(QLatin1String(c.alt));
        FakePicture big(30, 10);
        ImageRun run(markup);
        run.source.pictures.insert(QStringLiteral("Big"), &big);
        run.in.HitX = 20;
        run.in.HitY = 30; // inside the measured 20 x 40 image, below the 30 x 10 ALT picture
        run.out.AnchorUnderPoint = QStringLiteral("none");
        run.go();
        const auto g = graphics(run.canvas);
        ASSERT_EQ(g.size(), c.resolves ? 1 : 0);
        if (c.resolves) {
            // Wider than the room: shrunk into it, its proportions kept.
            EXPECT_EQ(g[0].kind, QStringLiteral("stretch"));
            EXPECT_EQ(g[0].rect, QRect(15, 0, 20, 7));
            EXPECT_EQ(big.draws, 1);
            EXPECT_FALSE(big.stretch);
        }
        EXPECT_EQ(run.pic.draws, 0);
        // The text after it stays where it was measured, on the measured image's bottom.
        EXPECT_EQ(textOp(run, QStringLiteral("x"))->rect, QRect(35, 25, 7, 15));
        EXPECT_TRUE(run.hit);
        EXPECT_EQ(run.out.AnchorUnderPoint, QStringLiteral("go"));

        // The pointer test the dialog makes: both calls of the line measure.
        ImageRun pointer(markup);
        pointer.source.pictures.insert(QStringLiteral("Big"), &big);
        pointer.in.MeasureOnly = pointer.in.KeepColors = true;
        pointer.in.HitX = 20;
        pointer.in.HitY = 30;
        pointer.go();
        EXPECT_TRUE(pointer.hit);
        EXPECT_EQ(pointer.out.AnchorUnderPoint, QStringLiteral("go"));
        EXPECT_EQ(pointer.out.ExtentX, 14 + 20 + 7 + 2);
    }
}

TEST(InlineImage, AlignAndWrapPlaceTheTextOfTheLine)
{
    // A 20 x 40 image on a line of 15-pixel text: the text stands on the image's bottom edge, at its
    // top, in its middle, or (WRAP) the line keeps the text's height and the image reaches below.
    struct Case {
        const char *attributes;
        int textTop; // of "a" before and "b" after the image
        int nextTop; // of "c" on the next line
        int extentY;
    };
    const Case cases[] = {
        {"", 40 - 15, 40, 55},
        {" align=\"top\"", 0, 40, 55},
        {" ALIGN=\"Top\"", 0, 40, 55},
        {" align=\"middle\"", 40 - (40 - 15) / 2 - 15, 40, 55}, // raised by half the difference, rounded down
        {" align=\"bottom\"", 40 - 15, 40, 55},
        {" align=top", 40 - 15, 40, 55}, // the value must be quoted
        {" wrap", 0, 15, 40},            // the text is as tall as the image reaching below its lines
        {" align=\"middle\" wrap", 0, 15, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attributes);
        ImageRun run(QStringLiteral("a<img src=\"pic\"%1>b<br>c").arg(QLatin1String(c.attributes)));
        run.go();
        const auto g = graphics(run.canvas);
        ASSERT_EQ(g.size(), 1);
        EXPECT_EQ(g[0].rect.topLeft(), QPoint(8, 0)); // images hang from the line top
        EXPECT_EQ(textOp(run, QStringLiteral("a"))->rect.top(), c.textTop);
        EXPECT_EQ(textOp(run, QStringLiteral("b"))->rect.top(), c.textTop);
        EXPECT_EQ(textOp(run, QStringLiteral("c"))->rect.top(), c.nextTop);
        EXPECT_EQ(run.out.ExtentY, c.extentY);
    }
}
