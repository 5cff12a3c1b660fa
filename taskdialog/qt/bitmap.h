#pragma once

#include "qorinputtaskdialog_export.h"

#include "taskdialog/platform/canvas.h"
#include "taskdialog/qt/qpaintercanvas.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>

namespace Qor {

// A bitmap as the dialog keeps its glyphs: an image plus the transparency settings used when it is
// drawn. Drawn transparently, every pixel of the transparent colour is left out (the colour key is
// compared on RGB only). The transparent colour is either fixed or, by default, the colour of the
// bottom-left pixel.
class QORINPUTTASKDIALOG_EXPORT TBitmap : public CanvasGraphic {
public:
    TBitmap() = default;
    explicit TBitmap(const QImage &image);
    // Copies take the picture and its transparency settings, never the OnChange handler.
    TBitmap(const TBitmap &other);
    TBitmap &operator=(const TBitmap &other);

    // Takes over the other bitmap's picture and transparency settings; raises OnChange.
    void assign(const TBitmap &other);
    // Replaces the picture (an empty image empties the bitmap); raises OnChange.
    void setImage(const QImage &image);
    // Empties the bitmap; raises OnChange.
    void clear();
    // A new white picture of the given size in 32-bit colour (for drawing into with TBitmapCanvas);
    // raises OnChange.
    void setSize(int width, int height);
    // Loads the program's bitmap resource ":/qorinputtaskdialog/bitmaps/<name>.bmp" (see LoadBitmapResource). On
    // failure the bitmap is left unchanged and false is returned; on success OnChange is raised.
    bool loadFromResourceName(const QString &name);

    const QImage &image() const { return m_image; }

    // The same picture drawn at twice the size, for screens with more than one device pixel per
    // pixel (null when there is none). It goes with the picture: copies and assign take it, every
    // other change of the picture drops it.
    const QImage &image2x() const { return m_image2x; }
    void setImage2x(const QImage &image);
    // The picture turned left to right, its double-size variant with it.
    TBitmap mirrored() const;

    bool Transparent() const { return m_transparent; }
    void setTransparent(bool value);
    // The colour keyed out when drawn transparently: the fixed colour, else the bottom-left pixel
    // (clNone for an empty bitmap).
    TColor TransparentColor() const;
    // Fixes the transparent colour (system colours are resolved when drawn).
    void setTransparentColor(TColor color);
    // Back to the bottom-left pixel as the transparent colour.
    void setTransparentColorAuto();
    bool hasFixedTransparentColor() const { return m_fixedTransparentColor; }

    // Raises OnChange after the picture was changed in place (e.g. through TBitmapCanvas).
    void changed();

    // Raised after every change of the picture or its transparency.
    std::function<void()> OnChange;

    int width() const override { return m_image.width(); }
    int height() const override { return m_image.height(); }
    // Draws scaled into target; transparently when Transparent is set. On a device with more than
    // one device pixel per pixel the double-size variant is drawn, when there is one.
    void paint(QPainter &painter, const QRect &target) const override;
    // Draws scaled into target with the transparent colour keyed out, whatever Transparent says.
    void paintTransparent(QPainter &painter, const QRect &target) const;

    // The picture as it is drawn transparently: ARGB with the transparent colour's pixels cleared.
    QImage keyedImage() const;
    // The same of the double-size variant (null when there is none).
    QImage keyedImage2x() const;

private:
    friend class TBitmapCanvas;

    // The picture to draw into target on painter's device: the double-size variant where the
    // device has more pixels than the picture for it.
    const QImage &sourceFor(const QPainter &painter, const QRect &target) const;
    static QImage keyed(const QImage &image, TColor key);

    QImage m_image;
    QImage m_image2x;
    mutable QImage m_keyed;   // cache of keyedImage()
    mutable QImage m_keyed2x; // cache of keyedImage2x()
    mutable bool m_keyedValid = false;
    bool m_transparent = false;
    bool m_fixedTransparentColor = false;
    TColor m_transparentColor = clNone;
};

// Loads the program's bitmap resource <name> (e.g. "TD_ARW"), compiled in from resources/<name>.bmp,
// and its double-size variant <name>@2x.bmp when there is one, with its transparent colour fixed
// to clFuchsia (0x00FF00FF) and Transparent set. A missing resource gives an empty bitmap.
QORINPUTTASKDIALOG_EXPORT TBitmap LoadBitmapResource(const QString &name);

// A canvas drawing into a bitmap. The bitmap is converted to 32-bit colour if needed (an empty one
// stays empty); when the canvas is destroyed the painting ends and the bitmap raises OnChange.
class QORINPUTTASKDIALOG_EXPORT TBitmapCanvas : public QPainterCanvas {
public:
    explicit TBitmapCanvas(TBitmap &bitmap);
    ~TBitmapCanvas() override;
    TBitmapCanvas(const TBitmapCanvas &) = delete;
    TBitmapCanvas &operator=(const TBitmapCanvas &) = delete;

private:
    static QPaintDevice *prepare(TBitmap &bitmap);

    TBitmap &m_bitmap;
    QPainter m_qpainter;
};

} // namespace Qor
