/*
 * Gets plain text and links out of markup by running the renderer and looking at its results,
 * without parsing the markup here. Plain text takes one size-only pass. Links take drawing passes
 * onto a canvas that paints nothing: it measures through the caller's canvas and records text
 * pieces and focus frames, and the pieces that start inside the focused link's frames make up its
 * text. Both functions return an empty result without a canvas and put its font back at the end.
 */
#include "markuplinks.h"

namespace {

// Measures through a real surface and records what would be drawn: the pieces of text with their
// cells, and the focus frames.
class TracingCanvas : public Canvas {
public:
    struct Piece {
        QString text;
        QRect cell;
    };

    explicit TracingCanvas(Canvas &Measuring) : m_measuring(Measuring) {}

    std::vector<Piece> pieces;
    QList<QRect> focusFrames;
    int shadowDistance = 1;

    CanvasFont font() const override { return m_measuring.font(); }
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
    void textOut(int, int, const QString &) override {}
    int drawText(const QString &text, QRect &rect, unsigned flags) override
    {
        // A calculation changes rect to the size measured on the real surface and leaves no piece
        // behind.
        if (flags & dtCalcRect)
            return m_measuring.drawText(text, rect, flags);
        // A drop shadow comes first, the same text ShadowDistance up and left of it: one piece.
        if (!pieces.empty() && pieces.back().text == text
            && pieces.back().cell == rect.translated(shadowDistance, shadowDistance))
            pieces.pop_back();
        // With a distance of 1, a shadow at (11, 6) is dropped when the same text follows at (10,
        // 5) in a cell of equal size; otherwise the link's text would hold it twice.
        pieces.push_back({text, rect});
        return rect.height();
    }

    QPoint penPos() const override { return m_penPos; }
    void moveTo(int x, int y) override { m_penPos = QPoint(x, y); }
    void lineTo(int x, int y) override { m_penPos = QPoint(x, y); }
    void rectangle(const QRect &) override {}
    void fillRect(const QRect &) override {}
    void roundRect(const QRect &, int, int) override {}
    void drawFocusRect(const QRect &rect) override { focusFrames.append(rect); }
    void draw(int, int, const CanvasGraphic &) override {}
    void stretchDraw(const QRect &, const CanvasGraphic &) override {}
    // Clips are ignored, so text that a real surface would cut off is still recorded.
    void setClipRect(const QRect &) override {}
    void clearClip() override {}
    int pixelsPerInchX() const override { return m_measuring.pixelsPerInchX(); }
    int pixelsPerInchY() const override { return m_measuring.pixelsPerInchY(); }
    TColor resolveColor(TColor color) const override { return m_measuring.resolveColor(color); }

private:
    Canvas &m_measuring;
    // Pen and brush are kept here and not passed on; of the setters only setFont reaches the
    // caller's canvas.
    TColor m_pen = clBlack;
    PenStyle m_penStyle = PenStyle::Solid;
    int m_penWidth = 1;
    TColor m_brush = clNone;
    QPoint m_penPos;
};

// A piece belongs to a link when it starts inside one of the link's focus frames.
bool StartsInside(const QRect &Cell, const QList<QRect> &Frames)
{
    // A frame with left 10 and width 20 takes pieces starting at 10 to 28, not in its last column,
    // 29; vertically any overlap is enough.
    for (const QRect &frame : Frames)
        if (Cell.left() >= frame.left() && Cell.left() < rectRight(frame) - 1 && Cell.top() < rectBottom(frame)
            && rectBottom(Cell) > frame.top())
            return true;
    return false;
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
    QString text = out.PlainText;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::vector<MarkupLink> MarkupLinks(MarkupRenderInput In)
{
    std::vector<MarkupLink> links;
    if (!In.Canvas)
        return links;
    // Taken before In.Canvas is redirected: each pass must wrap the caller's canvas, not the
    // previous pass's tracing canvas, which is gone by then.
    Canvas &measuring = *In.Canvas;
    const CanvasFont font = measuring.font();
    // The caller's cache belongs to its own kind of surface; this one measures on its own.
    In.MeasureCache = nullptr;
    In.MeasureOnly = false;
    In.SizeOnly = false;
    In.BlinkVisible = true;
    In.HotAnchor = -1;

    // The renderer frames one focused link per pass and names it: one pass per link.
    for (int index = 0;; ++index) {
        TracingCanvas tracing(measuring);
        // This sets the shared surface's font, so that a pass does not start with whatever font
        // the one before left.
        tracing.setFont(font);
        tracing.shadowDistance = In.ShadowDistance;
        In.Canvas = &tracing;
        In.FocusedAnchor = index;
        MarkupRenderOutput out;
        RenderMarkup(In, out);
        // The count comes out of a pass, so one extra pass ends the loop: with two links, passes 0
        // and 1 add them and pass 2 stops.
        if (index >= out.AnchorCount)
            break;
        MarkupLink link;
        link.Href = out.FocusedAnchorHref;
        link.Rects = tracing.focusFrames;
        for (const TracingCanvas::Piece &piece : tracing.pieces)
            if (StartsInside(piece.cell, link.Rects))
                link.Text += piece.text;
        // Pieces are joined in drawing order with nothing between them; simplified() trims the
        // ends and reduces each run of white space to one space.
        link.Text = link.Text.simplified();
        links.push_back(std::move(link));
    }
    measuring.setFont(font);
    return links;
}
