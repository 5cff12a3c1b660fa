#include "taskdialog/qt/fontmeasures.h"

#include "taskdialog/qt/qpaintercanvas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace Qor {

namespace {

// Latin and common characters that map to one glyph each and are laid out without context.
bool takesOwnAdvance(char16_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x24F && c != 0xAD) // Latin-1, Latin Extended A/B
           || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E)    // punctuation
           || (c >= 0x20A0 && c <= 0x20BF);                                   // currency signs
}

// Scripts and symbols that are drawn correctly without shaping, but whose characters may take
// another script's font: measured by their advances too (each glyph's own, from whichever font
// draws it), but drawn and judged for ink as whole texts.
bool drawsUnshaped(char16_t c)
{
    return (c >= 0x370 && c <= 0x3FF) || (c >= 0x1F00 && c <= 0x1FFE)       // Greek
           || (c >= 0x400 && c <= 0x482) || (c >= 0x48A && c <= 0x52F)      // Cyrillic, no combining marks
           || (c >= 0x5D0 && c <= 0x5EA) || (c >= 0x5EF && c <= 0x5F4)      // Hebrew letters, no points
           || (c >= 0x2100 && c <= 0x214F) || (c >= 0x2190 && c <= 0x22FF)  // letterlike, arrows, maths
           || (c >= 0x3000 && c <= 0x3029) || (c >= 0x3030 && c <= 0x303F)  // CJK punctuation
           || (c >= 0x3041 && c <= 0x3096) || (c >= 0x309B && c <= 0x30FF)  // kana
           || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)  // CJK ideographs
           || (c >= 0xAC00 && c <= 0xD7A3)                                  // Hangul syllables
           || (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6); // full-width forms
}

bool assignedOnly(QStringView text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_NotAssigned; });
}

constexpr qsizetype kMaxWidths = 8192; // texts per font; beyond either limit they start afresh
constexpr qsizetype kMaxWidthChars = 1 << 19;
constexpr qsizetype kMaxBoundingRects = 256; // laid-out texts per font, as for the widths
constexpr qsizetype kMaxBoundingRectChars = 1 << 16;
constexpr qsizetype kMaxBoundingRectText = 4096; // longer texts are laid out each time
// Fonts: a markup text may use each of its thousand point sizes; beyond this the least recently used go.
constexpr qsizetype kMaxFonts = 1024;

QFont withoutShaping(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    font.setKerning(false);
    return font;
}

// Whether text holds Hebrew letters, the right-to-left characters among those drawn unshaped, and
// a character that has a mirror image.
bool readsRightToLeftAndMirrors(QStringView text)
{
    const auto rightToLeft = [](QChar c) { return c.unicode() >= 0x5D0 && c.unicode() <= 0x5F4; };
    return std::any_of(text.begin(), text.end(), rightToLeft)
           && std::any_of(text.begin(), text.end(), [](QChar c) { return c.hasMirrored(); });
}

} // namespace

TextShaping textShaping(QStringView text)
{
    TextShaping result = TextShaping::Advances;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (takesOwnAdvance(c))
            continue;
        // Tabs and line breaks are no glyphs, but the layout gives them their widths.
        if (!drawsUnshaped(c) && c != u'\t' && c != u'\n' && c != u'\r')
            return TextShaping::Shaped;
        result = TextShaping::Unshaped;
    }
    // Brackets beside right-to-left letters may be drawn as their mirror images, whose advances
    // are not the characters' own: such texts are measured as shaped.
    if (result == TextShaping::Unshaped && readsRightToLeftAndMirrors(text))
        return TextShaping::Shaped;
    return result;
}

