// Images and backgrounds of the markup: <IMG>, <BODY>, the paragraph background of <P>.
//
// Pictures come through the provider interfaces of markupimages.h. Sources that resolve to
// nothing give a 0 x 0 image: nothing is drawn and nothing moves.

#include "taskdialog/markup/markup.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

namespace Qor {

int ScaleToDevice(int size, int dpi)
{
    const double scaled = std::round(double(size) * dpi / 96.0);
    return int(std::clamp(scaled, -double(kMarkupMaxImageSize), double(kMarkupMaxImageSize)));
}

int ScaleByImageScale(int size, double scale)
{
    const double scaled = double(size) * scale;
    if (std::isnan(scaled))
        return 0;
    // Default floating-point rounding: to nearest, halves to even.
    return int(std::nearbyint(std::clamp(scaled, -double(kMarkupMaxImageSize), double(kMarkupMaxImageSize))));
}

namespace {

int saturated(long long v) { return int(std::clamp<long long>(v, -INT_MAX, INT_MAX)); }

std::atomic<MarkupShellIcons *> g_defaultShellIcons{nullptr};

// Size an icon of the given size takes when drawn: as it is, or stretched by ImageScale.
QSize drawnIconSize(const MarkupRenderInput &in, QSize size)
{
    if (!in.ScaleImages)
        return size;
    return QSize(ScaleByImageScale(size.width(), in.ImageScale), ScaleByImageScale(size.height(), in.ImageScale));
}

} // namespace

MarkupShellIcons *DefaultMarkupShellIcons() { return g_defaultShellIcons.load(); }
void SetDefaultMarkupShellIcons(MarkupShellIcons *icons) { g_defaultShellIcons.store(icons); }

MarkupPicture *ResolveImageSource(MarkupRenderState &state, const QString &source, int x, int y, bool draw,
                                  QSize *iconDrawSize)
{
    Canvas &canvas = *state.in.Canvas;
    const MarkupRenderInput &in = state.in;
    // Each test works on what the earlier ones left: a prefix test removes the first characters.
    QString s = source;

    if (PosNoCase(u"IDX:", s) > 0) {
        s.remove(0, 4);
        MarkupIconList *list = in.IconList;
        const int n = LeadingInt(s);
        if (list && n < list->count()) {
            // A negative index takes the room of one image and draws nothing.
            state.ImageWidth = ScaleToDevice(list->imageWidth(), canvas.pixelsPerInchX());
            state.ImageHeight = ScaleToDevice(list->imageHeight(), canvas.pixelsPerInchY());
            if (iconDrawSize)
                *iconDrawSize = drawnIconSize(in, QSize(list->imageWidth(), list->imageHeight()));
            if (draw && n >= 0) {
                state.noteInk(0LL + y + std::max(list->imageHeight(), ScaleByImageScale(list->imageHeight(), in.ImageScale)));
                if (!in.ScaleImages) {
                    list->draw(canvas, x, y, n);
                } else {
                    const QRect target =
                        rectLTRB(x, y, saturated(0LL + x + ScaleByImageScale(list->imageWidth(), in.ImageScale)),
                                 saturated(0LL + y + ScaleByImageScale(list->imageHeight(), in.ImageScale)));
                    list->stretchDraw(canvas, target, n);
                }
            }
        }
    }

    MarkupShellIcons *shell = in.ShellIcons ? in.ShellIcons : DefaultMarkupShellIcons();
    static const char16_t *const kShellPrefixes[] = {u"SSYS:", u"LSYS:"};
    for (int k = 0; k < 2; ++k) {
        if (PosNoCase(kShellPrefixes[k], s) == 0)
            continue;
        s.remove(0, 5);
        if (!shell)
            continue;
        const QSize size = shell->DrawShellIcon(canvas, x, y, k == 1, draw, in.ScaleImages, in.ImageScale, s);
        state.ImageWidth = ScaleToDevice(size.width(), canvas.pixelsPerInchX());
        state.ImageHeight = ScaleToDevice(size.height(), canvas.pixelsPerInchY());
        if (draw)
            state.noteInk(0LL + y + std::max(size.height(), drawnIconSize(in, size).height()));
        if (iconDrawSize)
            *iconDrawSize = drawnIconSize(in, size);
    }

    MarkupPicture *picture = nullptr;
    if (!s.contains(QLatin1Char(':')) && in.PictureSource)
        picture = in.PictureSource->findPicture(s);
    if (s.contains(QLatin1StringView("://")) && in.PictureCache) {
        // Loaded once and found again by its source text on every later call.
        if (!in.PictureCache->PictureById(s)) {
            if (MarkupPicture *fresh = in.PictureCache->NewPicture()) {
                fresh->setAsynchronous(false);
                fresh->LoadFromSource(s);
            }
        }
        picture = in.PictureCache->PictureById(s);
    }
    return picture;
}

namespace {

// The second call of a line places each image in the room the measuring call gave it: hovered, an
// image shows its ALT source, which may differ in size or not resolve, yet it keeps its place and
// its hit area, and the text after it stays where it was measured.
void keepMeasuredImageSize(MarkupRenderState &state)
{
    const size_t index = size_t(state.ImageCounter - 1);
    std::vector<QSize> &sizes = state.MeasuredImageSizes;
    if (!state.Replay) {
        if (sizes.size() <= index)
            sizes.resize(index + 1);
        sizes[index] = QSize(state.ImageWidth, state.ImageHeight);
    } else if (index < sizes.size()) {
        state.ImageWidth = sizes[index].width();
        state.ImageHeight = sizes[index].height();
    }
}

// The source an <IMG> shows: its SRC, or else the first quoted value; hovered, its ALT source.
QString imageSource(const MarkupRenderState &state, QStringView tag)
{
    bool found = false;
    QString source = MarkupAttribute(tag, u"SRC", &found).toString();
    if (!found) {
        const qsizetype open = tag.indexOf(QLatin1Char('"'));
        const qsizetype close = open < 0 ? -1 : tag.indexOf(QLatin1Char('"'), open + 1);
        if (close >= 0)
            source = tag.mid(open + 1, close - open - 1).toString();
    }
    // File paths and resource names are case-sensitive: the ALT source keeps its case like SRC.
    const QStringView alt = MarkupAttribute(tag, u"ALT", &found);
    if (found && state.HoverImage == state.ImageCounter)
        source = alt.toString();
    return source;
}

// The room the measuring call of the line gave the image being placed, when its second call draws it.
std::optional<QSize> measuredRoom(const MarkupRenderState &state)
{
    const size_t index = size_t(state.ImageCounter - 1);
    if (!state.Replay || index >= state.MeasuredImageSizes.size())
        return std::nullopt;
    return state.MeasuredImageSizes[index];
}

// Draws a picture that is larger than the room its line gave it (an ALT source shown while
// hovered): shrunk to fit the room, keeping its proportions.
void drawFitted(Canvas &canvas, MarkupPicture &picture, const QRect &room, QSize size)
{
    const double scale =
        std::min(double(room.width()) / std::max(size.width(), 1), double(room.height()) / std::max(size.height(), 1));
    const int w = int(std::lround(size.width() * scale));
    const int h = int(std::lround(size.height() * scale));
    if (w <= 0 || h <= 0)
        return;
    const bool stretch = picture.Stretch();
    picture.setStretch(true);
    picture.drawInto(canvas, rectLTRB(room.left(), room.top(), room.left() + w, room.top() + h));
    picture.setStretch(stretch);
}

void drawPicture(MarkupRenderState &state, const MarkupLineState &line, MarkupPicture &picture, int w, int h,
                 QSize size)
{
    Canvas &canvas = *state.in.Canvas;
    const int top = line.Rect.top();
    if (const std::optional<QSize> room = measuredRoom(state);
        room && (size.width() > room->width() || size.height() > room->height())) {
        drawFitted(canvas, picture, QRect(QPoint(line.penX, top), *room), size);
        state.noteInk(0LL + top + room->height());
    } else if (w < 1 || h < 1) {
        picture.CountFrames();
        picture.drawAt(canvas, saturated(0LL + line.penX + picture.FrameLeft()),
                       saturated(0LL + top + picture.FrameTop()));
        state.noteInk(0LL + top + std::max(0LL + picture.FrameTop() + picture.height(), 0LL + size.height()));
    } else {
        picture.setStretch(true);
        picture.drawInto(canvas, rectLTRB(line.penX, top, saturated(0LL + line.penX + w), saturated(0LL + top + h)));
        state.noteInk(0LL + top + std::max(h, size.height()));
    }
}

// Resolves the image at the pen, draws it when drawing, and sets the room it takes on the device:
// its natural size, or the WIDTH and HEIGHT it is stretched to (w and h, when both are given).
void showImage(MarkupRenderState &state, const MarkupLineState &line, const QString &source, int w, int h)
{
    Canvas &canvas = *state.in.Canvas;
    state.ImageWidth = 0;
    state.ImageHeight = 0;
    // What leaves the bounds is cut, as of the text: an image wider than the room left beside an
    // indent or an offset is placed anyway.
    struct BoundsClip {
        Canvas *canvas;
        ~BoundsClip()
        {
            if (canvas)
                canvas->popClip();
        }
    } clip{line.Measure ? nullptr : &canvas};
    if (!line.Measure)
        canvas.pushClipRect(state.in.Bounds);
    MarkupPicture *picture = ResolveImageSource(state, source, line.penX, line.Rect.top(), !line.Measure);
    if (!picture || picture->empty())
        return;
    const bool natural = w < 1 || h < 1;
    const QSize size(ScaleToDevice(natural ? picture->DisplayWidth() : w, canvas.pixelsPerInchX()),
                     ScaleToDevice(natural ? picture->DisplayHeight() : h, canvas.pixelsPerInchY()));
    if (!line.Measure)
        drawPicture(state, line, *picture, w, h, size);
    state.ImageWidth = size.width();
    state.ImageHeight = size.height();
}

// An anchor's image is hit where it is drawn: at the pen.
void hitTestImage(MarkupRenderState &state, MarkupLineState &line)
{
    const long long imageLeft = line.penX;
    const int top = line.Rect.top();
    const int hitX = state.in.HitX;
    const int hitY = state.in.HitY;
    if (!state.in.Bounds.contains(hitX, hitY))
        return;
    if (imageLeft < hitX && hitX < imageLeft + state.ImageWidth && top < hitY && hitY < 0LL + top + state.ImageHeight
        && state.InAnchor) {
        line.ImageHit = true;
        state.out.AnchorUnderPoint = state.AnchorHref;
        state.HoverImage = state.ImageCounter;
    }
}

// Whether the image fits the rest of the line; one that does not (but would fit an empty line)
// starts the next line instead.
bool imageFits(const MarkupRenderState &state, const MarkupLineState &line)
{
    const long long lw = line.room(state);
    return state.Replay || 0LL + line.Width + state.ImageWidth <= lw || lw <= state.ImageWidth;
}

// Moves the pen past the image and makes the line as tall as the image. What it reaches down to
// counts in the text's height.
void placeImage(MarkupRenderState &state, MarkupLineState &line)
{
    // Widths add up over a whole line; they saturate instead of overflowing.
    line.Width = saturated(0LL + line.Width + state.ImageWidth);
    line.penX = saturated(0LL + line.penX + state.ImageWidth);
    line.Height = std::max(line.Height, state.ImageHeight);
    if (state.ImageHeight > 0)
        state.ImageReach = std::max(state.ImageReach, saturated(0LL + line.Rect.top() + state.ImageHeight));
}

// ALIGN "TOP" or "MIDDLE" lifts the line's text beside the image; WRAP leaves the line as it was
// before the image (as high as its text and whatever else it holds).
void alignTextToImage(MarkupRenderState &state, MarkupLineState &line, QStringView tag, int heightBefore,
                      int liftBefore)
{
    const QString upperTag = tag.toString().toUpper();
    const bool hasAlign = upperTag.contains(QLatin1StringView("ALIGN"));
    const int fontHeight = state.fontHeight(*state.in.Canvas);
    if (hasAlign && upperTag.contains(QLatin1StringView("\"TOP")))
        line.TextLift = line.Height - fontHeight;
    else if (hasAlign && upperTag.contains(QLatin1StringView("\"MIDDLE")))
        line.TextLift = (line.Height - fontHeight) / 2;
    if (upperTag.contains(QLatin1StringView("WRAP"))) {
        line.Height = heightBefore;
        line.TextLift = liftBefore;
    }
}

} // namespace

void PlaceInlineImage(MarkupRenderState &state, MarkupLineState &line, QStringView tag)
{
    state.ImageCounter += 1;
    const QString source = imageSource(state, tag);
    const int w = std::min(LeadingInt(MarkupAttribute(tag, u"WIDTH")), kMarkupMaxImageSize);
    const int h = std::min(LeadingInt(MarkupAttribute(tag, u"HEIGHT")), kMarkupMaxImageSize);
    showImage(state, line, source, w, h);
    keepMeasuredImageSize(state);
    // An image that starts the next line does nothing to this one.
    if (!imageFits(state, line)) {
        line.LineFull = true;
        return;
    }
    hitTestImage(state, line);
    const int heightBefore = line.Height;
    const int liftBefore = line.TextLift;
    placeImage(state, line);
    alignTextToImage(state, line, tag, heightBefore, liftBefore);
}

void FillGradient(Canvas &canvas, TColor from, TColor to, bool horizontal, const QRect &rect, int steps,
                  TColor frameColor)
{
    if (steps == 0)
        steps = 1;
    const TColor c0 = canvas.resolveColor(from);
    const TColor c1 = canvas.resolveColor(to);
    const int r0 = redOf(c0), g0 = greenOf(c0), b0 = blueOf(c0);
    const double dr = double(redOf(c1) - r0) / steps;
    const double dg = double(greenOf(c1) - g0) / steps;
    const double db = double(blueOf(c1) - b0) / steps;
    const double d = double(horizontal ? rect.width() : rect.height()) / steps;
    const int left = rect.left(), top = rect.top(), right = rectRight(rect), bottom = rectBottom(rect);
    for (int i = 0; i < steps; ++i) {
        const TColor color = TColor(r0 + std::lround(i * dr)) + TColor(g0 + std::lround(i * dg)) * 0x100u
                             + TColor(b0 + std::lround(i * db)) * 0x10000u;
        canvas.setPenColor(color);
        canvas.setBrushColor(color);
        const int o = int(std::lround(i * d));
        if (horizontal)
            canvas.rectangle(rectLTRB(left + o, top, std::min(left + o + int(d) + 1, right), bottom));
        else
            canvas.rectangle(rectLTRB(left, top + o, right, std::min(top + o + int(d) + 1, bottom)));
    }
    if (frameColor != clNone) {
        canvas.setBrushColor(clNone);
        canvas.setPenColor(frameColor);
        canvas.rectangle(rect);
    }
}

namespace {

// Colour attribute of BODY and P: an empty value means no colour.
TColor backgroundColor(QStringView tag, QStringView name)
{
    const QStringView value = MarkupAttribute(tag, name);
    return value.isEmpty() ? clNone : MarkupColorValue(value);
}

} // namespace

namespace {

// BODY's BGCOLOR (and BGCOLORTO): fills the bounds and, for a solid colour, becomes the text
// background.
void paintBodyColour(MarkupRenderState &state, Canvas &canvas, QStringView u)
{
    if (PosNoCase(u"BGCOLOR", u) == 0)
        return;
    const QRect &bounds = state.in.Bounds;
    const TColor c1 = backgroundColor(u, u"BGCOLOR");
    if (PosNoCase(u"BGCOLORTO", u) == 0) {
        state.FontBackSave = canvas.brushColor();
        canvas.setBrushColor(c1);
        if (c1 == clNone) // an empty colour paints nothing
            return;
        const TColor pen = canvas.penColor();
        canvas.setPenColor(c1);
        canvas.rectangle(bounds);
        canvas.setPenColor(pen);
        return;
    }
    const TColor c2 = backgroundColor(u, u"BGCOLORTO");
    bool found = false;
    const QStringView dir = MarkupAttribute(u, u"DIR", &found);
    const bool horizontal = !found || dir == u"H";
    canvas.setPenColor(c1);
    FillGradient(canvas, c1, c2, horizontal, bounds, 64, clNone);
    canvas.setBrushColor(clNone);
}

// BODY's BACKGROUND (tiled), BGTOPLEFT and BGTOPRIGHT pictures, clipped to the bounds inside the
// caller's clip. Tiles are laid from the bounds' corner; only the rows the caller shows get them.
void paintBodyPictures(MarkupRenderState &state, const MarkupLineState &line, QStringView tag)
{
    Canvas &canvas = *state.in.Canvas;
    const QRect &bounds = state.in.Bounds;
    static const char16_t *const kPictureAttributes[] = {u"BACKGROUND", u"BGTOPLEFT", u"BGTOPRIGHT"};
    for (int k = 0; k < 3; ++k) {
        bool found = false;
        // Names and paths keep their case; prefixes are recognised in any case.
        const QString source = MarkupAttribute(tag, kPictureAttributes[k], &found).toString();
        if (!found)
            continue;
        int x = line.penX;
        if (k == 2) {
            // An icon at the top right ends at the right edge, whatever its size and provider.
            QSize iconSize;
            ResolveImageSource(state, source, x, line.Rect.top(), false, &iconSize);
            x = rectRight(line.Rect) - iconSize.width();
        }
        MarkupPicture *picture = ResolveImageSource(state, source, x, line.Rect.top(), true);
        if (!picture || picture->empty())
            continue;
        const int w = picture->width();
        const int h = picture->height();
        if (w <= 0 || h <= 0)
            continue;
        canvas.pushClipRect(bounds);
        if (k == 0) {
            const long long shownTop = std::max<long long>(bounds.top(), state.in.VisibleTop);
            const long long shownBottom = std::min<long long>(rectBottom(bounds), state.in.VisibleBottom);
            const long long firstRow = std::max<long long>(0, (shownTop - bounds.top()) / h);
            for (long long j = firstRow * h; j < bounds.height() && bounds.top() + j < shownBottom; j += h)
                for (int i = 0; i < bounds.width(); i += w)
                    picture->drawAt(canvas, bounds.left() + i, int(bounds.top() + j));
        } else if (k == 1) {
            picture->drawAt(canvas, bounds.left(), bounds.top());
        } else {
            picture->drawAt(canvas, rectRight(bounds) - w, bounds.top());
        }
        canvas.popClip();
    }
}

// The colour goes first: it is the background the pictures are drawn on.
void paintBody(MarkupRenderState &state, const MarkupLineState &line, QStringView tag)
{
    const QString u = tag.toString().toUpper();
    paintBodyColour(state, *state.in.Canvas, QStringView(u));
    paintBodyPictures(state, line, tag);
}

} // namespace

// The tag is kept with where it was met, for a drawing that starts below it.
void PaintBodyBackground(MarkupRenderState &state, MarkupLineState &line, QStringView tag)
{
    if (line.Measure || state.in.KeepColors)
        return;
    state.Bodies.append({tag.toString(), line.penX, saturated(0LL + line.Rect.top() - state.in.Bounds.top())});
    paintBody(state, line, tag);
}

void RepaintBodyBackgrounds(MarkupRenderState &state)
{
    for (const MarkupLineCarry::BodyTag &body : std::as_const(state.Bodies)) {
        MarkupLineState line;
        line.Measure = false;
        const int top = saturated(0LL + state.in.Bounds.top() + body.top);
        line.Rect = rectLTRB(state.in.Bounds.left() + 1, top, rectRight(state.in.Bounds), top + 1);
        line.penX = body.penX;
        line.textBottom = top;
        paintBody(state, line, body.tag);
    }
}

void PaintParagraphBackground(MarkupRenderState &state, MarkupLineState &line, QStringView tag)
{
    if (line.Measure)
        return;
    Canvas &canvas = *state.in.Canvas;
    const QRect &bounds = state.in.Bounds;
    const TColor c1 = backgroundColor(tag, u"BGCOLOR");
    state.ParaFill = true;
    if (PosNoCase(u"BGCOLORTO", tag) > 0) {
        const TColor c2 = backgroundColor(tag, u"BGCOLORTO");
        canvas.setPenColor(c1);
        FillGradient(canvas, c1, c2, true,
                     rectLTRB(bounds.left(), line.Rect.top(), rectRight(bounds), line.textBottom + 2), 64, clNone);
        state.noteInk(line.textBottom + 2LL);
        canvas.setBrushColor(clNone);
        return;
    }
    state.ParaBackSave = canvas.brushColor();
    canvas.setBrushColor(c1);
    if (c1 == clNone) // an empty colour paints nothing
        return;
    canvas.setPenColor(c1);
    canvas.rectangle(rectLTRB(bounds.left(), line.Rect.top(), rectRight(bounds), line.textBottom));
}

void PaintParagraphBand(MarkupRenderState &state, MarkupLineState &line)
{
    Canvas &canvas = *state.in.Canvas;
    const QRect &bounds = state.in.Bounds;
    // After a gradient the text background is transparent: there is no band to fill.
    if (canvas.brushColor() == clNone)
        return;
    canvas.setPenColor(canvas.brushColor());
    canvas.rectangle(rectLTRB(bounds.left(), line.Rect.top(), rectRight(bounds), line.Rect.top() + line.Height));
    state.noteInk(0LL + line.Rect.top() + line.Height);
}

} // namespace Qor
