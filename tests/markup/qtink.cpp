/*
 * Renders markup into a white image and derives from the pixels or the recorded drawing calls
 * where one link lies. Everything starts from a scene made by sceneOf; drawWith takes its input by
 * value, points it at a temporary canvas and returns the image. To single out a link, marked gives
 * only that link a signal colour: linkInk compares two such drawings, while linkCells reads the
 * rectangles recorded during one. linkAt draws nothing and asks the renderer for the link at a
 * point, so the tests can hold its answer against the ink or the cells.
 */
#include "tests/markup/qtink.h"

#include "taskdialog/platform/mirroredcanvas.h"

#include <QPainter>

using namespace Qor;

namespace qtink {

namespace {

// The colours a link is drawn in to tell its pixels from the rest.
constexpr TColor MarkA = 0x00FF00FF; // fuchsia
// Differs from fuchsia by the full range in green and in blue, so a link pixel that is only partly
// covered at a smoothed edge still tends to differ between the two drawings.
constexpr TColor MarkB = 0x0000FFFF; // yellow

// A real canvas that keeps the cells of the text it draws in one colour.
class CellRecordingCanvas : public QPainterCanvas {
public:
    CellRecordingCanvas(QPaintDevice *device, QPainter *painter, TColor marker)
        : QPainterCanvas(device, painter), m_marker(marker)
    {}
    int drawText(const QString &text, QRect &rect, unsigned flags) override
    {
        // Recorded before the base call, because rect is a mutable reference and the cell must
        // come from the rectangle the caller passed in.
        record(text, rect, flags);
        return QPainterCanvas::drawText(text, rect, flags);
    }
    int drawTextClipped(const QString &text, QRect &rect, unsigned flags, const QRect &clip) override
    {
        record(text, rect, flags);
        return QPainterCanvas::drawTextClipped(text, rect, flags, clip);
    }
    // Images drawn while the link's text colour is set are the link's.
    void draw(int x, int y, const CanvasGraphic &graphic) override
    {
        if (font().color == m_marker) {
            cells.append(QRect(x, y, graphic.width(), graphic.height()));
            plainCells.append(cells.back());
        }
        QPainterCanvas::draw(x, y, graphic);
    }
    void stretchDraw(const QRect &rect, const CanvasGraphic &graphic) override
    {
        if (font().color == m_marker) {
            cells.append(rect);
            plainCells.append(rect);
        }
        QPainterCanvas::stretchDraw(rect, graphic);
    }
    QList<QRect> cells;
    // The same pieces as in cells, index for index, but without the widening by the ink box.
    QList<QRect> plainCells;

private:
    // Leaves out measuring calls, text in another colour and empty text, so that one drawn piece
    // of the link gives one cell. The width is measured on a copy, which keeps the caller's
    // rectangle as it was.
    void record(const QString &text, const QRect &rect, unsigned flags)
    {
        if ((flags & dtCalcRect) || font().color != m_marker || text.isEmpty())
            return;
        QRect need = rect;
        QPainterCanvas::drawText(text, need, flags | dtCalcRect);
        // Aligned in its rectangle: to the right, as a mirror draws the text of a left-aligned one.
        const int width = rectRight(need) - rect.left();
        // For a rectangle from 10 to 110 and a text 30 wide, the cell starts at 10 by default, at
        // 110 - 30 = 80 with dtRight and at 10 + (100 - 30) / 2 = 45 with dtCenter.
        int left = rect.left();
        if (flags & dtRight)
            left = rectRight(rect) - width;
        else if (flags & dtCenter)
            left += (rect.width() - width) / 2;
        const int bottom = rectBottom(rect);
        const QRect cell = rectLTRB(left, bottom - fontHeight(), left + width, bottom);
        plainCells.append(cell);
        cells.append(cell | textInkBox(text).translated(cell.topLeft()));
    }
    TColor m_marker;
};

QImage drawWith(const Scene &scene, MarkupRenderInput in, TColor marker, QList<QRect> *cells,
                bool withInk = true)
{
    QImage image(scene.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CellRecordingCanvas canvas(&image, &painter, marker);
    canvas.setFont(scene.font);
    canvas.setBrushColor(clNone);
    // The recording canvas sits beneath the mirror, so the cells are in image coordinates, already
    // mirrored, and can be compared with pixels directly.
    MirroredCanvas mirror(canvas, scene.size.width());
    in.Canvas = scene.mirrored ? static_cast<Canvas *>(&mirror) : &canvas;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    // Ends painting before the image is handed out; the canvas still refers to the painter, so
    // nothing may be drawn through it after this.
    painter.end();
    if (cells)
        *cells = withInk ? canvas.cells : canvas.plainCells;
    return image;
}

// The scene with only link number anchor in the colour marker (and underlined).
MarkupRenderInput marked(const Scene &scene, int anchor, TColor marker)
{
    MarkupRenderInput in = scene.in;
    in.HotUnderlineOnly = true;
    in.HotAnchor = anchor;
    in.HotAnchorTextColor = marker;
    return in;
}

} // namespace

Scene sceneOf(const QString &markup, QSize size, QRect bounds)
{
    Scene scene;
    QImage probe(1, 1, QImage::Format_RGB32);
    scene.font = QPainterCanvas(&probe).font();
    scene.font.color = clBlack;
    scene.size = size;
    scene.in.Markup = markup;
    // A null rectangle, the default argument, stands for the whole image.
    scene.in.Bounds = bounds.isNull() ? rectLTRB(0, 0, size.width(), size.height()) : bounds;
    scene.in.AnchorColor = clBlue;
    return scene;
}

QImage draw(const Scene &scene) { return drawWith(scene, scene.in, clNone, nullptr); }

QList<QPoint> differences(const QImage &a, const QImage &b)
{
    QList<QPoint> points;
    // Only the area common to both images is compared; extra rows or columns of the larger one are
    // not reported.
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                points.append(QPoint(x, y));
    return points;
}

QList<QPoint> inkOf(const QImage &image)
{
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                points.append(QPoint(x, y));
    return points;
}

QRect boxOf(const QList<QPoint> &points)
{
    // Starts as a null rectangle, which a union ignores: (2,3) and (5,4) give a box at (2,3) of 4
    // x 2, and no points give a null box.
    QRect box;
    for (const QPoint &p : points)
        box |= QRect(p, QSize(1, 1));
    return box;
}

QList<QPoint> linkInk(const Scene &scene, int anchor)
{
    // Whatever is drawn alike in both runs cancels out, including other links and plain text.
    // Nothing is recorded here, so no marker is passed.
    return differences(drawWith(scene, marked(scene, anchor, MarkA), clNone, nullptr),
                       drawWith(scene, marked(scene, anchor, MarkB), clNone, nullptr));
}

QList<QRect> linkCells(const Scene &scene, int anchor, bool withInk)
{
    QList<QRect> cells;
    drawWith(scene, marked(scene, anchor, MarkA), MarkA, &cells, withInk);
    return cells;
}

QString linkAt(const Scene &scene, QPoint p, MarkupMeasureCache *cache)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainterCanvas canvas(&probe);
    canvas.setFont(scene.font);
    MarkupRenderInput in = scene.in;
    in.Canvas = &canvas;
    in.MeasureOnly = true;
    in.KeepColors = true;
    // Measuring uses an unmirrored canvas, so the point is mirrored instead: in an image 200 wide,
    // pixel 30 becomes 200 - 1 - 30 = 169. The 1 is needed because pixels run from 0 to 199.
    in.HitX = scene.mirrored ? scene.size.width() - 1 - p.x() : p.x();
    in.HitY = p.y();
    in.MeasureCache = cache;
    MarkupRenderOutput out;
    return RenderMarkup(in, out) ? out.AnchorUnderPoint : QString();
}

} // namespace qtink
