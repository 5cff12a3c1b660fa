/*
 * Puts icons and bitmaps on a Canvas, either blended by alpha at their own size or stretched as
 * opaque copies. A shell icon is looked up by stock number, path or file type, brought to the
 * style's icon size and then sent down one of those two ways. The image list uses the same two
 * ways for pictures it holds at one common size. The icon code can also be installed as the
 * default for markup, through a single shared object.
 */
#include "taskdialog/qt/markupicons.h"

#include "taskdialog/markup/markup.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <climits>

namespace Qor {

namespace {

// An image drawn as a plain copy: its pixels replace the target's, nearest-neighbour scaled.
class PlainCopy : public CanvasGraphic {
public:
    explicit PlainCopy(QImage image) : m_image(std::move(image)) {}
    int width() const override { return m_image.width(); }
    int height() const override { return m_image.height(); }
    void paint(QPainter &painter, const QRect &target) const override
    {
        // Source mode overwrites the target's pixels instead of blending, and save and restore
        // keep that mode from leaking into the canvas's later drawing.
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, m_image);
        painter.restore();
    }

private:
    QImage m_image;
};

// An image drawn over what is below it by its alpha channel, at its own size.
class AlphaImage : public CanvasGraphic {
public:
    explicit AlphaImage(QImage image) : m_image(std::move(image)) {}
    int width() const override { return m_image.width(); }
    int height() const override { return m_image.height(); }
    void paint(QPainter &painter, const QRect &target) const override { painter.drawImage(target, m_image); }

private:
    QImage m_image;
};

// image fitted into a transparent w x h image: scaled down when larger, centred when smaller.
QImage fitted(const QImage &image, int w, int h)
{
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (image.isNull())
        return out;
    QImage source = image;
    // A 48x32 image going into 32x32 becomes 32x21 and lands at (0, 5); a 16x16 one keeps its size
    // and lands at (8, 8).
    if (source.width() > w || source.height() > h)
        source = source.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&out);
    painter.drawImage((w - source.width()) / 2, (h - source.height()) / 2, source);
    return out;
}

// A null icon results from a negative number, and DrawShellIcon then paints nothing.
QIcon shellIcon(const QString &name, QStyle *style)
{
    bool whole = false;
    const int index = LeadingInt(name, &whole);
    if (name.isEmpty() || whole) {
        // Stock icons by their index; the empty name reads as 0 like any other number.
        if (index < 0)
            return {};
        return style->standardIcon(QStyle::StandardPixmap(index));
    }
    QFileIconProvider provider;
    const QFileInfo info(name);
    if (info.isFile() || FolderExists(name)) {
        const QIcon icon = provider.icon(info);
        if (!icon.isNull())
            return icon;
        return provider.icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
    }
    // No such file: the icon of its type, from the name's extension.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    // The specific theme icon is tried before the generic one, and the provider's plain file icon
    // comes last because a theme may lack both.
    QIcon icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(mime.genericIconName());
    if (icon.isNull())
        icon = provider.icon(QAbstractFileIconProvider::File);
    return icon;
}

} // namespace

bool FolderExists(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

void StretchBitmapInto(Canvas &canvas, const QRect &rect, const TBitmap &bitmap)
{
    if (bitmap.image().isNull() || rect.isEmpty())
        return;
    // RGB32 drops the alpha channel, so the stretched copy covers the whole rectangle opaquely.
    canvas.stretchDraw(rect, PlainCopy(bitmap.image().convertToFormat(QImage::Format_RGB32)));
}

// Returns the unscaled icon size, even when nothing is drawn or the icon is painted stretched, so
// a caller can measure with draw off.
QSize DrawShellIcon(Canvas &canvas, int x, int y, bool large, bool draw, bool scaled, double scale, const QString &name)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    // Without a QApplication there is no style to ask, so fixed sizes are reported and nothing is
    // painted.
    if (!app)
        return large ? QSize(32, 32) : QSize(16, 16);
    QStyle *style = QApplication::style();
    const int side = style->pixelMetric(large ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize);
    const QSize size(side, side);
    if (!draw || side <= 0)
        return size;
    const QIcon icon = shellIcon(name, style);
    if (icon.isNull())
        return size;
    // The ratio of 1.0 asks for side x side real pixels; an icon may still supply a smaller
    // pixmap, which fitted centres.
    const QImage image = fitted(icon.pixmap(size, 1.0).toImage(), side, side);
    if (!scaled) {
        canvas.draw(x, y, AlphaImage(image));
        return size;
    }
    TBitmap bitmap;
    bitmap.setSize(side, side);
    {
        // Painting changes only this QImage object, so the result has to be handed back with
        // setImage.
        QImage target = bitmap.image();
        QPainter painter(&target);
        painter.drawImage(0, 0, image);
        painter.end();
        bitmap.setImage(target);
    }
    // The sum is made in 64 bits and clamped: from INT_MAX - 10 with size 32 the edge is INT_MAX,
    // not an overflowed negative.
    const auto edge = [](int from, int size) {
        return int(std::clamp<long long>(0LL + from + size, INT_MIN, INT_MAX));
    };
    StretchBitmapInto(canvas,
                      rectLTRB(x, y, edge(x, ScaleByImageScale(side, scale)), edge(y, ScaleByImageScale(side, scale))),
                      bitmap);
    return size;
}

QSize TQtShellIcons::DrawShellIcon(Canvas &canvas, int x, int y, bool large, bool draw, bool scaled, double scale,
                                   const QString &name)
{
    // The Qor:: qualifier selects the free function; the bare name would find this method and
    // recurse.
    return Qor::DrawShellIcon(canvas, x, y, large, draw, scaled, scale, name);
}

TQtShellIcons &TQtShellIcons::instance()
{
    static TQtShellIcons icons;
    return icons;
}

void InstallMarkupShellIcons() { SetDefaultMarkupShellIcons(&TQtShellIcons::instance()); }

// Returns the new entry's index. Other sizes are stretched to the list's without keeping
// proportions, and a null image is stored too, taking up an index.
int TImageList::add(const QImage &image)
{
    QImage stored = image;
    if (!stored.isNull() && stored.size() != QSize(m_width, m_height))
        stored = stored.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_images.append(stored);
    return int(m_images.size()) - 1;
}

void TImageList::draw(Canvas &canvas, int x, int y, int index)
{
    if (index < 0 || index >= count() || m_images.at(index).isNull())
        return;
    canvas.draw(x, y, AlphaImage(m_images.at(index)));
}

void TImageList::stretchDraw(Canvas &canvas, const QRect &rect, int index)
{
    if (index < 0 || index >= count() || m_width <= 0 || m_height <= 0)
        return;
    TBitmap bitmap;
    bitmap.setSize(m_width, m_height);
    QImage target = bitmap.image();
    {
        // The inner scope ends the painter before the finished image is passed to setImage.
        QPainter painter(&target);
        painter.drawImage(0, 0, m_images.at(index));
    }
    bitmap.setImage(target);
    StretchBitmapInto(canvas, rect, bitmap);
}

} // namespace Qor
