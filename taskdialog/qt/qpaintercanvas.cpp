#include "taskdialog/qt/qpaintercanvas.h"

#include "taskdialog/qt/fontmeasures.h"
#include "taskdialog/qt/qtcolor.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace Qor {

QPainterCanvas::QPainterCanvas(QPaintDevice *device, QPainter *painter) : m_device(device), m_painter(painter)
{
    setFont(fromQFont(QGuiApplication::font(), clWindowText));
}

QFont QPainterCanvas::toQFont(const CanvasFont &font)
{
    QFont f(font.family);
    f.setPointSize(qMax(1, font.size));
    f.setBold(font.style & fsBold);
    f.setItalic(font.style & fsItalic);
    f.setUnderline(font.style & fsUnderline);
    f.setStrikeOut(font.style & fsStrikeOut);
    return f;
}

CanvasFont QPainterCanvas::fromQFont(const QFont &font, TColor color)
{
    CanvasFont f;
    f.family = font.family();
    f.size = font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
    f.style = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0)
              | (font.strikeOut() ? fsStrikeOut : 0);
    f.color = color;
    return f;
}

void QPainterCanvas::clearMeasureCache() { FontMeasureCache::clear(); }

namespace {

// The family name as characters that live as long as the process. Fonts are copied for every
// measured piece; copies of such a name share it without reference counting. Few families are
// ever used; past the limit names are kept as they come.
QString internedFamily(const QString &family)
{
    static auto *names = new QSet<QString>; // never freed: copies of the names may outlive anything
    constexpr qsizetype kMaxNames = 1024;
    auto found = names->constFind(family);
    if (found == names->constEnd()) {
        if (names->size() >= kMaxNames || !FontMeasureCache::onGuiThread())
            return family;
        found = names->insert(QString(family.constData(), family.size()));
    }
    return QString::fromRawData(found->constData(), found->size());
}

} // namespace

void QPainterCanvas::setFont(const CanvasFont &font)
{
    const bool newFamily = font.family != m_font.family;
    const bool newMeasures = newFamily || font.size != m_font.size || font.style != m_font.style || !m_measures;
    const QString family = m_font.family;
    m_font = font;
    m_font.family = newFamily ? internedFamily(font.family) : family;
    if (newMeasures)
        lookUpMeasures();
}

void QPainterCanvas::lookUpMeasures() const
{
    m_measures = FontMeasureCache::measures(m_font, m_device);
    m_measuresGeneration = FontMeasureCache::generation();
}

// What the canvas measured of its font is dropped with the process's table, so that a cleared
// table (new fonts, a cold measurement) holds for the current font too.
FontMeasures &QPainterCanvas::measures() const
{
    if (m_measuresGeneration != FontMeasureCache::generation())
        lookUpMeasures();
    return *m_measures;
}

QSize QPainterCanvas::textExtent(const QString &text) { return QSize(measures().width(text), measures().height()); }

QRect QPainterCanvas::textInkBox(const QString &text)
{
    FontMeasures &m = measures();
    const bool shaped = textShaping(text) == TextShaping::Shaped;
    const QFontMetrics &fm = m.metrics(shaped);
    QRect box(0, 0, m.width(text), m.height());
    // The glyphs about the baseline, a pixel wider for smoothing; underline and strike-out run to
    // the end of the exact advance.
    box |= fm.boundingRect(text).translated(0, fm.ascent()).adjusted(-1, -1, 1, 1);
    if (m_font.style & (fsUnderline | fsStrikeOut))
        box |= QRect(0, 0, int(std::ceil(QFontMetricsF(m.font(shaped)).horizontalAdvance(text))) + 1, m.height());
    return box;
}

