#pragma once

#include "qorinputtaskdialog_export.h"

#include "taskdialog/platform/canvas.h"

#include <QFont>
#include <QTransform>

#include <memory>

class QFontMetrics;
class QPaintDevice;
class QPainter;

namespace Qor {

class FontMeasures;

// The product's canvas: measures with QFontMetrics of the device and draws with a QPainter.
// Without a painter it only measures (layout before a widget is shown). Text that needs no shaping
// is measured and drawn without it and without kerning; what was measured is kept per font and
// device resolution for all canvases of the process.
class QORINPUTTASKDIALOG_EXPORT QPainterCanvas : public Canvas {
public:
    // device gives the resolution for measuring; painter (optional, already active on device) draws.
    explicit QPainterCanvas(QPaintDevice *device, QPainter *painter = nullptr);

    void setPainter(QPainter *painter)
    {
        m_painter = painter;
        m_clipSet = false;
        m_pushedClips = 0;
    }
    QPainter *painter() const { return m_painter; }

    static QFont toQFont(const CanvasFont &font);
    static CanvasFont fromQFont(const QFont &font, TColor color = clWindowText);
    // Drops what every canvas has measured so far (the table is shared by all canvases).
    static void clearMeasureCache();

    CanvasFont font() const override { return m_font; }
    void setFont(const CanvasFont &font) override;
    TColor penColor() const override { return m_pen; }
    void setPenColor(TColor color) override { m_pen = color; }
    PenStyle penStyle() const override { return m_penStyle; }
    void setPenStyle(PenStyle style) override { m_penStyle = style; }
    int penWidth() const override { return m_penWidth; }
    void setPenWidth(int width) override { m_penWidth = width; }
    TColor brushColor() const override { return m_brush; }
    void setBrushColor(TColor color) override { m_brush = color; }

    QSize textExtent(const QString &text) override;
    QRect textInkBox(const QString &text) override;
    void textOut(int x, int y, const QString &text) override;
    int drawText(const QString &text, QRect &rect, unsigned flags) override;
    int drawTextClipped(const QString &text, QRect &rect, unsigned flags, const QRect &clip) override;

    QPoint penPos() const override { return m_penPos; }
    void moveTo(int x, int y) override { m_penPos = QPoint(x, y); }
    void lineTo(int x, int y) override;
    void rectangle(const QRect &rect) override;
    void fillRect(const QRect &rect) override;
    void roundRect(const QRect &rect, int cornerWidth, int cornerHeight) override;
    void drawFocusRect(const QRect &rect) override;
    void draw(int x, int y, const CanvasGraphic &graphic) override;
    void stretchDraw(const QRect &rect, const CanvasGraphic &graphic) override;
    void setClipRect(const QRect &rect) override;
    void clearClip() override;
    void pushClipRect(const QRect &rect) override;
    void popClip() override;
    int pixelsPerInchX() const override;
    int pixelsPerInchY() const override;
    TColor resolveColor(TColor color) const override;

private:
    void applyPen();
    void lookUpMeasures() const;
    bool cellOutsideClip(const QRect &cell) const;
    FontMeasures &measures() const;
    int qtTextFlags(unsigned flags) const;
    int drawTabbedLine(const QString &text, QRect &rect, unsigned flags, const QRect &clip);
    QRect neededRect(const QFontMetrics &fm, const QString &shown, const QRect &rect, unsigned flags) const;

    QPaintDevice *m_device;
    QPainter *m_painter;
    CanvasFont m_font;
    // Of m_font on m_device, looked up when the font changes or the process's table was cleared.
    mutable std::shared_ptr<FontMeasures> m_measures;
    mutable quint64 m_measuresGeneration = 0;
    TColor m_pen = clBlack;
    PenStyle m_penStyle = PenStyle::Solid;
    int m_penWidth = 1;
    TColor m_brush = clWhite;
    QPoint m_penPos;
    // The clip setClipRect set, in the coordinates of the painter's transform at the time.
    QRect m_clip;
    QTransform m_clipTransform;
    bool m_clipSet = false;
    int m_pushedClips = 0; // pushClipRect calls not yet popped: each saved the painter
};

} // namespace Qor
