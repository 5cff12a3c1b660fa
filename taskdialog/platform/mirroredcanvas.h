#pragma once

#include "taskdialog/platform/canvas.h"

namespace Qor {

// A canvas seen in a mirror, for right-to-left forms: whatever is drawn at logical x appears at
// Width - x, so a face laid out and drawn left to right shows right to left. Texts are not turned
// around: each is drawn at its mirrored place in right-to-left reading order (left to right with
// dtLtrReading), and an alignment to the left becomes one to the right. Pictures keep their orientation. Measuring passes through.
class MirroredCanvas : public Canvas {
public:
    // Inner is the real surface; Width is the width of the mirrored band (the client width).
    MirroredCanvas(Canvas &Inner, int Width) : m_inner(Inner), m_width(Width) {}

    // Where a logical rectangle (right exclusive) or pixel column appears on the inner canvas.
    QRect mirrored(const QRect &Logical) const;
    int mirroredX(int LogicalX) const { return m_width - 1 - LogicalX; }

    CanvasFont font() const override { return m_inner.font(); }
    void setFont(const CanvasFont &font) override { m_inner.setFont(font); }
    TColor penColor() const override { return m_inner.penColor(); }
    void setPenColor(TColor color) override { m_inner.setPenColor(color); }
    PenStyle penStyle() const override { return m_inner.penStyle(); }
    void setPenStyle(PenStyle style) override { m_inner.setPenStyle(style); }
    int penWidth() const override { return m_inner.penWidth(); }
    void setPenWidth(int width) override { m_inner.setPenWidth(width); }
    TColor brushColor() const override { return m_inner.brushColor(); }
    void setBrushColor(TColor color) override { m_inner.setBrushColor(color); }

    QSize textExtent(const QString &text) override { return m_inner.textExtent(text); }
    void textOut(int x, int y, const QString &text) override;
    QRect textInkBox(const QString &text) override;
    int drawText(const QString &text, QRect &rect, unsigned flags) override;
    int drawTextClipped(const QString &text, QRect &rect, unsigned flags, const QRect &clip) override;

    QPoint penPos() const override;
    void moveTo(int x, int y) override { m_inner.moveTo(mirroredX(x), y); }
    void lineTo(int x, int y) override { m_inner.lineTo(mirroredX(x), y); }
    void rectangle(const QRect &rect) override { m_inner.rectangle(mirrored(rect)); }
    void fillRect(const QRect &rect) override { m_inner.fillRect(mirrored(rect)); }
    void roundRect(const QRect &rect, int cornerWidth, int cornerHeight) override;
    void drawFocusRect(const QRect &rect) override { m_inner.drawFocusRect(mirrored(rect)); }
    void draw(int x, int y, const CanvasGraphic &graphic) override;
    void stretchDraw(const QRect &rect, const CanvasGraphic &graphic) override;
    void setClipRect(const QRect &rect) override { m_inner.setClipRect(mirrored(rect)); }
    void clearClip() override { m_inner.clearClip(); }
    void pushClipRect(const QRect &rect) override { m_inner.pushClipRect(mirrored(rect)); }
    void popClip() override { m_inner.popClip(); }
    int pixelsPerInchX() const override { return m_inner.pixelsPerInchX(); }
    int pixelsPerInchY() const override { return m_inner.pixelsPerInchY(); }
    TColor resolveColor(TColor color) const override { return m_inner.resolveColor(color); }

private:
    Canvas &m_inner;
    int m_width;
};

} // namespace Qor