void QPainterCanvas::applyPen()
{
    if (!m_painter)
        return;
    if (m_penStyle == PenStyle::Clear) {
        m_painter->setPen(Qt::NoPen);
        return;
    }
    QPen pen(toQColor(m_pen));
    pen.setWidth(m_penWidth);
    pen.setStyle(m_penStyle == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter->setPen(pen);
}

int QPainterCanvas::qtTextFlags(unsigned flags) const
{
    // Left means left: the painter of a right-to-left widget would turn it into right.
    int qt = Qt::AlignAbsolute;
    if (flags & dtCenter)
        qt |= Qt::AlignHCenter;
    else if (flags & dtRight)
        qt |= Qt::AlignRight;
    else
        qt |= Qt::AlignLeft;
    if (flags & dtSingleLine) {
        qt |= Qt::TextSingleLine;
        if (flags & dtVCenter)
            qt |= Qt::AlignVCenter;
        else if (flags & dtBottom)
            qt |= Qt::AlignBottom;
        else
            qt |= Qt::AlignTop;
    } else {
        qt |= Qt::AlignTop;
    }
    if (flags & dtWordBreak)
        qt |= Qt::TextWordWrap;
    if (flags & dtExpandTabs)
        qt |= Qt::TextExpandTabs;
    if (flags & dtHidePrefix)
        qt |= Qt::TextHideMnemonic;
    else if (!(flags & dtNoPrefix))
        qt |= Qt::TextShowMnemonic;
    if (flags & dtNoClip)
        qt |= Qt::TextDontClip;
    return qt;
}

void QPainterCanvas::textOut(int x, int y, const QString &text)
{
    const QSize size = textExtent(text);
    QRect cell(x, y, size.width(), size.height());
    drawText(text, cell, dtSingleLine | dtNoPrefix | dtNoClip);
}

// Single upright lines with tabs are laid out here: Qt's own stops are every eight widths of "x",
// the layout rules put them every eight average character widths from the start of the text.
// Each part between tabs is measured and drawn on its own.
int QPainterCanvas::drawTabbedLine(const QString &text, QRect &rect, unsigned flags, const QRect &clip)
{
    const bool shaped = textShaping(text) == TextShaping::Shaped;
    const QFontMetrics &fm = measures().metrics(shaped);
    const int partFlags = qtTextFlags(flags & ~dtExpandTabs) & ~(Qt::AlignVertical_Mask | Qt::AlignHorizontal_Mask);
    const int stop = qMax(1, 8 * fm.averageCharWidth());
    const QStringList parts = text.split(QLatin1Char('\t'));
    QList<int> starts;
    int x = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            x = (x / stop + 1) * stop;
        starts.append(x);
        if (!parts[i].isEmpty())
            x += fm.boundingRect(QRect(0, 0, 100000, 100000), partFlags, parts[i]).width();
    }
    const int width = x;
    const int height = fm.height();
    if (flags & dtCalcRect) {
        setRectRight(rect, rect.left() + width);
        setRectBottom(rect, rect.top() + height);
        return height;
    }
    if (!m_painter)
        return height;
    int left = rect.left();
    if (flags & dtCenter)
        left += (rect.width() - width) / 2;
    else if (flags & dtRight)
        left = rectRight(rect) - width;
    int top = rect.top();
    if (flags & dtVCenter)
        top += (rect.height() - height) / 2;
    else if (flags & dtBottom)
        top = rectBottom(rect) - height;
    m_painter->save();
    m_painter->setFont(measures().font(shaped));
    m_painter->setPen(toQColor(m_font.color));
    if (!(flags & dtNoClip))
        m_painter->setClipRect(clip, Qt::IntersectClip);
    if (m_brush != clNone)
        m_painter->fillRect(QRect(left, top, width, height), toQColor(m_brush));
    if (m_font.color != clNone)
        for (qsizetype i = 0; i < parts.size(); ++i)
            m_painter->drawText(QRect(left + starts[i], top, 100000, height), partFlags | Qt::TextDontClip, parts[i]);
    m_painter->restore();
    return height;
}

namespace {

bool hasMirrored(const QString &Text)
{
    return std::any_of(Text.begin(), Text.end(), [](QChar c) { return c.hasMirrored(); });
}

void useFontAndPen(QPainter &painter, const QFont &font, const QPen &pen)
{
    if (!(painter.font() == font))
        painter.setFont(font);
    if (painter.pen() != pen)
        painter.setPen(pen);
}

} // namespace

int QPainterCanvas::drawText(const QString &text, QRect &rect, unsigned flags)
{
    return QPainterCanvas::drawTextClipped(text, rect, flags, rect);
}