FontMeasures::FontMeasures(const QFont &font, const QPaintDevice *device)
    : m_shaped(font)
    , m_unshaped(withoutShaping(font))
    , m_shapedMetrics(m_shaped, device)
    , m_unshapedMetrics(m_unshaped, device)
    , m_unshapedMetricsF(m_unshaped, device)
    , m_height(m_unshapedMetrics.height())
    , m_ascent64(qRound(m_unshapedMetricsF.ascent() * 64))
    , m_descent64(qRound(m_unshapedMetricsF.descent() * 64))
    , m_leading64(qRound(m_unshapedMetricsF.leading() * 64))
    , m_lineThickness64(qRound(m_unshapedMetricsF.lineWidth() * 64))
    , m_underlineOffset64(qRound(m_unshapedMetricsF.underlinePos() * 64))
{
    m_advances.fill(-1);
}

int FontMeasures::width(QStringView text)
{
    switch (textShaping(text)) {
    case TextShaping::Advances: return advancesWidth(text);
    case TextShaping::Unshaped:
        // The font system lays out a code point it does not know otherwise than alone.
        return assignedOnly(text) ? advancesWidth(text) : measuredWidth(text, m_unshapedMetrics);
    case TextShaping::Shaped: break;
    }
    return measuredWidth(text, m_shapedMetrics);
}

qint64 FontMeasures::advance(char16_t c)
{
    if (c < kTableSize) {
        qint32 &slot = m_advances[c];
        if (slot < 0)
            slot = qint32(qRound(m_unshapedMetricsF.horizontalAdvance(QChar(c)) * 64));
        return slot;
    }
    std::unique_ptr<AdvancePage> &page = m_otherAdvances[c >> 8];
    if (!page) {
        page = std::make_unique<AdvancePage>();
        page->fill(-1);
    }
    qint32 &slot = (*page)[c & 0xFF];
    if (slot < 0)
        slot = qint32(qRound(m_unshapedMetricsF.horizontalAdvance(QChar(c)) * 64));
    return slot;
}

int FontMeasures::advancesWidth(QStringView text)
{
    // Unshaped glyph advances are 26.6 fixed-point values; the layout adds them and rounds the sum.
    qint64 sum = 0;
    for (const QChar ch : text)
        sum += advance(ch.unicode());
    return int((sum + 32) >> 6);
}

FontMeasures::GlyphBox FontMeasures::measuredBox(char16_t c) const
{
    GlyphBox box;
    box.fromFont = m_unshapedMetricsF.inFont(QChar(c));
    if (!box.fromFont)
        return box;
    const QRectF bounds = m_unshapedMetricsF.boundingRect(QChar(c));
    if (bounds.isEmpty())
        return box; // no ink: a blank
    // The engine's boxes are whole pixels already; rounding outwards keeps any other box inside.
    const auto clamped = [](qreal v) { return qint16(qBound(-30000.0, v, 30000.0)); };
    box.left = clamped(std::floor(bounds.left()));
    box.top = clamped(std::floor(bounds.top()));
    box.right = clamped(std::ceil(bounds.right()));
    box.bottom = clamped(std::ceil(bounds.bottom()));
    return box;
}

FontMeasures::GlyphBox FontMeasures::glyphBox(char16_t c)
{
    if (c < kTableSize) {
        std::optional<GlyphBox> &slot = m_boxes[c];
        if (!slot)
            slot = measuredBox(c);
        return *slot;
    }
    const auto found = m_otherBoxes.constFind(c);
    if (found != m_otherBoxes.constEnd())
        return found.value();
    const GlyphBox box = measuredBox(c);
    m_otherBoxes.insert(c, box);
    return box;
}

std::optional<TextInk> FontMeasures::ink(QStringView text)
{
    TextInk ink;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!takesOwnAdvance(c))
            return std::nullopt;
        const GlyphBox box = glyphBox(c);
        if (!box.fromFont)
            return std::nullopt;
        const qint64 pen64 = ink.advance64;
        ink.advance64 += advance(c);
        if (box.left == box.right)
            continue;
        const qint64 left = (pen64 >> 6) + box.left;
        const qint64 right64 = pen64 + box.right * 64;
        if (ink.empty)
            ink = TextInk{ink.advance64, left, right64, -box.top, box.bottom, false};
        ink.left = std::min(ink.left, left);
        ink.right64 = std::max(ink.right64, right64);
        ink.above = std::max(ink.above, -int(box.top));
        ink.below = std::max(ink.below, int(box.bottom));
    }
    return ink;
}

