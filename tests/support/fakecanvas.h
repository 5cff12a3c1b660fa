#pragma once

#include "taskdialog/platform/canvas.h"

#include <QList>
#include <QStringList>

// A deterministic canvas for tests and fuzzing: every character has the same fixed size for a
// given font, and every drawing call is recorded.
//   character width  = MulDiv(size, charWidth8, 8) + 1 when bold
//   line height      = MulDiv(size, lineHeight8, 8)
// With the defaults (7, 15) an 8-point font measures 7 x 15 per character.
class FakeCanvas : public Qor::Canvas {
public:
    struct Op {
        QString kind;         // "text", "line", "rect", "fill", "round", "focus", "draw", "stretch", "clip", "unclip"
        QRect rect;           // text cell, rectangle or line (from topLeft to bottomRight as given)
        QString text;         // drawn text (after prefix processing) for "text"
        Qor::CanvasFont font; // font at the time of the call
        Qor::TColor pen = Qor::clBlack;
        Qor::TColor brush = Qor::clNone;
        unsigned flags = 0;
    };

    explicit FakeCanvas(int charWidth8 = 7, int lineHeight8 = 15);

    int charWidth(const Qor::CanvasFont &font) const;
    int lineHeight(const Qor::CanvasFont &font) const;

    QList<Op> ops;
    bool recording = true; // off for benchmarks and fuzzing
    void clearOps() { ops.clear(); }
    QList<Op> opsOfKind(const QString &kind) const;
    QStringList drawnTexts() const;

    int dpiX = 96;
    int dpiY = 96;

    Qor::CanvasFont font() const override { return m_font; }
    void setFont(const Qor::CanvasFont &font) override { m_font = font; }
    Qor::TColor penColor() const override { return m_pen; }
    void setPenColor(Qor::TColor color) override { m_pen = color; }
    Qor::PenStyle penStyle() const override { return m_penStyle; }
    void setPenStyle(Qor::PenStyle style) override { m_penStyle = style; }
    int penWidth() const override { return m_penWidth; }
    void setPenWidth(int width) override { m_penWidth = width; }
    Qor::TColor brushColor() const override { return m_brush; }
    void setBrushColor(Qor::TColor color) override { m_brush = color; }

    QSize textExtent(const QString &text) override;
    void textOut(int x, int y, const QString &text) override;
    int drawText(const QString &text, QRect &rect, unsigned flags) override;

    QPoint penPos() const override { return m_penPos; }
    void moveTo(int x, int y) override { m_penPos = QPoint(x, y); }
    void lineTo(int x, int y) override;
    void rectangle(const QRect &rect) override;
    void fillRect(const QRect &rect) override;
    void roundRect(const QRect &rect, int cornerWidth, int cornerHeight) override;
    void drawFocusRect(const QRect &rect) override;
    void draw(int x, int y, const Qor::CanvasGraphic &graphic) override;
    void stretchDraw(const QRect &rect, const Qor::CanvasGraphic &graphic) override;
    void setClipRect(const QRect &rect) override;
    void clearClip() override;
    void pushClipRect(const QRect &rect) override;
    void popClip() override;
    int pixelsPerInchX() const override { return dpiX; }
    int pixelsPerInchY() const override { return dpiY; }
    Qor::TColor resolveColor(Qor::TColor color) const override;

private:
    // Width of one line after tab expansion and optional prefix processing.
    int lineWidth(const QString &line, unsigned flags) const;
    QString stripPrefix(const QString &line, unsigned flags) const;
    QStringList wrapLines(const QString &text, int width, unsigned flags) const;
    void record(const QString &kind, const QRect &rect, const QString &text = {}, unsigned flags = 0);

    int m_charWidth8;
    int m_lineHeight8;
    Qor::CanvasFont m_font;
    Qor::TColor m_pen = Qor::clBlack;
    Qor::PenStyle m_penStyle = Qor::PenStyle::Solid;
    int m_penWidth = 1;
    Qor::TColor m_brush = Qor::clWhite;
    QPoint m_penPos;
};
