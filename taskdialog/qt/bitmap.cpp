#include "taskdialog/qt/bitmap.h"

#include "taskdialog/qt/qtcolor.h"

#include <QFile>
#include <QHash>

// The bitmaps are the library's own Qt resource, named after the package: a program's resource
// file of the usual name "resources" cannot stand in for it and leave it out of a static link. A
// static library's resource is registered explicitly (outside any namespace, as the macro needs);
// in a shared library this finds it registered already.
static void initBitmapResources()
{
    // The static initialiser runs the registration once, however many bitmaps are loaded.
    static const bool done = [] {
        Q_INIT_RESOURCE(qorinputtaskdialog);
        return true;
    }();
    (void)done;
}

namespace Qor {

TBitmap::TBitmap(const QImage &image) : m_image(image) {}

TBitmap::TBitmap(const TBitmap &other)
    : CanvasGraphic()
    , m_image(other.m_image)
    , m_image2x(other.m_image2x)
    , m_keyed(other.m_keyed)
    , m_keyed2x(other.m_keyed2x)
    , m_keyedValid(other.m_keyedValid)
    , m_transparent(other.m_transparent)
    , m_fixedTransparentColor(other.m_fixedTransparentColor)
    , m_transparentColor(other.m_transparentColor)
{}

TBitmap &TBitmap::operator=(const TBitmap &other)
{
    assign(other);
    return *this;
}

void TBitmap::assign(const TBitmap &other)
{
    if (this != &other) {
        m_image = other.m_image;
        m_image2x = other.m_image2x;
        m_transparent = other.m_transparent;
        m_fixedTransparentColor = other.m_fixedTransparentColor;
        m_transparentColor = other.m_transparentColor;
        // The same picture keyed the same way: the other's keyed pictures hold for this one.
        m_keyed = other.m_keyed;
        m_keyed2x = other.m_keyed2x;
        m_keyedValid = other.m_keyedValid;
    }
    if (OnChange)
        OnChange();
}

void TBitmap::setImage(const QImage &image)
{
    m_image = image;
    // The old double-size variant shows the previous picture, so it must go; a caller that has a
    // new one sets it with setImage2x afterwards.
    m_image2x = QImage();
    changed();
}

void TBitmap::setImage2x(const QImage &image)
{
    m_image2x = image;
    changed();
}

TBitmap TBitmap::mirrored() const
{
    TBitmap turned(*this);
    turned.m_image = m_image.mirrored(true, false);
    turned.m_image2x = m_image2x.mirrored(true, false);
    turned.m_keyedValid = false;
    return turned;
}

void TBitmap::clear()
{
    m_image = QImage();
    m_image2x = QImage();
    changed();
}

void TBitmap::setSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        m_image = QImage();
    } else {
        m_image = QImage(width, height, QImage::Format_RGB32);
        m_image.fill(Qt::white);
    }
    m_image2x = QImage();
    changed();
}

bool TBitmap::loadFromResourceName(const QString &name)
{
    initBitmapResources();
    QImage image;
    if (name.isEmpty() || !image.load(QStringLiteral(":/qorinputtaskdialog/bitmaps/%1.bmp").arg(name), "BMP"))
        return false;
    m_image = image;
    QImage image2x;
    m_image2x =
        image2x.load(QStringLiteral(":/qorinputtaskdialog/bitmaps/%1@2x.bmp").arg(name), "BMP") ? image2x : QImage();
    changed();
    return true;
}

void TBitmap::setTransparent(bool value)
{
    m_transparent = value;
    changed();
}

TColor TBitmap::TransparentColor() const
{
    if (m_fixedTransparentColor)
        return m_transparentColor;
    if (m_image.isNull())
        return clNone;
    // Without a fixed colour the bottom-left pixel decides, and it is read anew on each call, so
    // it follows changes to the picture.
    return fromQColor(m_image.pixelColor(0, m_image.height() - 1));
}

void TBitmap::setTransparentColor(TColor color)
{
    m_transparentColor = color;
    m_fixedTransparentColor = true;
    changed();
}

void TBitmap::setTransparentColorAuto()
{
    m_fixedTransparentColor = false;
    m_transparentColor = clNone;
    changed();
}

void TBitmap::changed()
{
    // The cache is voided before the handler runs, so a handler that paints at once gets the new
    // picture.
    m_keyedValid = false;
    if (OnChange)
        OnChange();
}