int FontMeasures::measuredWidth(QStringView text, const QFontMetrics &metrics)
{
    const QString key = text.toString();
    const auto found = m_widths.constFind(key);
    if (found != m_widths.constEnd())
        return found.value();
    const int width = metrics.horizontalAdvance(key);
    if (m_widths.size() >= kMaxWidths || m_widthChars + key.size() > kMaxWidthChars) {
        m_widths.clear();
        m_widthChars = 0;
    }
    m_widths.insert(key, width);
    m_widthChars += key.size();
    return width;
}

QRect FontMeasures::boundingRect(const QFontMetrics &Metrics, int Flags, int Width, const QString &Text)
{
    // Word-wrapped plain text at the left, as the long paragraphs of a text are measured.
    constexpr int kOtherLayout = Qt::TextSingleLine | Qt::TextWrapAnywhere | Qt::TextShowMnemonic | Qt::TextHideMnemonic
                                 | Qt::TextJustificationForced | Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify
                                 | Qt::AlignVCenter | Qt::AlignBottom;
    if (&Metrics == &m_unshapedMetrics && (Flags & Qt::TextWordWrap) && !(Flags & kOtherLayout))
        if (const std::optional<QRect> wrapped = wrappedRect(Text, Width))
            return *wrapped;
    const QRect origin(0, 0, Width, 100000);
    if (Text.size() > kMaxBoundingRectText)
        return Metrics.boundingRect(origin, Flags, Text);
    LaidOut key{Text, Flags, Width, &Metrics == &m_shapedMetrics};
    const auto found = m_boundingRects.constFind(key);
    if (found != m_boundingRects.constEnd())
        return found.value();
    const QRect rect = Metrics.boundingRect(origin, Flags, Text);
    if (m_boundingRects.size() >= kMaxBoundingRects || m_boundingRectChars + Text.size() > kMaxBoundingRectChars) {
        m_boundingRects.clear();
        m_boundingRectChars = 0;
    }
    m_boundingRects.insert(std::move(key), rect);
    m_boundingRectChars += Text.size();
    return rect;
}

