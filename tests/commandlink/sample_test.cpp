// The button drawn for real (QPainter canvas, compiled-in glyphs): pixel checks of the states, and
// the sample sheet for the documentation (written when TD_SAMPLE_PNG names a file).
#include "taskdialog/taskdialogbutton.h"

#include "taskdialog/qt/qpaintercanvas.h"
#include "taskdialog/qt/qtcolor.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qor;

namespace {

// This is a backslash followed by n, which the button takes as the line separator; a real line
// feed is a different character.
const QString NL = QStringLiteral("\\n");
constexpr TColor kLinkBlue = 0x00C45300;
// Hot and down share this colour, so the pixel checks show that a border exists but not which of
// the two was used.
constexpr TColor kBorder = 0x00FFE16C;

// Focused differs from the others in that applyState does nothing for it; render passes it to
// paintOn.
enum class State { Normal, Hot, Down, Focused, Disabled };

void enter(QWidget &w)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&w, &event);
}

// The size is left to the caller, which must resize the button before rendering it.
void configureCommandLink(TTaskDialogButton &button, const QString &caption)
{
    // Starting from the application font keeps a family that exists on the machine, while the
    // sizes and the heading style are fixed here.
    CanvasFont font = QPainterCanvas::fromQFont(QApplication::font(), kLinkBlue);
    font.size = 9;
    CanvasFont heading = font;
    heading.size = 11;
    heading.style = fsBold;
    button.setFont(font);
    button.setHeadingFont(heading);
    button.setBorderColorHot(kBorder);
    button.setBorderColorDown(kBorder);
    button.setCaption(caption);
    button.setPicture(LoadBitmapResource(QStringLiteral("TD_ARW")));
    button.setPictureHot(LoadBitmapResource(QStringLiteral("TD_ARWHOT")));
    button.setPictureDown(LoadBitmapResource(QStringLiteral("TD_ARWDOWN")));
    button.setPictureDisabled(LoadBitmapResource(QStringLiteral("TD_ARWDIS")));
}

// No caption is set, so the glyph is centred both ways. No disabled glyph is set either, so a
// disabled expand button with the pointer over it falls back to its hot glyph.
void configureExpandButton(TTaskDialogButton &button, bool expanded)
{
    const QString prefix = expanded ? QStringLiteral("TD_COLP") : QStringLiteral("TD_EXP");
    button.resize(19, 19);
    button.setPicture(LoadBitmapResource(prefix));
    button.setPictureHot(LoadBitmapResource(prefix + QStringLiteral("HOT")));
    button.setPictureDown(LoadBitmapResource(prefix + QStringLiteral("DOWN")));
}

// The order matters: the press follows the enter event, and disabling follows both. Disabled
// includes the pointer being over the button, the harder case, since hover must then not bring up
// a border.
void applyState(TTaskDialogButton &button, State state)
{
    if (state == State::Hot || state == State::Down || state == State::Disabled)
        enter(button);
    if (state == State::Down)
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    if (state == State::Disabled)
        button.setEnabled(false);
}

// The button as paintEvent draws it, on a white background (the dialog's colour).
QImage render(TTaskDialogButton &button, State state)
{
    QImage image(button.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents and the button paints no background, so without this
    // fill the untouched pixels would be random.
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    button.paintOn(canvas, state == State::Focused);
    return image;
}

// Magenta is the glyphs' background key, so finding it means the background was painted instead of
// left out. The match is exact; a blended shade would not be found.
bool hasMagenta(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 255))
                return true;
    return false;
}

// This is kBorder with its bytes reversed, because TColor holds red in the low byte and QRgb holds
// it above green and blue. The two must be changed together.
const QRgb kBorderRgb = qRgb(0x6C, 0xE1, 0xFF);

