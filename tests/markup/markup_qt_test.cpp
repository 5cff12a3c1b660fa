// The renderer on the real Qt canvas (offscreen): it measures with the font metrics and draws pixels.

#include "markup.h"
#include "qpaintercanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

int countPixels(const QImage &image, const QRect &area, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

bool isBlue(QRgb p) { return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100; }
bool isDark(QRgb p) { return qGray(p) < 128; }

} // namespace

TEST(MarkupQt, MeasuresWithTheFontMetrics)
{
    QImage image(400, 100, QImage::Format_RGB32);
    QPainterCanvas canvas(&image);
    const CanvasFont base = canvas.font();
    CanvasFont bold = base;
    bold.style |= fsBold;
    const QFontMetrics fm(QPainterCanvas::toQFont(base), &image);
    const QFontMetrics fmBold(QPainterCanvas::toQFont(bold), &image);

    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = QStringLiteral("Hello <b>world</b><br>x");
    in.Bounds = rectLTRB(0, 0, 400, 100);
    in.MeasureOnly = in.SizeOnly = in.KeepColors = true;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    const int first = fm.horizontalAdvance(QStringLiteral("Hello ")) + fmBold.horizontalAdvance(QStringLiteral("world"));
    EXPECT_EQ(out.ExtentX, first + 2);
    EXPECT_EQ(out.ExtentY, fm.height() + fm.height());
    EXPECT_EQ(canvas.font(), base);
}

TEST(MarkupQt, DrawsLinksInTheAnchorColourAndHitTestsThem)
{
    QImage image(300, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    const QFontMetrics fm(QPainterCanvas::toQFont(canvas.font()), &image);

    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = QStringLiteral("go <a href=\"target\">link</a> text");
    in.Bounds = rectLTRB(0, 0, 300, 60);
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    painter.end();

    const int linkLeft = 1 + fm.horizontalAdvance(QStringLiteral("go "));
    const int linkRight = linkLeft + fm.horizontalAdvance(QStringLiteral("link"));
    EXPECT_GT(countPixels(image, QRect(QPoint(linkLeft, 0), QPoint(linkRight - 1, fm.height())), isBlue), 10);
    EXPECT_EQ(countPixels(image, QRect(QPoint(0, 0), QPoint(linkLeft - 1, fm.height())), isBlue), 0);
    EXPECT_GT(countPixels(image, QRect(QPoint(linkRight, 0), QPoint(299, fm.height())), isDark), 10);
    EXPECT_EQ(countPixels(image, QRect(0, fm.height() + 2, 300, 20), isDark), 0); // one line only

    // Hit test in the middle of the link, then beside it.
    QImage measureImage(1, 1, QImage::Format_RGB32);
    QPainterCanvas measureCanvas(&image);
    in.Canvas = &measureCanvas;
    in.MeasureOnly = in.KeepColors = true;
    in.HitX = (linkLeft + linkRight) / 2;
    in.HitY = fm.height() / 2;
    MarkupRenderOutput hit;
    EXPECT_TRUE(RenderMarkup(in, hit));
    EXPECT_EQ(hit.AnchorUnderPoint, QStringLiteral("target"));
    in.HitX = linkRight + fm.horizontalAdvance(QStringLiteral(" te"));
    MarkupRenderOutput miss;
    EXPECT_FALSE(RenderMarkup(in, miss));
    EXPECT_TRUE(miss.AnchorUnderPoint.isEmpty());
}

TEST(MarkupQt, TurnedTextIsDrawnTurned)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = QStringLiteral("<r a=\"90\">TURNED</r>");
    in.Bounds = rectLTRB(20, 80, 100, 100);
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    painter.end();
    // Turned counter-clockwise the text runs upward from the line, above the layout rectangle.
    EXPECT_GT(countPixels(image, QRect(0, 0, 100, 70), isDark), 10);
}
