/*
 * Measures and lays out text by pure arithmetic, so results depend on no installed font, and logs
 * drawing calls in a list instead of painting them. Text runs through one chain: drawText splits
 * it with wrapLines, which measures through lineWidth, which first drops accelerator marks with
 * stripPrefix. Each resulting line then goes to record, which copies the current font, pen and
 * brush colours into the logged entry. Set those before the drawing call, as later changes don't
 * touch entries already made.
 */
#include "fakecanvas.h"

#include "taskdialog/platform/muldiv.h"

using namespace Qor;

FakeCanvas::FakeCanvas(int charWidth8, int lineHeight8) : m_charWidth8(charWidth8), m_lineHeight8(lineHeight8)
{
    // At size 8 the scaling cancels out: a plain character measures exactly the two constructor
    // arguments.
    m_font.family = QStringLiteral("Fake Sans");
    m_font.size = 8;
    m_font.color = clBlack;
}

// With the default 7, size 16 gives 14, or 15 when bold. The floor of 1 matters because lineWidth
// and drawText divide by this value.
int FakeCanvas::charWidth(const CanvasFont &font) const
{
    return qMax(1, MulDiv(font.size, m_charWidth8, 8)) + (font.bold() ? 1 : 0);
}

// Bold doesn't change the height: with the default 15, size 16 gives 30 either way.
int FakeCanvas::lineHeight(const CanvasFont &font) const { return qMax(1, MulDiv(font.size, m_lineHeight8, 8)); }

QList<FakeCanvas::Op> FakeCanvas::opsOfKind(const QString &kind) const
{
    QList<Op> result;
    for (const Op &op : ops)
        if (op.kind == kind)
            result.append(op);
    return result;
}

QStringList FakeCanvas::drawnTexts() const
{
    QStringList result;
    for (const Op &op : ops)
        if (op.kind == QLatin1String("text"))
            result.append(op.text);
    return result;
}

// A doubled ampersand becomes one and a single one disappears, also at the end of the line: "Save
// && &Exit" becomes "Save & Exit".
QString FakeCanvas::stripPrefix(const QString &line, unsigned flags) const
{
    if (flags & dtNoPrefix)
        return line;
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('&')) {
            if (i + 1 < line.size() && line[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += line[i];
    }
    return out;
}

int FakeCanvas::lineWidth(const QString &line, unsigned flags) const
{
    const QString shown = stripPrefix(line, flags);
    const int cw = charWidth(m_font);
    int x = 0;
    for (QChar c : shown) {
        // A tab moves to the next multiple of eight characters. With 7-pixel characters the stops
        // are 56 apart: from 21 it goes to 56, and from exactly 56 on to 112. Without dtExpandTabs
        // it counts as one ordinary character.
        if (c == QLatin1Char('\t') && (flags & dtExpandTabs)) {
            const int stop = 8 * cw;
            x = (x / stop + 1) * stop;
        } else {
            x += cw;
        }
    }
    return x;
}

static QString trimTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QStringList FakeCanvas::wrapLines(const QString &text, int width, unsigned flags) const
{
    // Hard breaks first: CR LF, CR or LF.
    QStringList hard;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            hard.append(current);
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
        }
    }
    // Appended even when empty, so empty text still yields one line and "a\n" yields two.
    hard.append(current);
    if (!(flags & dtWordBreak))
        return hard;

    QStringList lines;
    for (const QString &para : hard) {
        QString line;
        qsizetype i = 0;
        while (i < para.size()) {
            // next word including its trailing blanks
            qsizetype j = i;
            while (j < para.size() && para[j] != QLatin1Char(' '))
                ++j;
            while (j < para.size() && para[j] == QLatin1Char(' '))
                ++j;
            const QString word = para.mid(i, j - i);
            const QString candidate = line + word;
            // Trailing blanks don't count towards the limit. At 7 pixels a character and width 50,
            // "one two " is kept (49 trimmed), then "three" would make 91 and starts a new line. A
            // first word is accepted whatever its width, so an overlong word stays whole on its
            // own line.
            if (!line.isEmpty() && lineWidth(trimTrailingBlanks(candidate), flags) > width) {
                lines.append(trimTrailingBlanks(line));
                line = word;
            } else {
                line = candidate;
            }
            i = j;
        }
        lines.append(line);
    }
    return lines;
}