QImage TBitmap::keyed(const QImage &image, TColor key)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (key != clNone && !result.isNull()) {
        // Alpha is masked off on both sides, so a pixel matches by its red, green and blue alone;
        // a match becomes 0, which is fully transparent.
        const QRgb keyRgb = toQColor(key).rgb() & 0x00FFFFFFu;
        for (int y = 0; y < result.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
            for (int x = 0; x < result.width(); ++x)
                if ((line[x] & 0x00FFFFFFu) == keyRgb)
                    line[x] = 0;
        }
    }
    return result;
}

QImage TBitmap::keyedImage() const
{
    if (!m_keyedValid) {
        m_keyed = keyed(m_image, TransparentColor());
        // Both variants use the key of the normal picture, so an automatic colour is not picked a
        // second time from the double-size one.
        m_keyed2x = keyed(m_image2x, TransparentColor());
        m_keyedValid = true;
    }
    return m_keyed;
}

QImage TBitmap::keyedImage2x() const
{
    // Called for its side effect: it refreshes both cached images if they are out of date.
    keyedImage();
    return m_keyed2x;
}

const QImage &TBitmap::sourceFor(const QPainter &painter, const QRect &target) const
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A 16-pixel picture drawn 16 wide at ratio 1.5 covers 24 device pixels, more than 16, so the
    // double-size variant is taken if there is one.
    const bool moreDevicePixels = ratio * painter.worldTransform().m11() * target.width() > m_image.width();
    return moreDevicePixels && !m_image2x.isNull() ? m_image2x : m_image;
}

void TBitmap::paint(QPainter &painter, const QRect &target) const
{
    if (m_transparent) {
        paintTransparent(painter, target);
        return;
    }
    if (!m_image.isNull())
        painter.drawImage(target, sourceFor(painter, target));
}

void TBitmap::paintTransparent(QPainter &painter, const QRect &target) const
{
    if (m_image.isNull())
        return;
    // sourceFor returns a reference to one of the two members, so comparing addresses tells which
    // keyed image belongs to the choice.
    const QImage image = &sourceFor(painter, target) == &m_image2x ? keyedImage2x() : keyedImage();
    painter.save();
    // Scaled glyphs (the shield in the footer, a double-size glyph between ratios 1 and 2) look
    // better smoothed; drawing pixel for device pixel is unaffected.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // At ratio 1 a 16-pixel image in a 16-pixel target matches and stays unsmoothed; at 1.5 the
    // target's 24 differs from the variant's 32 and smoothing is on.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, target.size() * ratio != image.size());
    painter.drawImage(target, image);
    painter.restore();
}

TBitmap LoadBitmapResource(const QString &name)
{
    // Every dialog shows the same few glyphs, several times each: each is decoded (and keyed)
    // once per process, and the copies share its pictures.
    static QHash<QString, TBitmap> loaded;
    const auto found = loaded.constFind(name);
    if (found != loaded.constEnd())
        return *found;
    TBitmap bitmap;
    if (bitmap.loadFromResourceName(name)) {
        bitmap.setTransparentColor(clFuchsia);
        bitmap.setTransparent(true);
        bitmap.keyedImage();
    }
    loaded.insert(name, bitmap);
    return bitmap;
}

QPaintDevice *TBitmapCanvas::prepare(TBitmap &bitmap)
{
    // Runs while the base class is being constructed, before m_bitmap is bound, hence the
    // parameter. Converting up front matters because QPainter cannot draw on indexed images; the
    // assignment keeps the address of the image the same.
    QImage &image = bitmap.m_image;
    if (!image.isNull() && image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32
        && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return &image;
}

TBitmapCanvas::TBitmapCanvas(TBitmap &bitmap) : QPainterCanvas(prepare(bitmap)), m_bitmap(bitmap)
{
    m_bitmap.m_image2x = QImage(); // drawn on, the picture leaves its double-size variant behind
    if (!m_bitmap.m_image.isNull()) {
        m_qpainter.begin(&m_bitmap.m_image);
        setPainter(&m_qpainter);
    }
}

TBitmapCanvas::~TBitmapCanvas()
{
    // The canvas lets go of the painter before it ends, and the change is reported last, when the
    // drawing is complete. The bitmap must therefore outlive this canvas.
    setPainter(nullptr);
    if (m_qpainter.isActive())
        m_qpainter.end();
    m_bitmap.changed();
}

} // namespace Qor