// The border is probed at the middle of the left, top and right edges, away from the rounded
// corners. Comparing with c.border checks its absence as well as its presence.
TEST(TaskDialogButtonRendering, StatesOnRealPixels)
{
    struct Case {
        const char *name;
        State state;
        bool border;
    };
    const Case cases[] = {
        {"normal", State::Normal, false},
        {"hot", State::Hot, true},
        {"down", State::Down, true},
        {"focused", State::Focused, true},
        {"disabled with pointer over it", State::Disabled, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTaskDialogButton button;
        button.resize(300, 56);
        configureCommandLink(button, QStringLiteral("Save the document") + NL + QStringLiteral("Keeps your changes"));
        applyState(button, c.state);
        const QImage image = render(button, c.state);

        EXPECT_FALSE(hasMagenta(image)) << "glyph background keyed out";
        EXPECT_EQ(image.pixel(0, 28) == kBorderRgb, c.border);
        EXPECT_EQ(image.pixel(150, 0) == kBorderRgb, c.border);
        EXPECT_EQ(image.pixel(299, 28) == kBorderRgb, c.border);
        EXPECT_EQ(image.pixel(1, 28), qRgb(255, 255, 255)); // one pixel wide, no fill

        // Glyph at x 4, centred vertically: the arrow's middle is coloured, its corners are not.
        const QRgb arrow = image.pixel(4 + 8, (56 - 16) / 2 + 8);
        // The sampled point is (12, 28), the middle of a 16-pixel glyph placed at (4, 20).
        EXPECT_NE(arrow, qRgb(255, 255, 255));
        if (c.state == State::Disabled) {
            // Grey has nearly equal channels, so a small difference between red and blue is enough
            // to recognise it.
            EXPECT_LT(qAbs(qRed(arrow) - qBlue(arrow)), 16) << "grey arrow";
        } else {
            EXPECT_GT(qGreen(arrow), qRed(arrow) + 40) << "green arrow";
        }

        // Text colour: link blue, or silver when disabled.
        int darkest = 255 * 3;
        QRgb darkestPixel = qRgb(255, 255, 255);
        // Starting at x 30 skips the glyph, which ends at x 20, and stopping before 290 avoids the
        // right edge. The top and bottom borders lie inside the scan, so their colour is excluded
        // below.
        for (int y = 0; y < 56; ++y)
            for (int x = 30; x < 290; ++x) {
                const QRgb p = image.pixel(x, y);
                if (p != kBorderRgb && qRed(p) + qGreen(p) + qBlue(p) < darkest) {
                    darkest = qRed(p) + qGreen(p) + qBlue(p);
                    darkestPixel = p;
                }
            }
        // 765 is the sum for pure white, so a value still that high means no text pixel was found.
        ASSERT_LT(darkest, 255 * 3) << "text drawn";
        if (c.state == State::Disabled) {
            // Silver is 0xC0 in each channel; the lower limit leaves some room, and equal red and
            // blue confirm a neutral grey.
            EXPECT_GE(qRed(darkestPixel), 0xB0);
            EXPECT_EQ(qRed(darkestPixel), qBlue(darkestPixel));
        } else {
            // At full coverage blue exceeds red by 0xC4, or 196. A margin of 80 still passes when
            // the darkest pixel is about 41 percent covered.
            EXPECT_GT(qBlue(darkestPixel), qRed(darkestPixel) + 80) << "link blue";
        }
    }
}

TEST(TaskDialogButtonRendering, ExpandButtonCentresItsRoundGlyph)
{
    TTaskDialogButton button;
    configureExpandButton(button, false);
    // This has to follow configureExpandButton, which sets 19 x 19. The glyph then covers columns
    // 3 to 21, and row 12 crosses its middle.
    button.resize(25, 25); // larger than the glyph: centred with a 3-pixel margin
    const QImage image = render(button, State::Normal);
    EXPECT_FALSE(hasMagenta(image));
    EXPECT_EQ(image.pixel(2, 12), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(3, 12), qRgb(255, 255, 255));  // the circle's left edge
    EXPECT_NE(image.pixel(21, 12), qRgb(255, 255, 255)); // and its right edge
    EXPECT_EQ(image.pixel(22, 12), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255)); // round: the square's corner stays blank
}

// The sheet is painted and checked on every run, but it is saved only when the environment
// variable is set.
TEST(TaskDialogButtonRendering, SampleSheet)
{
    const State states[] = {State::Normal, State::Hot, State::Down, State::Focused, State::Disabled};
    // The names match states by index. A new state also needs the loop limit and the factor 5 in
    // the sheet height changed.
    const char *names[] = {"normal", "hot", "down", "focused", "disabled"};
    const int linkWidth = 330, linkHeight = 56, labelWidth = 90, gap = 10;
    QImage sheet(labelWidth + linkWidth + 3 * gap + 2 * (19 + gap), 5 * (linkHeight + gap) + gap, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setPen(Qt::darkGray);
    for (int i = 0; i < 5; ++i) {
        const int top = gap + i * (linkHeight + gap);
        painter.drawText(QRect(gap, top, labelWidth, linkHeight), Qt::AlignVCenter, QString::fromLatin1(names[i]));

        // New buttons are made for every row, so hover, press and disabled state cannot carry over
        // to the next one.
        TTaskDialogButton link;
        link.resize(linkWidth, linkHeight);
        configureCommandLink(link, QStringLiteral("Save the document") + NL
                                       + QStringLiteral("Keeps your changes and closes the editor"));
        applyState(link, states[i]);
        painter.drawImage(gap + labelWidth, top, render(link, states[i]));

        for (int expanded = 0; expanded < 2; ++expanded) {
            TTaskDialogButton round;
            configureExpandButton(round, expanded);
            applyState(round, states[i]);
            // expanded serves as both the flag and the column number: the buttons start at x 440
            // and 469.
            const int left = gap + labelWidth + linkWidth + gap + expanded * (19 + gap);
            painter.drawImage(left, top + (linkHeight - 19) / 2, render(round, states[i]));
        }
    }
    // Painting is ended explicitly because the painter would otherwise stay active on the sheet
    // while it is being saved.
    painter.end();
    // This also covers the hot and pressed expand glyphs, which the other tests here do not
    // render.
    EXPECT_FALSE(hasMagenta(sheet));
    const QByteArray out = qgetenv("TD_SAMPLE_PNG");
    if (!out.isEmpty()) {
        // A failed save fails the test, so a bad path does not pass unnoticed.
        EXPECT_TRUE(sheet.save(QString::fromLocal8Bit(out), "PNG"));
    }
}

} // namespace
