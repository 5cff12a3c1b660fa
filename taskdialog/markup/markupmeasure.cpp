// Measuring cache of the markup renderer: what the canvas reported, per font and text; and the
// measurements a RenderMarkup call takes through it.

#include "taskdialog/markup/markup.h"

#include <QHash>

#include <typeinfo>

namespace Qor {

namespace {
// Remembers text widths, font heights and blank widths so that laying out the same pieces again
// need not ask the canvas. The render state turns the canvas font into an index through
// currentFont and hands it to the cache, which measures on a miss with whatever font the canvas
// then holds; the index must therefore belong to the font currently set. Emptying the cache makes
// earlier indexes invalid, which the generation counter tells the render state.
constexpr qsizetype kMaxWidths = 16384; // texts of all fonts; beyond either limit the widths start afresh
constexpr qsizetype kMaxChars = 1 << 20;
// Fonts: a text may use each of the thousand point sizes FONT SIZE allows.
constexpr size_t kMaxFonts = 2048;

// What a width depends on of a font (not its colour).
struct FontKey {
    QString family;
    int size;
    int style;
    int orientation;
    bool operator==(const FontKey &) const = default;
};

// Must hash no field that operator== ignores, or equal keys could land in different buckets.
// Colour is in neither, so recolouring text reuses its widths.
size_t qHash(const FontKey &k, size_t seed = 0) { return qHashMulti(seed, k.family, k.size, k.style, k.orientation); }

FontKey keyOf(const CanvasFont &f) { return {f.family, f.size, f.style, f.orientation}; }
} // namespace

struct MarkupMeasureCache::FontLookup {
    QHash<FontKey, int> index;
};

struct MarkupMeasureCache::FontEntry {
    CanvasFont font;
    // -1 means not measured yet; fontHeight and blankWidth fill these in on first use.
    int height = -1;
    int blank = -1;
    QHash<QString, int> widths[2]; // [0] prefix processing on, [1] off
};

MarkupMeasureCache::MarkupMeasureCache() : m_lookup(std::make_unique<FontLookup>()) {}

MarkupMeasureCache::~MarkupMeasureCache() { clear(); }

// The entries are owned through raw pointers, so they are deleted here, also for the destructor.
void MarkupMeasureCache::clear()
{
    for (FontEntry *entry : m_fonts)
        delete entry;
    m_fonts.clear();
    m_lookup->index.clear();
    m_widthCount = 0;
    m_charCount = 0;
    ++m_generation;
}

// Canvases count as the same when their dynamic type and both resolutions agree, so another object
// of the same kind keeps the measurements.
void MarkupMeasureCache::bindCanvas(Canvas &canvas)
{
    const void *type = &typeid(canvas);
    const int dpiX = canvas.pixelsPerInchX();
    const int dpiY = canvas.pixelsPerInchY();
    if (type == m_canvasType && dpiX == m_dpiX && dpiY == m_dpiY)
        return;
    clear();
    m_canvasType = type;
    m_dpiX = dpiX;
    m_dpiY = dpiY;
}

int MarkupMeasureCache::fontIndex(Canvas &canvas)
{
    bindCanvas(canvas);
    const CanvasFont f = canvas.font();
    FontKey key = keyOf(f);
    const auto found = m_lookup->index.constFind(key);
    if (found != m_lookup->index.constEnd())
        return found.value();
    // At the limit every font is dropped and the new one gets index 0; f and key are copies and
    // survive this.
    if (m_fonts.size() >= kMaxFonts)
        clear();
    auto *entry = new FontEntry;
    entry->font = f;
    m_fonts.push_back(entry);
    const int index = int(m_fonts.size() - 1);
    m_lookup->index.insert(std::move(key), index);
    return index;
}

int MarkupMeasureCache::fontHeight(Canvas &canvas, int index)
{
    FontEntry &e = *m_fonts[size_t(index)];
    if (e.height < 0)
        e.height = canvas.fontHeight();
    return e.height;
}

int MarkupMeasureCache::blankWidth(Canvas &canvas, int index)
{
    FontEntry &e = *m_fonts[size_t(index)];
    if (e.blank < 0)
        e.blank = canvas.textExtent(QStringLiteral(" ")).width();
    return e.blank;
}

int MarkupMeasureCache::textWidth(Canvas &canvas, int index, const QString &text, unsigned options)
{
    FontEntry &e = *m_fonts[size_t(index)];
    const bool noPrefix = options & dtNoPrefix;
    QHash<QString, int> &widths = e.widths[noPrefix ? 1 : 0];
    const auto found = widths.constFind(text);
    if (found != widths.constEnd())
        return found.value();

    int width;
    // Tabs, and '&' while prefixes are processed, change the width drawText gives, so such texts
    // are measured through it instead of textExtent.
    const bool plain = !text.contains(QLatin1Char('\t')) && (noPrefix || !text.contains(QLatin1Char('&')));
    if (plain) {
        width = canvas.textExtent(text).width();
    } else {
        QRect r(0, 0, 0, 0);
        // dtCalcRect only computes the rectangle; the ellipsis option is removed so that the empty
        // rectangle cannot shorten the text.
        canvas.drawText(text, r, (options & ~dtEndEllipsis) | dtCalcRect);
        width = rectRight(r) - r.left();
    }
    // With 1048570 characters held, a text of 10 would make 1048580, above 1048576, so all widths
    // go first. Fonts and their indexes stay, hence no new generation, and the reference widths
    // remains valid.
    if (m_widthCount >= kMaxWidths || m_charCount + text.size() > kMaxChars) {
        for (FontEntry *f : m_fonts) {
            f->widths[0].clear();
            f->widths[1].clear();
        }
        m_widthCount = 0;
        m_charCount = 0;
    }
    // Store a copy that owns its characters: the caller's buffer is reused for the next piece.
    widths.insert(QString(text.constData(), text.size()), width);
    ++m_widthCount;
    m_charCount += text.size();
    return width;
}

// ---- Measurements of a RenderMarkup call

int MarkupRenderState::currentFont(Canvas &canvas)
{
    const CanvasFont f = canvas.font();
    // Skips the hash lookup while the font is unchanged but for colour. This path also skips
    // bindCanvas, so a state has to stay with one canvas.
    if (m_fontIndex < 0 || m_generation != cache->generation() || f.size != m_font.size || f.style != m_font.style
        || f.orientation != m_font.orientation || f.family != m_font.family) {
        m_fontIndex = cache->fontIndex(canvas);
        m_generation = cache->generation();
        m_font = f;
    }
    return m_fontIndex;
}

int MarkupRenderState::fontHeight(Canvas &canvas) { return cache->fontHeight(canvas, currentFont(canvas)); }

int MarkupRenderState::blankWidth(Canvas &canvas) { return cache->blankWidth(canvas, currentFont(canvas)); }

int MarkupRenderState::textWidth(Canvas &canvas, const QString &text)
{
    if (text.isEmpty())
        return 0;
    const int index = currentFont(canvas);
    return cache->textWidth(canvas, index, text, TextOptions);
}

} // namespace Qor
