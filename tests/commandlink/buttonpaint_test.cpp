// Paint decisions of the command-link button, checked on the recording fake canvas.
#include "taskdialog/taskdialogbutton.h"

#include "tests/support/fakecanvas.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qor;

namespace {

// The separator is a backslash and the letter n, two characters, not a line feed. Captions built
// with it depend on the button splitting at that pair.
const QString NL = QStringLiteral("\\n");
// TColor keeps red in the low byte, so this is red 0x00, green 0x53, blue 0xC4.
constexpr TColor kLinkBlue = 0x00C45300;
constexpr TColor kHotBorder = 0x00FFE16C;
constexpr TColor kDownBorder = 0x000000FF; // distinct from the hot border to tell them apart

// Glyphs of different sizes, so a draw op tells which one was chosen.
TBitmap glyph(int size)
{
    // The fill colour has no bearing on the checks, which tell glyphs apart by width alone.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return TBitmap(image);
}
constexpr int kPicture = 16, kHot = 10, kDown = 12, kDisabled = 14;

// The link blue is set on both fonts, so a silver text op can only come from the button replacing
// the colour itself.
CanvasFont fakeFont(int size, int style)
{
    CanvasFont f;
    f.family = QStringLiteral("Fake Sans");
    f.size = size;
    f.style = style;
    f.color = kLinkBlue;
    return f;
}

void enter(TTaskDialogButton &button)
{
    // Sending the event directly reaches the widget at once, without showing it or moving the real
    // pointer. The position matters little; it just lies inside the button.
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&button, &event);
}

// The normal picture has no flag because setUp installs it in every case. Initialiser order is
// hot, down, disabled, so {false, true, true} leaves out the hot glyph.
struct Glyphs {
    bool hot = true, down = true, disabled = true;
};

// 200 x 60 command link with heading 11 pt bold (11 x 21 per character) and description 8 pt (7 x 15).
void setUp(TTaskDialogButton &button, Glyphs glyphs = {},
           const QString &caption = QStringLiteral("Heading") + NL + QStringLiteral("Description"))
{
    button.resize(200, 60);
    button.setCaption(caption);
    button.setHeadingFont(fakeFont(11, fsBold));
    button.setFont(fakeFont(8, 0));
    button.setBorderColorHot(kHotBorder);
    button.setBorderColorDown(kDownBorder);
    button.setPicture(glyph(kPicture));
    // A missing glyph is one that was never assigned, which is how the fallback rows of the state
    // table are produced.
    if (glyphs.hot)
        button.setPictureHot(glyph(kHot));
    if (glyphs.down)
        button.setPictureDown(glyph(kDown));
    if (glyphs.disabled)
        button.setPictureDisabled(glyph(kDisabled));
}

// The four flags are the input and the last three fields are the expected paint result. hot and
// down are also compared with the button's own state before painting.
struct StateCase {
    const char *name;
    bool hot, down, enabled, focused;
    Glyphs glyphs;
    int glyphSize; // which glyph is drawn
    TColor border; // clNone: no border drawn
    TColor textColour;
};

