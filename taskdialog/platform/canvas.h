#pragma once

#include "qorinputtaskdialog_export.h"

#include "taskdialog/platform/color.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace Qor {

class Canvas;

// Font style bits as the settings and the markup engine keep them.
enum FontStyleBit : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// The font of a canvas: what text measuring and drawing depend on.
struct QORINPUTTASKDIALOG_EXPORT CanvasFont {
    QString family;
    int size = 8;  // points
    int style = 0; // FontStyleBit combination
    TColor color = clWindowText;
    int orientation = 0; // tenths of a degree, counter-clockwise; 0 = upright

    bool bold() const { return style & fsBold; }
    bool operator==(const CanvasFont &) const = default;
};

// Options of drawText, after the classic text-drawing call the layout rules are written against.
enum TextFlag : unsigned {
    dtLeft = 0x0,
    dtCenter = 0x1,
    dtRight = 0x2,
    dtVCenter = 0x4,
    dtBottom = 0x8,
    dtWordBreak = 0x10,
    dtSingleLine = 0x20,
    dtExpandTabs = 0x40,
    dtNoClip = 0x100,
    dtCalcRect = 0x400,
    dtNoPrefix = 0x800,     // "&" is an ordinary character
    dtEndEllipsis = 0x8000, // a single line that does not fit ends with "..."
    dtRtlReading = 0x20000,
    dtHidePrefix = 0x100000,  // "&" is removed but nothing is underlined
    dtLtrReading = 0x1000000, // left-to-right reading even where the surface reads right to left
};

enum class PenStyle { Solid, Dot, Clear };

// A picture a canvas can draw: bitmap, icon or one frame of a loaded image.
class QORINPUTTASKDIALOG_EXPORT CanvasGraphic {
public:
    virtual ~CanvasGraphic() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    bool isEmpty() const { return width() <= 0 || height() <= 0; }
    // Draws the graphic scaled into target on a Qt painter (the real canvas calls this).
    virtual void paint(QPainter &painter, const QRect &target) const = 0;
};

// The drawing surface everything of the dialog measures and draws with. It holds a current font,
// pen and brush like a classic device context. Rectangles follow the convention of the layout
// rules: right and bottom are exclusive (QRect is only the carrier; use the helpers below).
class QORINPUTTASKDIALOG_EXPORT Canvas {
public:
    virtual ~Canvas() = default;

    virtual CanvasFont font() const = 0;
    virtual void setFont(const CanvasFont &font) = 0;

    virtual TColor penColor() const = 0;
    virtual void setPenColor(TColor color) = 0;
    virtual PenStyle penStyle() const = 0;
    virtual void setPenStyle(PenStyle style) = 0;
    virtual int penWidth() const = 0;
    virtual void setPenWidth(int width) = 0;

    // Brush colour; clNone means a clear brush (no fill, transparent text background).
    virtual TColor brushColor() const = 0;
    virtual void setBrushColor(TColor color) = 0;

    // Size of a single line of text in the current font, no prefix processing, no tab expansion.
    virtual QSize textExtent(const QString &text) = 0;
    // Where the ink of a single line of text in the current font may lie, relative to the top-left
    // of its cell (the text's width by the font's height, the text standing on the cell's bottom):
    // letters may overhang the cell, marks may reach above or below it. By default the cell.
    virtual QRect textInkBox(const QString &text) { return QRect(QPoint(0, 0), textExtent(text)); }
    // Draws a single line with its top-left at (x, y); the text cell is filled with the brush unless clear.
    virtual void textOut(int x, int y, const QString &text) = 0;
    // Measures (dtCalcRect: rect's right and bottom are set to what the text needs) or draws text in rect.
    // Returns the height of the text.
    virtual int drawText(const QString &text, QRect &rect, unsigned flags) = 0;
    // Draws text placed in rect as drawText does, but clipped to clip instead of to rect: for text
    // that must stay inside an area while its marks may leave its cell. A canvas that cannot clip
    // elsewhere clips to rect.
    virtual int drawTextClipped(const QString &text, QRect &rect, unsigned flags, const QRect &clip)
    {
        Q_UNUSED(clip);
        return drawText(text, rect, flags);
    }

    virtual QPoint penPos() const = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0; // the end point itself is not drawn
    // Outline with the pen and fill with the brush.
    virtual void rectangle(const QRect &rect) = 0;
    // Fill with the brush only.
    virtual void fillRect(const QRect &rect) = 0;
    virtual void roundRect(const QRect &rect, int cornerWidth, int cornerHeight) = 0;
    // Dotted rectangle as keyboard focus indicator.
    virtual void drawFocusRect(const QRect &rect) = 0;

    virtual void draw(int x, int y, const CanvasGraphic &graphic) = 0;
    virtual void stretchDraw(const QRect &rect, const CanvasGraphic &graphic) = 0;

    virtual void setClipRect(const QRect &rect) = 0;
    virtual void clearClip() = 0;
    // Narrows the clip to rect, inside whatever clip is set, until the matching popClip gives the
    // clip back as it was: for drawing that must stay inside an area without undoing the caller's
    // clip. Pairs nest. A canvas that does not clip ignores both.
    virtual void pushClipRect(const QRect &rect) { Q_UNUSED(rect); }
    virtual void popClip() {}

    virtual int pixelsPerInchX() const = 0;
    virtual int pixelsPerInchY() const = 0;

    // RGB value (0x00BBGGRR) of a colour: system colours resolved, RGB colours unchanged.
    virtual TColor resolveColor(TColor color) const = 0;

    // Height of the current font's text ("gh").
    int fontHeight() { return textExtent(QStringLiteral("gh")).height(); }
};

// Rectangles with exclusive right and bottom edges, as the layout rules state them.
inline QRect rectLTRB(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}
inline int rectRight(const QRect &r) { return r.left() + r.width(); }
inline int rectBottom(const QRect &r) { return r.top() + r.height(); }
inline void setRectRight(QRect &r, int right) { r.setWidth(right - r.left()); }
inline void setRectBottom(QRect &r, int bottom) { r.setHeight(bottom - r.top()); }

} // namespace Qor