namespace {

// How a character takes part in breaking lines, among the few whose lines break after blanks
// alone: words (letters and digits) do not break inside, and ". , : ;" stay with what is before
// them, even after blanks (by the line-breaking rules of Unicode Qt lays lines out by).
enum class WrapRole { Word, Blank, Infix, Other };

WrapRole wrapRole(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return WrapRole::Word;
    if (c == u' ')
        return WrapRole::Blank;
    if (c == u'.' || c == u',' || c == u':' || c == u';')
        return WrapRole::Infix;
    return WrapRole::Other;
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

const std::array<FontMeasures::WrapMetrics, 128> &FontMeasures::wrapMetrics()
{
    if (!m_wrapMetrics) {
        m_wrapMetrics = std::make_unique<std::array<WrapMetrics, 128>>();
        for (char16_t c = 0x20; c < 0x7F; ++c) {
            WrapMetrics &m = (*m_wrapMetrics)[c];
            m.advance = qint32(advance(c));
            m.overhang = qint32(std::max(0, qRound(-m_unshapedMetricsF.rightBearing(QChar(c)) * 64)));
            m.fromFont = glyphBox(c).fromFont;
        }
    }
    return *m_wrapMetrics;
}

std::optional<QRect> FontMeasures::wrappedRect(QStringView Text, int Width)
{
    const qsizetype n = Text.size();
    // How a font's leading goes between lines, and how wide blanks at the end make the last line,
    // are the layout's to tell.
    if (n == 0 || Width <= 0 || m_leading64 != 0 || wrapRole(Text[0].unicode()) != WrapRole::Word
        || Text[n - 1] == QLatin1Char(' '))
        return std::nullopt;
    const std::array<WrapMetrics, 128> &metrics = wrapMetrics();
    const qint64 room = qint64(Width) * 64;
    // A line takes a word whose advance and the overhang of its last letter fit; within a pixel
    // of the edge the layout's own rounding decides.
    constexpr qint64 nearEdge = 64;
    // A line the layout breaks is as wide as its advance; the last one reaches on by the overhang
    // of its last letter.
    qint64 line = 0;   // the current line's advance without the blanks after it
    qint64 reach = 0;  // ... and with the overhang of its last letter
    qint64 blanks = 0; // the blanks after it
    qint64 widest = 0;
    qint64 lines = 1;
    bool lineEmpty = true;
    qsizetype i = 0;
    while (i < n) {
        qint64 word = 0;
        char16_t last = 0;
        const qsizetype wordStart = i;
        for (; i < n; ++i) {
            const char16_t c = Text[i].unicode();
            const WrapRole role = wrapRole(c);
            if (role == WrapRole::Blank)
                break;
            // Punctuation before a digit, or starting a word, may join or break otherwise.
            if (role == WrapRole::Other
                || (role == WrapRole::Infix && (i == wordStart || (i + 1 < n && isDigit(Text[i + 1].unicode())))))
                return std::nullopt;
            if (!metrics[c].fromFont)
                return std::nullopt;
            word += metrics[c].advance;
            last = c;
        }
        const qint64 wordOverhang = metrics[last].overhang;
        // A word as wide as a line, or wider, is laid out otherwise.
        if (word + wordOverhang > room - nearEdge)
            return std::nullopt;
        const qint64 wide = line + blanks + word;
        if (lineEmpty) {
            line = word;
            lineEmpty = false;
        } else if (wide > room) {
            widest = std::max(widest, line);
            ++lines;
            line = word;
        } else if (wide + wordOverhang > room - nearEdge) {
            return std::nullopt;
        } else {
            line = wide;
        }
        reach = line + wordOverhang;
        blanks = 0;
        for (; i < n && Text[i] == QLatin1Char(' '); ++i)
            blanks += metrics[u' '].advance;
    }
    widest = std::max(widest, reach);
    // Each line is as tall as the font's ascent and descent, rounded up; the box is rounded out.
    const qint64 width = (widest + 63) >> 6;
    const qint64 height = lines * ((m_ascent64 + m_descent64 + 63) >> 6);
    if (width > 100000 || height > 100000)
        return std::nullopt;
    return QRect(0, 0, int(width), int(height));
}

namespace {

qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
qint64 ceilDiv(qint64 a, qint64 b) { return -floorDiv(-a, b); }

// Whole device pixels [first, end) along one axis.
struct PixelSpan {
    qint64 first = 0;
    qint64 end = 0;
    bool within(qint64 low, qint64 high) const { return low <= first && end <= high; }
};

// Rows of a horizontal line of the given thickness centred at y (1/128 pixel); a thickness below
// one pixel is drawn with a one-pixel pen.
PixelSpan lineRows(qint64 y128, int thickness64)
{
    const qint64 half128 = std::max(thickness64, 64);
    return {floorDiv(y128 - half128, 128), ceilDiv(y128 + half128, 128)};
}

// Where QPainter puts a single upright line laid out in a cell, and what of it can carry ink.
// The line is as tall as the font's ascent and descent and is placed by the cell's alignments;
// its baseline lies at a multiple of 1/128 pixel, glyphs land on the nearest whole row (half up),
// underline and strike-out are drawn at the unrounded baseline with flat caps.
class LinePlacement {
public:
    LinePlacement(FontMeasures &measures, const TextInk &ink, const QRect &cell, unsigned flags)
        : m_measures(measures), m_ink(ink)
    {
        const qint64 height64 = measures.ascent64() + measures.descent64();
        m_baseline128 = qint64(cell.top()) * 128 + 2 * measures.ascent64();
        if (flags & dtVCenter)
            m_baseline128 += qint64(cell.height()) * 64 - height64;
        else if (flags & dtBottom)
            m_baseline128 += (qint64(cell.height()) * 64 - height64) * 2;
        m_left128 = qint64(cell.left()) * 128;
        if (flags & dtCenter)
            m_left128 += qint64(cell.width()) * 64 - ink.advance64;
        else if (flags & dtRight)
            m_left128 += qint64(cell.width()) * 128 - 2 * ink.advance64;
    }

    // Columns of the glyph boxes: a box is placed at the whole pixel at or before its glyph's pen
    // position, and the part of a pixel moves the outline within the box by as much.
    PixelSpan glyphColumns() const
    {
        return {floorDiv(m_left128, 128) + m_ink.left, ceilDiv(m_left128 + 2 * m_ink.right64, 128)};
    }
    // Rows of the glyph boxes around the baseline's row; a baseline halfway between two 1/64
    // pixel steps may be rounded either way, so both are taken.
    PixelSpan glyphRows() const
    {
        const qint64 low = floorDiv(floorDiv(m_baseline128, 2) + 32, 64);
        const qint64 high = floorDiv(ceilDiv(m_baseline128, 2) + 32, 64);
        return {low - m_ink.above, high + m_ink.below};
    }
    // Underline and strike-out run from the line's left to the end of its advance.
    PixelSpan decorationColumns() const
    {
        return {floorDiv(m_left128, 128), ceilDiv(m_left128 + 2 * m_ink.advance64, 128)};
    }
    // The underline goes one pixel below the font's offset, rounded up, but stays in the descent.
    PixelSpan underlineRows() const
    {
        const int offset64 = m_measures.underlineOffset64();
        qint64 shift64 = ceilDiv(offset64, 64) * 64 + 32;
        if (offset64 <= m_measures.descent64())
            shift64 = std::min<qint64>(shift64, m_measures.descent64() - 32);
        return lineRows(m_baseline128 + 2 * shift64, m_measures.lineThickness64());
    }
    // The strike-out lies a third of the ascent above the baseline: taken a pixel wider either way.
    PixelSpan strikeOutRows() const
    {
        const qint64 y128 = m_baseline128 - 2 * m_measures.ascent64() / 3;
        PixelSpan rows = lineRows(y128, m_measures.lineThickness64());
        return {rows.first - 1, rows.end + 1};
    }

private:
    FontMeasures &m_measures;
    const TextInk &m_ink;
    qint64 m_baseline128 = 0; // the line's baseline, 1/128 pixel
    qint64 m_left128 = 0;     // where the line's advance starts, 1/128 pixel
};

// Whether the painter maps the canvas's pixels one to one onto whole device pixels.
bool drawsOnWholePixels(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy())
           && !painter.testRenderHint(QPainter::VerticalSubpixelPositioning);
}

} // namespace

bool textMayLeaveCell(FontMeasures &measures, const QPainter &painter, const CanvasFont &font, const QString &shown,
                      const QRect &rect, unsigned flags)
{
    return textMayLeaveClip(measures, painter, font, shown, rect, flags, rect);
}

bool textMayLeaveClip(FontMeasures &measures, const QPainter &painter, const CanvasFont &font, const QString &shown,
                      const QRect &rect, unsigned flags, const QRect &clip)
{
    const bool prefixShown = (flags & dtHidePrefix) || !(flags & dtNoPrefix);
    if (!(flags & dtSingleLine) || (flags & dtRtlReading) || font.orientation != 0
        || (prefixShown && shown.contains(QLatin1Char('&'))) || !drawsOnWholePixels(painter))
        return true;
    // Trailing blanks stay out of the advance that right and centre alignment place.
    if ((flags & (dtCenter | dtRight)) && !shown.isEmpty() && shown.back().isSpace())
        return true;
    const std::optional<TextInk> ink = measures.ink(shown);
    if (!ink)
        return true;
    const LinePlacement line(measures, *ink, rect, flags);
    const qint64 left = clip.left(), right = qint64(clip.left()) + clip.width();
    const qint64 top = clip.top(), bottom = qint64(clip.top()) + clip.height();
    if (!ink->empty && !(line.glyphColumns().within(left, right) && line.glyphRows().within(top, bottom)))
        return true;
    const bool underline = font.style & fsUnderline, strikeOut = font.style & fsStrikeOut;
    if ((underline || strikeOut) && ink->advance64 > 0) {
        if (!line.decorationColumns().within(left, right))
            return true;
        if (underline && !line.underlineRows().within(top, bottom))
            return true;
        if (strikeOut && !line.strikeOutRows().within(top, bottom))
            return true;
    }
    return false;
}

namespace {

struct FontKey {
    QString family;
    int size;
    int style;
    int dpiX, dpiY;
    bool operator==(const FontKey &) const = default;
};

size_t qHash(const FontKey &k, size_t seed = 0) { return qHashMulti(seed, k.family, k.size, k.style, k.dpiX, k.dpiY); }

FontKey fontKey(const CanvasFont &font, const QPaintDevice *device)
{
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    return FontKey{font.family, font.size, font.style, dpiX, dpiY};
}

struct Registry {
    struct Entry {
        std::shared_ptr<FontMeasures> measures;
        quint64 used; // the tick of its last look-up
    };
    QHash<FontKey, Entry> fonts;
    quint64 tick = 0;
    QPointer<QCoreApplication> watched; // the application whose font changes clear the table
    std::atomic<quint64> generation = 1;
};

Registry &registry()
{
    // Never freed: an application made before it (a static one) ends after the statics and
    // empties the table on its way out.
    static auto *r = new Registry;
    return *r;
}

// Clears the table when the application's font changes.
class ApplicationFontWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationFontChange && watched == parent())
            FontMeasureCache::clear();
        return false;
    }
};

