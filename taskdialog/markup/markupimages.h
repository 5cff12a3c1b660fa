#pragma once

// Picture side of the markup engine: the providers an image source can resolve to, and the
// operations for <IMG>, <BODY> and the paragraph background of <P>.

#include "taskdialog/platform/canvas.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>

namespace Qor {

struct MarkupRenderState;
struct MarkupLineState;

// A picture the markup can show: one frame of a loaded image (what THTMLPicture offers).
class MarkupPicture {
public:
    virtual ~MarkupPicture() = default;
    virtual bool empty() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int CountFrames() = 0;
    virtual int FrameLeft() const = 0;
    virtual int FrameTop() const = 0;
    virtual int DisplayWidth() const = 0;
    virtual int DisplayHeight() const = 0;
    virtual bool Stretch() const = 0;
    virtual void setStretch(bool stretch) = 0;
    // Loading through the picture cache. Only resource and file sources load; nothing is fetched
    // over a network, whether asynchronous or not.
    virtual void setAsynchronous(bool asynchronous) = 0;
    virtual void LoadFromSource(const QString &source) = 0;
    virtual void drawAt(Canvas &canvas, int x, int y) = 0;
    virtual void drawInto(Canvas &canvas, const QRect &rect) = 0;
};

// Indexed image list of equally sized images ("IDX:n" sources).
class MarkupIconList {
public:
    virtual ~MarkupIconList() = default;
    virtual int count() const = 0;
    virtual int imageWidth() const = 0;
    virtual int imageHeight() const = 0;
    virtual void draw(Canvas &canvas, int x, int y, int index) = 0;
    // Image index scaled into rect as a plain copy.
    virtual void stretchDraw(Canvas &canvas, const QRect &rect, int index) = 0;
};

// Pictures by name (sources without a colon).
class MarkupPictureSource {
public:
    virtual ~MarkupPictureSource() = default;
    virtual MarkupPicture *findPicture(const QString &name) = 0;
};

// Pictures loaded by address (sources containing "://"); owned by the caller, kept across calls.
class MarkupPictureCache {
public:
    virtual ~MarkupPictureCache() = default;
    virtual MarkupPicture *PictureById(const QString &id) = 0;
    virtual MarkupPicture *NewPicture() = 0;
};

// Icons of the platform shell ("SSYS:" and "LSYS:" sources).
class MarkupShellIcons {
public:
    virtual ~MarkupShellIcons() = default;
    // The small or large shell icon for name: a file or folder that exists, else the icon of the
    // file type of name; a whole number names a stock icon. Drawn at (x, y) when draw is set, as a
    // plain copy stretched by scale when scaled is set. Returns the icon size (unscaled).
    virtual QSize DrawShellIcon(Canvas &canvas, int x, int y, bool large, bool draw, bool scaled, double scale,
                                const QString &name) = 0;
};

// The shell-icon provider used when a render names none (MarkupRenderInput::ShellIcons). None by
// default: shell sources then resolve to nothing. The GUI layer installs the platform's provider.
MarkupShellIcons *DefaultMarkupShellIcons();
void SetDefaultMarkupShellIcons(MarkupShellIcons *icons);

// <IMG ...>; tag is the tag text from its third character up to (not including) its '>'.
void PlaceInlineImage(MarkupRenderState &state, MarkupLineState &line, QStringView tag);
// <BODY ...>; tag is the tag text from its sixth character up to its '>'.
void PaintBodyBackground(MarkupRenderState &state, MarkupLineState &line, QStringView tag);
// Paints the BODY tags state.Bodies holds again, where they were met: a drawing that starts at a
// later line shows the backgrounds a drawing from the start painted.
void RepaintBodyBackgrounds(MarkupRenderState &state);
// <P ...> with BGCOLOR (tag from its third character), or, with an empty tag, the band fill at
// the start of a drawn line while a paragraph background is on.
void PaintParagraphBackground(MarkupRenderState &state, MarkupLineState &line, QStringView tag);
void PaintParagraphBand(MarkupRenderState &state, MarkupLineState &line);
// Resolves an image source; sets state.ImageWidth/ImageHeight for icon sources (and draws them
// when drawing; iconDrawSize receives the size they take on the canvas). Returns the picture for
// named and addressed sources, or nullptr.
MarkupPicture *ResolveImageSource(MarkupRenderState &state, const QString &source, int x, int y, bool draw,
                                  QSize *iconDrawSize = nullptr);
// Stepped two-colour gradient: steps bands, each filled and outlined, overlapping by one pixel.
void FillGradient(Canvas &canvas, TColor from, TColor to, bool horizontal, const QRect &rect, int steps,
                  TColor frameColor);
// Image sizes (given, scaled or reported by a provider) are limited to this many pixels, so that
// extreme attribute values cannot overflow coordinates.
constexpr int kMarkupMaxImageSize = 1 << 20;
// size * dpi / 96, rounded (device scaling of sizes given at 96 dots per inch); limited to
// +-kMarkupMaxImageSize.
int ScaleToDevice(int size, int dpi);
// size * scale rounded to the nearest integer, halves to even (sizes scaled by ImageScale); limited
// to +-kMarkupMaxImageSize, 0 for a scale that is not a number.
int ScaleByImageScale(int size, double scale);

} // namespace Qor