// The table fixes the precedence. A pressed button falls back from the down glyph to the hot one
// and then to the normal one; a disabled button lacking its glyph shows the hot one while the
// pointer is over it. Focus brings the down border, even over hot or disabled, whereas disabling
// removes the hot and pressed borders and turns the text silver.
TEST(TaskDialogButtonPaint, EachStateChoosesGlyphBorderAndTextColour)
{
    const StateCase cases[] = {
        {"normal", false, false, true, false, {}, kPicture, clNone, kLinkBlue},
        {"hot", true, false, true, false, {}, kHot, kHotBorder, kLinkBlue},
        {"hot without hot glyph", true, false, true, false, {false, true, true}, kPicture, kHotBorder, kLinkBlue},
        {"down", true, true, true, false, {}, kDown, kDownBorder, kLinkBlue},
        {"down without down glyph, hot glyph set",
         true,
         true,
         true,
         false,
         {true, false, true},
         kHot,
         kDownBorder,
         kLinkBlue},
        {"down without down and hot glyphs",
         true,
         true,
         true,
         false,
         {false, false, true},
         kPicture,
         kDownBorder,
         kLinkBlue},
        {"focused", false, false, true, true, {}, kPicture, kDownBorder, kLinkBlue},
        {"focused and hot", true, false, true, true, {}, kHot, kDownBorder, kLinkBlue},
        {"disabled with pointer over it", true, false, false, false, {}, kDisabled, clNone, clSilver},
        {"disabled and pressed", true, true, false, false, {}, kDisabled, clNone, clSilver},
        {"disabled without disabled glyph", true, false, false, false, {true, true, false}, kHot, clNone, clSilver},
        {"disabled but focused", false, false, false, true, {}, kDisabled, kDownBorder, clSilver},
    };
    for (const StateCase &c : cases) {
        SCOPED_TRACE(c.name);
        TTaskDialogButton button;
        setUp(button, c.glyphs);
        // The pointer enters before the press, so the pressed rows have hot set as well.
        if (c.hot)
            enter(button);
        if (c.down)
            QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        // Disabling comes last because Qt does not deliver mouse presses to a disabled widget, so
        // the "disabled and pressed" row could not reach its Down state the other way round.
        button.setEnabled(c.enabled);
        // These confirm that the simulated input took effect. A failed ASSERT leaves the whole
        // test function, so later rows do not run.
        ASSERT_EQ(button.Hot(), c.hot);
        ASSERT_EQ(button.Down(), c.down);

        FakeCanvas canvas;
        // Focus is passed as an argument, so no window has to be active to test the focused look.
        button.paintOn(canvas, c.focused);

        const auto draws = canvas.opsOfKind(QStringLiteral("draw"));
        // The size must be asserted before draws[0] is read, since indexing an empty list is
        // invalid.
        ASSERT_EQ(draws.size(), 1);
        EXPECT_EQ(draws[0].rect.width(), c.glyphSize);
        // The glyph stays 4 pixels from the left and is centred vertically: the 16-pixel picture
        // lands at y 22, the 10-pixel hot glyph at y 25.
        EXPECT_EQ(draws[0].rect.topLeft(), QPoint(4, (60 - c.glyphSize) / 2));

        const auto rounds = canvas.opsOfKind(QStringLiteral("round"));
        if (c.border == clNone) {
            EXPECT_TRUE(rounds.isEmpty());
        } else {
            ASSERT_EQ(rounds.size(), 1);
            EXPECT_EQ(rounds[0].pen, c.border);
            // The frame has no brush, because it is painted last and a fill would cover the glyph
            // and the text.
            EXPECT_EQ(rounds[0].brush, clNone);
            EXPECT_EQ(rounds[0].rect, QRect(0, 0, 200, 60));
            EXPECT_EQ(canvas.ops.last().kind, QStringLiteral("round")); // drawn over everything
        }

        const auto texts = canvas.opsOfKind(QStringLiteral("text"));
        // The default caption has one heading and one description line, giving one text op for
        // each.
        ASSERT_EQ(texts.size(), 2);
        for (const auto &t : texts) {
            EXPECT_EQ(t.font.color, c.textColour);
            EXPECT_EQ(t.brush, clNone);
        }
    }
}

// Measuring counts 10 pixels after the heading, but drawing advances by 4. The text therefore runs
// from 8 to 48 in the 60-pixel button, with 8 pixels above and 12 below.
TEST(TaskDialogButtonPaint, HeadingAndDescriptionLinesAreStackedAsMeasured)
{
    TTaskDialogButton button;
    setUp(button);
    FakeCanvas canvas;
    button.paintOn(canvas, false);

    // Measured with spacing: height 21 + 10 + 15 + 2 = 48; Top = (60 - 48) / 2 + 2 = 8.
    // Glyph 16 wide at x 4: text Left = 4 + 16 + 3 = 23.
    const auto texts = canvas.opsOfKind(QStringLiteral("text"));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text, QStringLiteral("Heading"));
    EXPECT_EQ(texts[0].rect.topLeft(), QPoint(23, 8));
    EXPECT_EQ(texts[0].font.size, 11);
    EXPECT_TRUE(texts[0].font.bold());
    EXPECT_TRUE(texts[0].flags & dtSingleLine);
    EXPECT_FALSE(texts[0].flags & dtNoClip); // clipped to the text rectangle
    EXPECT_FALSE(texts[0].flags & dtWordBreak);
    // Next line: Top + height of "gh" in the heading font (21) + 4.
    EXPECT_EQ(texts[1].text, QStringLiteral("Description"));
    EXPECT_EQ(texts[1].rect.topLeft(), QPoint(23, 8 + 21 + 4));
    EXPECT_EQ(texts[1].font.size, 8);
    EXPECT_FALSE(texts[1].font.bold());
}