int QPainterCanvas::drawTextClipped(const QString &text, QRect &rect, unsigned flags, const QRect &clip)
{
    QString shown = text;
    if (flags & dtSingleLine) {
        shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if ((flags & dtExpandTabs) && m_font.orientation == 0 && shown.contains(QLatin1Char('\t')))
            return drawTabbedLine(shown, rect, flags, clip);
    } else if (shown.contains(QLatin1Char('\r'))) {
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    // Measured and drawn with the same font, so that text lands where it was measured. Read right
    // to left, brackets and other mirrored characters need the shaping font, which mirrors them.
    const bool shaped = textShaping(shown) == TextShaping::Shaped || ((flags & dtRtlReading) && hasMirrored(shown));
    const QFontMetrics &fm = measures().metrics(shaped);
    // A single line kept inside its cell draws nothing where the clip the canvas set leaves nothing
    // of the cell: of a long text, or a long line, only what shows is drawn.
    if ((flags & dtSingleLine) && !(flags & (dtNoClip | dtCalcRect)) && m_painter && m_font.orientation == 0
        && cellOutsideClip(rect))
        return fm.height();
    const int qtFlags = qtTextFlags(flags);
    if ((flags & dtEndEllipsis) && (flags & dtSingleLine)) {
        const QRect need = fm.boundingRect(QRect(0, 0, 0, 0), qtFlags, shown);
        if (need.width() > rect.width())
            shown = fm.elidedText(shown, Qt::ElideRight, rect.width(), qtFlags);
    }
    if (flags & dtCalcRect) {
        const QRect needed = neededRect(fm, shown, rect, flags);
        setRectRight(rect, rect.left() + (shown.isEmpty() ? 0 : needed.width()));
        setRectBottom(rect, rect.top() + needed.height());
        return needed.height();
    }
    // A single line drawn is as tall as the font's line; several lines are measured.
    const bool singleLine = flags & dtSingleLine;
    if (!m_painter)
        return singleLine ? fm.height() : neededRect(fm, shown, rect, flags).height();
    QRect target = rect;
    QRect filled;
    if (m_brush != clNone)
        filled = fm.boundingRect(target, qtFlags, shown);
    // The clip is costly (the raster engine builds it as tall as the device): it is set only
    // where it cuts something. Without it (and upright) nothing needs saving: the font and pen
    // stay for the next text, which mostly has the same (setting them anew makes Qt look up the
    // font's engine again); every other drawing of the canvas sets the pen it needs.
    const bool clipped = !(flags & dtNoClip)
                         && ((m_brush != clNone && !clip.contains(filled))
                             || textMayLeaveClip(measures(), *m_painter, m_font, shown, rect, flags, clip));
    const bool saved = clipped || m_font.orientation != 0;
    const Qt::LayoutDirection direction = m_painter->layoutDirection();
    if (saved)
        m_painter->save();
    useFontAndPen(*m_painter, measures().font(shaped), QPen(toQColor(m_font.color)));
    m_painter->setLayoutDirection((flags & dtRtlReading) ? Qt::RightToLeft : Qt::LeftToRight);
    if (clipped)
        m_painter->setClipRect(clip, Qt::IntersectClip);
    if (m_brush != clNone)
        m_painter->fillRect(filled, toQColor(m_brush));
    int height = singleLine ? fm.height() : -1;
    if (m_font.color == clNone) {
        // No text colour: the text is invisible (hidden blinking text); only its cell is filled.
        if (!singleLine)
            height = neededRect(fm, shown, rect, flags).height();
    } else if (m_font.orientation != 0) {
        const QRect needed = neededRect(fm, shown, rect, flags);
        height = needed.height();
        m_painter->translate(target.topLeft());
        m_painter->rotate(-m_font.orientation / 10.0);
        target.moveTopLeft(QPoint(0, 0));
        m_painter->drawText(QRect(0, 0, qMax(target.width(), needed.width()), target.height()),
                            qtFlags | Qt::TextDontClip, shown);
    } else {
        QRect drawn;
        // Given a clip of its own, the text is clipped to it above, not by Qt to its cell.
        const int drawFlags = clip != rect ? (qtFlags | Qt::TextDontClip) : qtFlags;
        m_painter->drawText(target, drawFlags, shown, singleLine ? nullptr : &drawn);
        if (!singleLine)
            height = shown.isEmpty() ? fm.height() : drawn.height();
    }
    if (saved)
        m_painter->restore();
    else
        m_painter->setLayoutDirection(direction);
    return height;
}

QRect QPainterCanvas::neededRect(const QFontMetrics &fm, const QString &shown, const QRect &rect, unsigned flags) const
{
    // Measured in a rectangle as tall as needed; single lines are measured unbounded in width.
    const int measureWidth = (flags & dtWordBreak) ? qMax(rect.width(), 1) : 100000;
    const int alignments = Qt::AlignVCenter | Qt::AlignBottom | Qt::AlignHCenter | Qt::AlignRight;
    // Laid out at the origin and moved: whole-pixel moves change nothing in a layout.
    QRect needed =
        measures().boundingRect(fm, qtTextFlags(flags) & ~alignments, measureWidth, shown).translated(rect.topLeft());
    if (shown.isEmpty())
        needed.setHeight(fm.height());
    return needed;
}

void QPainterCanvas::lineTo(int x, int y)
{
    const QPoint from = m_penPos;
    m_penPos = QPoint(x, y);
    if (!m_painter || m_penStyle == PenStyle::Clear || from == m_penPos)
        return;
    // Lines run from the start point up to, not including, the end point.
    const int w = qMax(1, m_penWidth);
    if (from.y() == y && m_penStyle == PenStyle::Solid) {
        const int left = qMin(from.x(), x + (x > from.x() ? 0 : 1));
        m_painter->fillRect(QRect(left, y, qAbs(x - from.x()), w), toQColor(m_pen));
        return;
    }
    if (from.x() == x && m_penStyle == PenStyle::Solid) {
        const int top = qMin(from.y(), y + (y > from.y() ? 0 : 1));
        m_painter->fillRect(QRect(x, top, w, qAbs(y - from.y())), toQColor(m_pen));
        return;
    }
    m_painter->save();
    applyPen();
    QPen pen = m_painter->pen();
    pen.setCapStyle(Qt::SquareCap);
    m_painter->setPen(pen);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    const int dx = x > from.x() ? -1 : (x < from.x() ? 1 : 0);
    const int dy = y > from.y() ? -1 : (y < from.y() ? 1 : 0);
    m_painter->drawLine(from, QPoint(x + dx, y + dy));
    m_painter->restore();
}

namespace {

// A one-pixel pen stroking Rect on the pixel grid, without smoothing, covers exactly the
// rectangle's edge pixels: four fills paint them for a fraction of the cost of a stroked path.
bool edgesAreTheFrame(const QPainter &painter, const QRect &rect)
{
    return rect.width() >= 2 && rect.height() >= 2 && !painter.testRenderHint(QPainter::Antialiasing)
           && painter.deviceTransform().type() <= QTransform::TxTranslate;
}

void fillEdges(QPainter &painter, const QRect &rect, const QColor &color)
{
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
    if (rect.height() > 2) {
        painter.fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), color);
        painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), color);
    }
}

} // namespace

