#include "taskdialog/platform/mirroredcanvas.h"

namespace Qor {

QRect MirroredCanvas::mirrored(const QRect &Logical) const
{
    return rectLTRB(m_width - rectRight(Logical), Logical.top(), m_width - Logical.left(), rectBottom(Logical));
}

void MirroredCanvas::textOut(int x, int y, const QString &text)
{
    const QSize size = m_inner.textExtent(text);
    QRect cell = mirrored(QRect(x, y, size.width(), size.height()));
    m_inner.drawText(text, cell, dtSingleLine | dtNoPrefix | dtNoClip | dtRtlReading);
}

int MirroredCanvas::drawText(const QString &text, QRect &rect, unsigned flags)
{
    // Texts read right to left unless the caller asks for a left-to-right run.
    flags = (flags & dtLtrReading) ? (flags & ~(dtLtrReading | dtRtlReading)) : (flags | dtRtlReading);
    // Measuring keeps the logical left edge; only the size is worked out.
    if (flags & dtCalcRect)
        return m_inner.drawText(text, rect, flags);
    unsigned alignment = flags & (dtCenter | dtRight);
    if (alignment == dtLeft)
        alignment = dtRight;
    else if (alignment == dtRight)
        alignment = dtLeft;
    QRect cell = mirrored(rect);
    return m_inner.drawText(text, cell, (flags & ~(dtCenter | dtRight)) | alignment);
}

QPoint MirroredCanvas::penPos() const
{
    const QPoint p = m_inner.penPos();
    return QPoint(mirroredX(p.x()), p.y());
}

void MirroredCanvas::roundRect(const QRect &rect, int cornerWidth, int cornerHeight)
{
    m_inner.roundRect(mirrored(rect), cornerWidth, cornerHeight);
}

void MirroredCanvas::draw(int x, int y, const CanvasGraphic &graphic)
{
    m_inner.draw(m_width - x - graphic.width(), y, graphic);
}

void MirroredCanvas::stretchDraw(const QRect &rect, const CanvasGraphic &graphic)
{
    m_inner.stretchDraw(mirrored(rect), graphic);
}

} // namespace Qor
