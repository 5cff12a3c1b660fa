#include "qpaintercanvas.h"
#include "qtcolor.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(QPainterCanvas, MeasuresLikeQFontMetrics)
{
    QImage image(200, 100, QImage::Format_RGB32);
    QPainterCanvas canvas(&image);
    CanvasFont font = canvas.font();
    font.size = 10;
    canvas.setFont(font);
    const QFontMetrics fm(QPainterCanvas::toQFont(font), &image);
    EXPECT_EQ(canvas.textExtent(QStringLiteral("Hello")), QSize(fm.horizontalAdvance(QStringLiteral("Hello")), fm.height()));

    QRect r(0, 0, 1000, 100);
    canvas.drawText(QStringLiteral("&Hello"), r, dtCalcRect | dtSingleLine);
    EXPECT_EQ(r.width(), fm.horizontalAdvance(QStringLiteral("Hello")));
    QRect wrapped(0, 0, fm.horizontalAdvance(QStringLiteral("Hello")) + 2, 0);
    canvas.drawText(QStringLiteral("Hello Hello Hello"), wrapped, dtCalcRect | dtWordBreak);
    EXPECT_GE(wrapped.height(), 3 * fm.height()); // three lines
    EXPECT_LT(wrapped.height(), 4 * fm.height());
}

TEST(QPainterCanvas, DrawsRectanglesLinesAndText)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    canvas.setBrushColor(rgbColor(240, 240, 240));
    canvas.setPenColor(clRed);
    canvas.rectangle(rectLTRB(0, 0, 10, 10));
    canvas.setPenColor(clBlue);
    canvas.moveTo(0, 20);
    canvas.lineTo(10, 20);
    canvas.setBrushColor(clNone);
    CanvasFont font = canvas.font();
    font.color = clBlack;
    font.size = 12;
    canvas.setFont(font);
    QRect textRect(20, 0, 40, 40);
    canvas.drawText(QStringLiteral("X"), textRect, dtSingleLine | dtVCenter);
    painter.end();

    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));     // outline
    EXPECT_EQ(image.pixel(9, 9), qRgb(255, 0, 0));     // right/bottom edge exclusive of 10
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 5), qRgb(240, 240, 240)); // fill
    EXPECT_EQ(image.pixel(9, 20), qRgb(0, 0, 255));    // line up to the end point
    EXPECT_EQ(image.pixel(10, 20), qRgb(255, 255, 255));
    bool dark = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 60; ++x)
            dark |= qGray(image.pixel(x, y)) < 100;
    EXPECT_TRUE(dark) << "text was drawn";
}

TEST(QtColor, ResolvesRgbSystemAndNone)
{
    EXPECT_EQ(toQColor(0x00C45300), QColor(0, 0x53, 0xC4));
    EXPECT_FALSE(toQColor(clNone).isValid());
    EXPECT_TRUE(toQColor(clBtnFace).isValid());
    EXPECT_EQ(fromQColor(QColor(1, 2, 3)), rgbColor(1, 2, 3));
}
