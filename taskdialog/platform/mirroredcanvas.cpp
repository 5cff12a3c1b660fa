/*
 * Flips horizontal positions within a band of m_width and passes each call on to the inner canvas,
 * which holds all font, pen, brush and clip state. Rectangles flip by their exclusive edges,
 * single pixels by mirroredX. Text calls also have their reading order and alignment flags
 * adjusted before they are forwarded.
 */
#include "taskdialog/platform/mirroredcanvas.h"

namespace Qor {

QRect MirroredCanvas::mirrored(const QRect &Logical) const
{
    // The edges swap roles, which keeps the width: in a band of 100, 10..30 becomes 70..90.
    return rectLTRB(m_width - rectRight(Logical), Logical.top(), m_width - Logical.left(), rectBottom(Logical));
}

void MirroredCanvas::textOut(int x, int y, const QString &text)
{
    const QSize size = m_inner.textExtent(text);
    QRect cell = mirrored(QRect(x, y, size.width(), size.height()));
    // The inner textOut takes no flags, so the reading order has to go through drawText.
    m_inner.drawText(text, cell, dtSingleLine | dtNoPrefix | dtNoClip | dtRtlReading);
}

namespace {

// Texts read right to left unless the caller asks for a left-to-right run.
unsigned mirroredReading(unsigned flags)
{
    // dtLtrReading wins if both reading flags are set, and neither is then passed on.
    return (flags & dtLtrReading) ? (flags & ~(dtLtrReading | dtRtlReading)) : (flags | dtRtlReading);
}

// Left and right alignment trade places in the mirror.
unsigned mirroredAlignment(unsigned flags)
{
    unsigned alignment = flags & (dtCenter | dtRight);
    // dtLeft is 0, so flags without an alignment bit count as left and become dtRight.
    if (alignment == dtLeft)
        alignment = dtRight;
    else if (alignment == dtRight)
        alignment = dtLeft;
    return (flags & ~(dtCenter | dtRight)) | alignment;
}

} // namespace

QRect MirroredCanvas::textInkBox(const QString &text)
{
    const QRect box = m_inner.textInkBox(text);
    const int width = m_inner.textExtent(text).width();
    // Overhangs change sides: with a width of 10, ink at -1..13 becomes -3..11.
    return rectLTRB(width - rectRight(box), box.top(), width - box.left(), rectBottom(box));
}

int MirroredCanvas::drawText(const QString &text, QRect &rect, unsigned flags)
{
    flags = mirroredReading(flags);
    // Measuring keeps the logical left edge; only the size is worked out.
    if (flags & dtCalcRect)
        return m_inner.drawText(text, rect, flags);
    // The flip goes into a copy, so the caller's rect stays logical.
    QRect cell = mirrored(rect);
    return m_inner.drawText(text, cell, mirroredAlignment(flags));
}

int MirroredCanvas::drawTextClipped(const QString &text, QRect &rect, unsigned flags, const QRect &clip)
{
    flags = mirroredReading(flags);
    if (flags & dtCalcRect)
        return m_inner.drawText(text, rect, flags);
    QRect cell = mirrored(rect);
    return m_inner.drawTextClipped(text, cell, mirroredAlignment(flags), mirrored(clip));
}

QPoint MirroredCanvas::penPos() const
{
    const QPoint p = m_inner.penPos();
    // mirroredX is its own inverse, so it also turns inner positions back into logical ones.
    return QPoint(mirroredX(p.x()), p.y());
}

void MirroredCanvas::roundRect(const QRect &rect, int cornerWidth, int cornerHeight)
{
    m_inner.roundRect(mirrored(rect), cornerWidth, cornerHeight);
}

void MirroredCanvas::draw(int x, int y, const CanvasGraphic &graphic)
{
    // The picture's right edge becomes its left: 16 wide at x 10 in 100 lands at 74.
    m_inner.draw(m_width - x - graphic.width(), y, graphic);
}

void MirroredCanvas::stretchDraw(const QRect &rect, const CanvasGraphic &graphic)
{
    m_inner.stretchDraw(mirrored(rect), graphic);
}

} // namespace Qor