void QPainterCanvas::rectangle(const QRect &rect)
{
    if (!m_painter)
        return;
    if (m_brush != clNone)
        m_painter->fillRect(rect, toQColor(m_brush));
    if (m_penStyle == PenStyle::Clear || rect.width() <= 0 || rect.height() <= 0)
        return;
    if (m_penStyle == PenStyle::Solid && m_penWidth <= 1 && edgesAreTheFrame(*m_painter, rect)) {
        fillEdges(*m_painter, rect, toQColor(m_pen));
        return;
    }
    applyPen();
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(rect.adjusted(0, 0, -1, -1));
}

void QPainterCanvas::fillRect(const QRect &rect)
{
    if (m_painter && m_brush != clNone)
        m_painter->fillRect(rect, toQColor(m_brush));
}

void QPainterCanvas::roundRect(const QRect &rect, int cornerWidth, int cornerHeight)
{
    if (!m_painter)
        return;
    m_painter->save();
    applyPen();
    m_painter->setBrush(m_brush == clNone ? QBrush(Qt::NoBrush) : QBrush(toQColor(m_brush)));
    m_painter->drawRoundedRect(QRectF(rect).adjusted(0, 0, -1, -1), cornerWidth / 2.0, cornerHeight / 2.0);
    m_painter->restore();
}

void QPainterCanvas::drawFocusRect(const QRect &rect)
{
    if (!m_painter)
        return;
    m_painter->save();
    // Dotted in the text colour: an exclusive-or with black, the classic way, leaves every pixel
    // as it was, and the text colour reads on the face by construction.
    QPen pen(toQColor(m_font.color));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    m_painter->setPen(pen);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(rect.adjusted(0, 0, -1, -1));
    m_painter->restore();
}

void QPainterCanvas::draw(int x, int y, const CanvasGraphic &graphic)
{
    if (m_painter && !graphic.isEmpty())
        graphic.paint(*m_painter, QRect(x, y, graphic.width(), graphic.height()));
}

void QPainterCanvas::stretchDraw(const QRect &rect, const CanvasGraphic &graphic)
{
    if (m_painter && !graphic.isEmpty())
        graphic.paint(*m_painter, rect);
}

void QPainterCanvas::setClipRect(const QRect &rect)
{
    if (!m_painter)
        return;
    m_painter->setClipRect(rect);
    m_clip = rect;
    m_clipTransform = m_painter->worldTransform();
    m_clipSet = true;
}

bool QPainterCanvas::cellOutsideClip(const QRect &cell) const
{
    return m_clipSet && !cell.intersects(m_clip) && m_painter->hasClipping()
           && m_painter->worldTransform() == m_clipTransform;
}

void QPainterCanvas::clearClip()
{
    m_clipSet = false;
    if (m_painter)
        m_painter->setClipping(false);
}

// The painter keeps the clip it had; the canvas's own record of its clip (for skipping text
// outside it) stays that of setClipRect, which the pushed clip only narrows.
void QPainterCanvas::pushClipRect(const QRect &rect)
{
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setClipRect(rect, Qt::IntersectClip);
    ++m_pushedClips;
}

void QPainterCanvas::popClip()
{
    if (!m_painter || m_pushedClips == 0)
        return;
    --m_pushedClips;
    m_painter->restore();
}

int QPainterCanvas::pixelsPerInchX() const { return m_device ? m_device->logicalDpiX() : 96; }
int QPainterCanvas::pixelsPerInchY() const { return m_device ? m_device->logicalDpiY() : 96; }

TColor QPainterCanvas::resolveColor(TColor color) const
{
    return isSystemColor(color) ? systemColorRgb(systemColorIndex(color)) : color;
}

} // namespace Qor
