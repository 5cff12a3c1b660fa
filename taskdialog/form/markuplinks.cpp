/*
 * Runs the markup renderer for its results rather than its picture. The plain text alone comes
 * from a size-only pass on the caller's canvas; the links need a full drawing pass, which goes to
 * a canvas that forwards measuring to the real one and discards the output. Both functions take
 * their input by value, so the settings they change stay local, but the font of the real canvas is
 * shared and has to be put back.
 */
#include "taskdialog/form/markuplinks.h"

namespace Qor {

namespace {

// Measures through a real surface and draws nothing.
class MeasuringOnlyCanvas : public Canvas {
public:
    explicit MeasuringOnlyCanvas(Canvas &Measuring) : m_measuring(Measuring) {}

    CanvasFont font() const override { return m_measuring.font(); }
    // The font goes to the real surface because text extents depend on it. Pen, brush and pen
    // position are kept in this object instead, so the real canvas keeps its own.
    void setFont(const CanvasFont &font) override { m_measuring.setFont(font); }
    TColor penColor() const override { return m_pen; }
    void setPenColor(TColor color) override { m_pen = color; }
    PenStyle penStyle() const override { return m_penStyle; }
    void setPenStyle(PenStyle style) override { m_penStyle = style; }
    int penWidth() const override { return m_penWidth; }
    void setPenWidth(int width) override { m_penWidth = width; }
    TColor brushColor() const override { return m_brush; }
    void setBrushColor(TColor color) override { m_brush = color; }

    QSize textExtent(const QString &text) override { return m_measuring.textExtent(text); }
    QRect textInkBox(const QString &text) override { return m_measuring.textInkBox(text); }
    void textOut(int, int, const QString &) override {}
    int drawText(const QString &text, QRect &rect, unsigned flags) override
    {
        // Only a dtCalcRect call reaches the real canvas, as it measures without drawing. Any
        // other call leaves rect as it is and reports its height.
        return (flags & dtCalcRect) ? m_measuring.drawText(text, rect, flags) : rect.height();
    }

    QPoint penPos() const override { return m_penPos; }
    void moveTo(int x, int y) override { m_penPos = QPoint(x, y); }
    void lineTo(int x, int y) override { m_penPos = QPoint(x, y); }
    void rectangle(const QRect &) override {}
    void fillRect(const QRect &) override {}
    void roundRect(const QRect &, int, int) override {}
    void drawFocusRect(const QRect &) override {}
    void draw(int, int, const CanvasGraphic &) override {}
    void stretchDraw(const QRect &, const CanvasGraphic &) override {}
    void setClipRect(const QRect &) override {}
    void clearClip() override {}
    int pixelsPerInchX() const override { return m_measuring.pixelsPerInchX(); }
    int pixelsPerInchY() const override { return m_measuring.pixelsPerInchY(); }
    TColor resolveColor(TColor color) const override { return m_measuring.resolveColor(color); }

private:
    Canvas &m_measuring;
    TColor m_pen = clBlack;
    PenStyle m_penStyle = PenStyle::Solid;
    int m_penWidth = 1;
    TColor m_brush = clNone;
    QPoint m_penPos;
};

// Replaces one for one, so the length stays the same; a CR LF pair would come out as two newlines.
QString LinesWithNewlines(QString Text)
{
    Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return Text;
}

} // namespace

QString MarkupPlainText(MarkupRenderInput In)
{
    if (!In.Canvas)
        return QString();
    const CanvasFont font = In.Canvas->font();
    In.MeasureOnly = true;
    In.SizeOnly = true;
    MarkupRenderOutput out;
    RenderMarkup(In, out);
    In.Canvas->setFont(font);
    return LinesWithNewlines(out.PlainText);
}

std::vector<MarkupLink> MarkupLinks(MarkupRenderInput In, QString *PlainText)
{
    std::vector<MarkupLink> links;
    // Without a canvas there is nothing to measure with: the list is empty and PlainText is left
    // untouched.
    if (!In.Canvas)
        return links;
    Canvas &measuring = *In.Canvas;
    const CanvasFont font = measuring.font();
    // The caller's cache belongs to its own kind of surface; this one measures on its own.
    In.MeasureCache = nullptr;
    // A full pass is asked for, not a measuring one; the silent canvas below swallows what it
    // draws.
    In.MeasureOnly = false;
    In.SizeOnly = false;
    In.BlinkVisible = true;
    In.FocusedAnchor = -1;
    // No link is hot, none underlined, and colours stay: none of it moves a piece, and switching
    // the measuring font at every link would cost more than the layout of a long text itself.
    In.HotAnchor = -1;
    In.HotUnderlineOnly = true;
    In.KeepColors = true;
    In.Links = &links;
    MeasuringOnlyCanvas silent(measuring);
    silent.setFont(font);
    In.Canvas = &silent;
    MarkupRenderOutput out;
    RenderMarkup(In, out);
    // Runs of whitespace, line breaks included, shrink to one space and the ends are trimmed, so a
    // link wrapped in the source reads as one phrase.
    for (MarkupLink &link : links)
        link.Text = link.Text.simplified();
    if (PlainText)
        *PlainText = LinesWithNewlines(out.PlainText);
    // The pass may have changed the font through the silent canvas, which sets it on this one.
    measuring.setFont(font);
    return links;
}

} // namespace Qor
