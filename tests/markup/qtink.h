#pragma once

// Markup drawn on the real Qt canvas and read back as pixels: what it drew, which pixels are the
// ink of one link, which link the pointer finds at a pixel.

#include "taskdialog/markup/markup.h"
#include "taskdialog/qt/qpaintercanvas.h"

#include <QImage>
#include <QList>
#include <QPoint>

namespace qtink {

// One markup laid out in an image: the renderer's input (its Canvas is set by each helper), the base
// font and the image the text is drawn into (white).
struct Scene {
    Qor::MarkupRenderInput in;
    Qor::CanvasFont font;
    QSize size;
    // Drawn through a mirror as wide as the image, as a right-to-left form draws its face (and
    // hit-tested at the mirrored point).
    bool mirrored = false;
};

// A scene of markup in bounds, in the canvas's default font with black text, in an image of size.
Scene sceneOf(const QString &markup, QSize size, QRect bounds = QRect());

// The scene drawn as the dialog draws it.
QImage draw(const Scene &scene);

// Pixels where a and b differ.
QList<QPoint> differences(const QImage &a, const QImage &b);
// Pixels that are not white.
QList<QPoint> inkOf(const QImage &image);
// Bounding box of the points.
QRect boxOf(const QList<QPoint> &points);

// The pixels link number anchor (1-based) draws: the difference between two drawings in which only
// that link changes its colour.
QList<QPoint> linkInk(const Scene &scene, int anchor);

// A pointer test at p as the dialog makes it: the reference of the link hit, empty for none.
QString linkAt(const Scene &scene, QPoint p, Qor::MarkupMeasureCache *cache = nullptr);

// Where the pieces of link number anchor are drawn: one cell (pen to pen, the font's height above
// the piece's bottom, widened to the ink box the canvas reports) per piece, and the rectangle of
// each image drawn in it.
// Without withInk, the cells alone.
QList<QRect> linkCells(const Scene &scene, int anchor, bool withInk = true);

} // namespace qtink
