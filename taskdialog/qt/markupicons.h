#pragma once

// Icons and image lists for the markup renderer on Qt: the shell's file and stock icons
// ("SSYS:" / "LSYS:" sources) and an indexed image list ("IDX:" sources).

#include "taskdialog/markup/markupimages.h"
#include "taskdialog/platform/canvas.h"
#include "taskdialog/qt/bitmap.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace Qor {

// True when path names an existing folder.
bool FolderExists(const QString &path);

// Draws the whole bitmap scaled into rect as a plain copy: every pixel replaces what is below it,
// no transparent colour is keyed out and no smoothing is applied.
void StretchBitmapInto(Canvas &canvas, const QRect &rect, const TBitmap &bitmap);

// The small (large = false) or large shell icon for name, drawn at (x, y) when draw is set:
//   - a whole number (as LeadingInt reads it) picks the style's stock icon of that index
//     (QStyle::StandardPixmap); an index the style does not know draws nothing;
//   - otherwise a file or folder that exists shows its own icon, and any other name the icon of
//     its file type, found from its extension.
// Not scaled, the icon is drawn with its transparency; scaled, it is drawn into a white bitmap of
// the icon size that is copied by StretchBitmapInto into (x, y, x + round(w * scale),
// y + round(h * scale)). Returns the icon size (w, h) of the style. Without a QApplication nothing
// is drawn and the default sizes 16 x 16 and 32 x 32 are returned.
QSize DrawShellIcon(Canvas &canvas, int x, int y, bool large, bool draw, bool scaled, double scale,
                    const QString &name);

// The markup's shell-icon provider over DrawShellIcon.
class TQtShellIcons : public MarkupShellIcons {
public:
    QSize DrawShellIcon(Canvas &canvas, int x, int y, bool large, bool draw, bool scaled, double scale,
                        const QString &name) override;
    static TQtShellIcons &instance();
};

// Makes TQtShellIcons the provider of every render that names none (SetDefaultMarkupShellIcons).
void InstallMarkupShellIcons();

// An indexed list of images of one size, as the markup's IconList. Images added in another size
// are scaled to the list's size.
class TImageList : public MarkupIconList {
public:
    TImageList(int width, int height) : m_width(width), m_height(height) {}

    // Appends an image and returns its index.
    int add(const QImage &image);
    const QImage &image(int index) const { return m_images.at(index); }

    int count() const override { return int(m_images.size()); }
    int imageWidth() const override { return m_width; }
    int imageHeight() const override { return m_height; }
    // Draws image index at (x, y) with its transparency; an index out of range draws nothing.
    void draw(Canvas &canvas, int x, int y, int index) override;
    // Copies image index onto a white bitmap of the list's size and stretches that into rect as a
    // plain copy (StretchBitmapInto).
    void stretchDraw(Canvas &canvas, const QRect &rect, int index) override;

private:
    int m_width;
    int m_height;
    QList<QImage> m_images;
};

} // namespace Qor
