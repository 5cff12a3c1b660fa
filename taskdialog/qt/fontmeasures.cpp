#include "fontmeasures.h"

#include "qpaintercanvas.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace Qor {

namespace {

// Latin and common characters that map to one glyph each and are laid out without context.
bool takesOwnAdvance(char16_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x24F && c != 0xAD) // Latin-1, Latin Extended A/B
        || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E)       // punctuation
        || (c >= 0x20A0 && c <= 0x20BF);                                        // currency signs
}

// Scripts and symbols that are drawn correctly without shaping, but whose characters may take
// another script's font: measured as whole texts.
bool drawsUnshaped(char16_t c)
{
    return (c >= 0x370 && c <= 0x3FF) || (c >= 0x1F00 && c <= 0x1FFE)     // Greek
        || (c >= 0x400 && c <= 0x482) || (c >= 0x48A && c <= 0x52F)       // Cyrillic, no combining marks
        || (c >= 0x2100 && c <= 0x214F) || (c >= 0x2190 && c <= 0x22FF)   // letterlike, arrows, maths
        || (c >= 0x3000 && c <= 0x3029) || (c >= 0x3030 && c <= 0x303F)   // CJK punctuation
        || (c >= 0x3041 && c <= 0x3096) || (c >= 0x309B && c <= 0x30FF)   // kana
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)   // CJK ideographs
        || (c >= 0xAC00 && c <= 0xD7A3)                                     // Hangul syllables
        || (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);  // full-width forms
}

constexpr qsizetype kMaxWidths = 8192;     // texts per font; beyond either limit they start afresh
constexpr qsizetype kMaxWidthChars = 1 << 19;
constexpr qsizetype kMaxBoundingRects = 256;       // laid-out texts per font, as for the widths
constexpr qsizetype kMaxBoundingRectChars = 1 << 16;
constexpr qsizetype kMaxBoundingRectText = 4096;   // longer texts are laid out each time
constexpr qsizetype kMaxFonts = 64;

QFont withoutShaping(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    font.setKerning(false);
    return font;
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
    return result;
}

FontMeasures::FontMeasures(const QFont &font, const QPaintDevice *device)
    : m_shaped(font)
    , m_unshaped(withoutShaping(font))
    , m_shapedMetrics(m_shaped, device)
    , m_unshapedMetrics(m_unshaped, device)
    , m_unshapedMetricsF(m_unshaped, device)
    , m_height(m_unshapedMetrics.height())
{
    m_advances.fill(-1);
}


int FontMeasures::width(QStringView text)
{
    switch (textShaping(text)) {
    case TextShaping::Advances: return advancesWidth(text);
    case TextShaping::Unshaped: return measuredWidth(text, m_unshapedMetrics);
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
    const auto found = m_otherAdvances.constFind(c);
    if (found != m_otherAdvances.constEnd())
        return found.value();
    const qint32 value = qint32(qRound(m_unshapedMetricsF.horizontalAdvance(QChar(c)) * 64));
    m_otherAdvances.insert(c, value);
    return value;
}

int FontMeasures::advancesWidth(QStringView text)
{
    // Unshaped glyph advances are 26.6 fixed-point values; the layout adds them and rounds the sum.
    qint64 sum = 0;
    for (const QChar ch : text)
        sum += advance(ch.unicode());
    return int((sum + 32) >> 6);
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
    const QRect origin(0, 0, Width, 100000);
    if (Text.size() > kMaxBoundingRectText)
        return Metrics.boundingRect(origin, Flags, Text);
    LaidOut key{Text, Flags, Width, &Metrics == &m_shapedMetrics};
    const auto found = m_boundingRects.constFind(key);
    if (found != m_boundingRects.constEnd())
        return found.value();
    const QRect rect = Metrics.boundingRect(origin, Flags, Text);
    if (m_boundingRects.size() >= kMaxBoundingRects
        || m_boundingRectChars + Text.size() > kMaxBoundingRectChars) {
        m_boundingRects.clear();
        m_boundingRectChars = 0;
    }
    m_boundingRects.insert(std::move(key), rect);
    m_boundingRectChars += Text.size();
    return rect;
}

namespace {

struct FontKey {
    QString family;
    int size;
    int style;
    int dpiX, dpiY;
    bool operator==(const FontKey &) const = default;
};

size_t qHash(const FontKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.family, k.size, k.style, k.dpiX, k.dpiY);
}

FontKey fontKey(const CanvasFont &font, const QPaintDevice *device)
{
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    return FontKey{font.family, font.size, font.style, dpiX, dpiY};
}

struct Registry {
    QHash<FontKey, std::shared_ptr<FontMeasures>> fonts;
    QPointer<QCoreApplication> watched; // the application whose font changes clear the table
};

Registry &registry()
{
    // Never freed: an application made before it (a static one) ends after the statics and
    // empties the table on its way out.
    static auto *r = new Registry;
    return *r;
}

void watchFontChanges(Registry &r)
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app || r.watched == app)
        return;
    r.watched = app;
    QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { FontMeasureCache::clear(); });
    QObject::connect(app, &QGuiApplication::fontChanged, app, [] { FontMeasureCache::clear(); });
    // Fonts must not outlive the application's font database.
    QObject::connect(app, &QObject::destroyed, [] { FontMeasureCache::clear(); });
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
    const auto found = r.fonts.constFind(key);
    if (found != r.fonts.constEnd())
        return found.value();
    if (r.fonts.size() >= kMaxFonts)
        r.fonts.clear();
    auto made = std::make_shared<FontMeasures>(QPainterCanvas::toQFont(font), device);
    r.fonts.insert(key, made);
    return made;
}

void FontMeasureCache::clear()
{
    registry().fonts.clear();
}

} // namespace Qor