// The blank middle line adds nothing to the measured height but still takes a full description
// step of 15 + 2 when drawn.
TEST(TaskDialogButtonPaint, EmptyLinesMoveDownButAnEmptyHeadingDoesNot)
{
    TTaskDialogButton button;
    setUp(button, {}, QStringLiteral("H") + NL + NL + QStringLiteral("d"));
    FakeCanvas canvas;
    button.paintOn(canvas, false);
    // Measured: 21 + 10 + 15 + 2 = 48 -> Top 8; heading at 8, empty line at 33, "d" at 33 + 15 + 2.
    QList<int> tops;
    // Blank text ops are skipped, so the test does not depend on whether an empty line is
    // recorded.
    for (const auto &t : canvas.opsOfKind(QStringLiteral("text")))
        if (!t.text.isEmpty())
            tops.append(t.rect.top());
    EXPECT_EQ(tops, (QList<int>{8, 33 + 17}));

    // With an empty heading the first drawn line is the description, at (60 - 17) / 2 + 2 = 23
    // after integer division.
    TTaskDialogButton noHeading;
    setUp(noHeading, {}, NL + QStringLiteral("Only description"));
    FakeCanvas canvas2;
    noHeading.paintOn(canvas2, false);
    const auto texts = canvas2.opsOfKind(QStringLiteral("text"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].text, QStringLiteral("Only description"));
    EXPECT_EQ(texts[0].rect.top(), (60 - 17) / 2 + 2); // measured 15 + 2, no heading step
}

// A caption without a separator takes the heading font and is centred without the extra 2 pixels
// used for stacked lines. The button is disabled here, so the 14-pixel glyph sets the text
// position: 4 + 14 + 3 = 21.
TEST(TaskDialogButtonPaint, SingleLineCaptionIsCentredInTheHeadingFontWithAccelerator)
{
    TTaskDialogButton button;
    setUp(button, {}, QStringLiteral("&Save now"));
    button.setEnabled(false);
    FakeCanvas canvas;
    button.paintOn(canvas, false);
    const auto texts = canvas.opsOfKind(QStringLiteral("text"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].text, QStringLiteral("Save now")); // "&" marks the accelerator, not shown
    // With dtNoPrefix set, the ampersand would be treated as ordinary text instead of marking the
    // accelerator.
    EXPECT_FALSE(texts[0].flags & dtNoPrefix);
    EXPECT_EQ(texts[0].rect.topLeft(), QPoint(4 + kDisabled + 3, (60 - 21) / 2));
    EXPECT_EQ(texts[0].font.size, 11);
    EXPECT_EQ(texts[0].font.color, clSilver);
}

TEST(TaskDialogButtonPaint, GlyphPlacement)
{
    // Empty caption: the glyph is centred both ways (the expand button).
    TTaskDialogButton round;
    round.resize(40, 30);
    round.setPicture(glyph(19));
    FakeCanvas canvas;
    round.paintOn(canvas, false);
    ASSERT_EQ(canvas.opsOfKind(QStringLiteral("draw")).size(), 1);
    // The margins are 21 / 2 = 10 across and 11 / 2 = 5 down, so the odd pixel goes to the right
    // and the bottom.
    EXPECT_EQ(canvas.opsOfKind(QStringLiteral("draw"))[0].rect, QRect((40 - 19) / 2, (30 - 19) / 2, 19, 19));
    EXPECT_TRUE(canvas.opsOfKind(QStringLiteral("text")).isEmpty());

    // Without a glyph the text starts 2 pixels in, and nothing is drawn as a glyph.
    TTaskDialogButton plain;
    plain.resize(200, 60);
    plain.setHeadingFont(fakeFont(11, fsBold));
    plain.setCaption(QStringLiteral("Go"));
    FakeCanvas canvas2;
    plain.paintOn(canvas2, false);
    EXPECT_TRUE(canvas2.opsOfKind(QStringLiteral("draw")).isEmpty());
    ASSERT_EQ(canvas2.opsOfKind(QStringLiteral("text")).size(), 1);
    EXPECT_EQ(canvas2.opsOfKind(QStringLiteral("text"))[0].rect.left(), 2);

    // A glyph taller than the control is placed above its top (div truncates toward zero).
    TTaskDialogButton small;
    small.resize(10, 10);
    small.setPicture(glyph(16));
    FakeCanvas canvas3;
    small.paintOn(canvas3, false);
    // The offset is (10 - 16) / 2 = -3 on both axes and is not clamped to zero, so the middle of
    // the glyph stays visible.
    EXPECT_EQ(canvas3.opsOfKind(QStringLiteral("draw"))[0].rect.topLeft(), QPoint(-3, -3));
}

// The button is made hot so that the check also covers a state with a border, where only the
// outline may be added.
TEST(TaskDialogButtonPaint, DrawsNoBackgroundOfItsOwn)
{
    TTaskDialogButton button;
    setUp(button);
    enter(button);
    FakeCanvas canvas;
    button.paintOn(canvas, false);
    EXPECT_TRUE(canvas.opsOfKind(QStringLiteral("fill")).isEmpty());
    EXPECT_TRUE(canvas.opsOfKind(QStringLiteral("rect")).isEmpty());
}

} // namespace