void watchFontChanges(Registry &r)
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app || r.watched == app)
        return;
    r.watched = app;
    QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { FontMeasureCache::clear(); });
    // A new application font is announced by the event QEvent::ApplicationFontChange, sent to the
    // application itself.
    app->installEventFilter(new ApplicationFontWatcher(app));
    // Fonts must not outlive the application's font database.
    QObject::connect(app, &QObject::destroyed, [] { FontMeasureCache::clear(); });
}

// Keeps the more recently used half of a full table: a text may switch between more fonts than
// the table holds, and each font made again costs the font system a new engine.
void dropLeastRecentlyUsed(Registry &r)
{
    std::vector<quint64> used;
    used.reserve(size_t(r.fonts.size()));
    for (const Registry::Entry &entry : std::as_const(r.fonts))
        used.push_back(entry.used);
    const auto middle = used.begin() + qsizetype(used.size() / 2);
    std::nth_element(used.begin(), middle, used.end());
    const quint64 oldestKept = *middle;
    r.fonts.removeIf([oldestKept](const auto &entry) { return entry.value().used < oldestKept; });
}

} // namespace

bool FontMeasureCache::onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

std::shared_ptr<FontMeasures> FontMeasureCache::measures(const CanvasFont &font, const QPaintDevice *device)
{
    if (!onGuiThread())
        return std::make_shared<FontMeasures>(QPainterCanvas::toQFont(font), device);
    Registry &r = registry();
    watchFontChanges(r);
    const FontKey key = fontKey(font, device);
    const auto found = r.fonts.find(key);
    if (found != r.fonts.end()) {
        found->used = ++r.tick;
        return found->measures;
    }
    if (r.fonts.size() >= kMaxFonts)
        dropLeastRecentlyUsed(r);
    auto made = std::make_shared<FontMeasures>(QPainterCanvas::toQFont(font), device);
    r.fonts.insert(key, {made, ++r.tick});
    return made;
}

void FontMeasureCache::clear()
{
    Registry &r = registry();
    r.fonts.clear();
    ++r.generation;
}

quint64 FontMeasureCache::generation() { return registry().generation; }

} // namespace Qor