// Ampersands count as characters here and tabs aren't expanded, unlike in drawText, where the
// flags decide.
QSize FakeCanvas::textExtent(const QString &text) { return QSize(lineWidth(text, dtNoPrefix), lineHeight(m_font)); }

void FakeCanvas::textOut(int x, int y, const QString &text)
{
    const QSize size = textExtent(text);
    record(QStringLiteral("text"), QRect(QPoint(x, y), size), text, dtNoPrefix);
}

int FakeCanvas::drawText(const QString &text, QRect &rect, unsigned flags)
{
    const int lh = lineHeight(m_font);
    QStringList lines;
    if (flags & dtSingleLine) {
        QString single = text;
        single.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines.append(single);
    } else {
        lines = wrapLines(text, rect.width(), flags);
    }
    int widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, lineWidth(line, flags));
    const int height = lh * int(lines.size());

    // Measuring moves just the right and bottom edges and returns before anything is recorded. The
    // incoming width has already served as the wrap limit.
    if (flags & dtCalcRect) {
        setRectRight(rect, rect.left() + widest);
        setRectBottom(rect, rect.top() + height);
        return height;
    }

    int y = rect.top();
    // Vertical alignment applies to single-line text alone; wrapped text starts at the top.
    if (flags & dtSingleLine) {
        if (flags & dtVCenter)
            y = rect.top() + (rect.height() - lh) / 2;
        else if (flags & dtBottom)
            y = rectBottom(rect) - lh;
    }
    for (QString line : lines) {
        int w = lineWidth(line, flags);
        QString shown = stripPrefix(line, flags);
        // Room for three dots is taken off first: in 70 pixels with 7-pixel characters, (70 - 21)
        // / 7 keeps seven characters, and with the dots the line fills 70. A rectangle narrower
        // than the dots keeps none of the text.
        if ((flags & dtEndEllipsis) && w > rect.width()) {
            const int cw = charWidth(m_font);
            const int keep = qMax(0, (rect.width() - 3 * cw) / cw);
            shown = shown.left(keep) + QStringLiteral("...");
            w = int(shown.size()) * cw;
        }
        int x = rect.left();
        // Right alignment wins when both flags are set.
        if (flags & dtRight)
            x = rectRight(rect) - w;
        else if (flags & dtCenter)
            x = rect.left() + (rect.width() - w) / 2;
        record(QStringLiteral("text"), QRect(x, y, w, lh), shown, flags);
        y += lh;
    }
    return height;
}

void FakeCanvas::lineTo(int x, int y)
{
    record(QStringLiteral("line"), QRect(m_penPos, QPoint(x, y)));
    // The pen ends where the line does, so consecutive calls draw a connected path.
    m_penPos = QPoint(x, y);
}

void FakeCanvas::rectangle(const QRect &rect) { record(QStringLiteral("rect"), rect); }
void FakeCanvas::fillRect(const QRect &rect) { record(QStringLiteral("fill"), rect); }
void FakeCanvas::roundRect(const QRect &rect, int, int) { record(QStringLiteral("round"), rect); }
void FakeCanvas::drawFocusRect(const QRect &rect) { record(QStringLiteral("focus"), rect); }

void FakeCanvas::draw(int x, int y, const CanvasGraphic &graphic)
{
    record(QStringLiteral("draw"), QRect(x, y, graphic.width(), graphic.height()));
}

void FakeCanvas::stretchDraw(const QRect &rect, const CanvasGraphic &) { record(QStringLiteral("stretch"), rect); }

// Clipping is logged but not applied: drawing outside the clip still appears in ops.
void FakeCanvas::setClipRect(const QRect &rect) { record(QStringLiteral("clip"), rect); }
void FakeCanvas::clearClip() { record(QStringLiteral("unclip"), QRect()); }
void FakeCanvas::pushClipRect(const QRect &rect) { record(QStringLiteral("pushclip"), rect); }
void FakeCanvas::popClip() { record(QStringLiteral("popclip"), QRect()); }

TColor FakeCanvas::resolveColor(TColor color) const
{
    return isSystemColor(color) ? defaultSystemColorRgb(systemColorIndex(color)) : color;
}

void FakeCanvas::record(const QString &kind, const QRect &rect, const QString &text, unsigned flags)
{
    // With recording off, measuring and the pen position work as before.
    if (!recording)
        return;
    Op op;
    op.kind = kind;
    op.rect = rect;
    op.text = text;
    op.font = m_font;
    op.pen = m_pen;
    op.brush = m_brush;
    op.flags = flags;
    ops.append(op);
}
