#pragma once

#include "taskdialog/platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;

namespace Qor {

// How a text has to be laid out. Most dialog text needs no shaping: each character is one glyph
// with its own advance, and the width of a text is the sum of its characters' advances, measured
// and drawn without kerning as the classic text drawing did. Hebrew letters without points are
// such characters too: read right to left, but one glyph each. Scripts that join, reorder or stack
// glyphs (Arabic, Indic, Thai, combining marks and points, emoji, controls) keep full shaping.
enum class TextShaping {
    Advances, // Latin and common characters: the sum of cached per-character advances
    Unshaped, // other scripts that need no shaping (Greek, Cyrillic, Hebrew, CJK): advances too, drawn unshaped
    Shaped,   // needs full shaping
};
TextShaping textShaping(QStringView text);

// Where the ink of a single line drawn without shaping can lie, from the glyph boxes the font
// engine rounds outwards to whole pixels. Horizontal figures are relative to the start of the
// line, vertical ones to the baseline (y grows downwards).
struct TextInk {
    qint64 advance64 = 0; // the line's advance, 1/64 pixel
    qint64 left = 0;      // leftmost box edge: a glyph's box from its pen position rounded down
    qint64 right64 = 0;   // rightmost box edge from the exact pen position, 1/64 pixel
    int above = 0;        // highest box top above the baseline
    int below = 0;        // lowest box bottom below the baseline
    bool empty = true;    // no glyph at all
};

// What one font measures on devices of one resolution: its shaping and non-shaping variants with
// their metrics, per-character advances and the widths of texts measured so far. Shared by every
// canvas that uses the font, so a second dialog and a second paint measure from memory.
class FontMeasures {
public:
    FontMeasures(const QFont &font, const QPaintDevice *device);

    // The font a text is measured and drawn with: the non-shaping variant unless the text needs
    // shaping (textShaping(text) == TextShaping::Shaped).
    const QFont &font(bool shaped) const { return shaped ? m_shaped : m_unshaped; }
    const QFontMetrics &metrics(bool shaped) const { return shaped ? m_shapedMetrics : m_unshapedMetrics; }
    int height() const { return m_height; }
    // Single-line advance width of text, as QPainter draws it with its font.
    int width(QStringView text);
    // The ink of text drawn unshaped, when every character takes its own advance from the font
    // itself (no fallback font, which could change the line's ascent); nothing otherwise.
    std::optional<TextInk> ink(QStringView text);
    // The line the unshaped font lays out, 1/64 pixel: its ascent and descent, and the thickness
    // of underline and strike-out and the underline's offset below the baseline.
    int ascent64() const { return m_ascent64; }
    int descent64() const { return m_descent64; }
    int lineThickness64() const { return m_lineThickness64; }
    int underlineOffset64() const { return m_underlineOffset64; }
    // QFontMetrics::boundingRect of Text laid out with Flags in a rectangle Width wide at the
    // origin, Metrics being one of this font's two; kept for short texts, so that a second dialog
    // does not lay out its texts again to measure them.
    QRect boundingRect(const QFontMetrics &Metrics, int Flags, int Width, const QString &Text);
    // What QFontMetrics::boundingRect gives Text word-wrapped Width wide at the origin in the
    // unshaped font, worked out from the advances, when it can be told from them: the text is of
    // letters, digits, blanks and ". , : ;" drawn from the font itself, lines break after blanks
    // alone, no word ends near a line's edge, and the font has no leading. Nothing otherwise.
    std::optional<QRect> wrappedRect(QStringView Text, int Width);

private:
    // A glyph's box in whole pixels, from its pen position on the baseline (y downwards).
    struct GlyphBox {
        qint16 left = 0, top = 0, right = 0, bottom = 0;
        bool fromFont = false; // drawn from the font itself, not from a fallback
    };
    int advancesWidth(QStringView text);
    qint64 advance(char16_t c);
    GlyphBox glyphBox(char16_t c);
    // What wrapping a text of ASCII characters needs of each: its advance, how far its ink passes
    // the advance, whether the font itself draws it. Made for all of them at the first wrap.
    struct WrapMetrics {
        qint32 advance = 0;  // 1/64 pixel
        qint32 overhang = 0; // 1/64 pixel
        bool fromFont = false;
    };
    const std::array<WrapMetrics, 128> &wrapMetrics();
    GlyphBox measuredBox(char16_t c) const;
    int measuredWidth(QStringView text, const QFontMetrics &metrics);

    QFont m_shaped;
    QFont m_unshaped;
    QFontMetrics m_shapedMetrics;
    QFontMetrics m_unshapedMetrics;
    QFontMetricsF m_unshapedMetricsF;
    int m_height;
    int m_ascent64;
    int m_descent64;
    int m_leading64;
    int m_lineThickness64;
    int m_underlineOffset64;
    static constexpr char16_t kTableSize = 0x250; // Basic Latin to Latin Extended-B
    std::array<qint32, kTableSize> m_advances;    // 1/64 pixel; -1 not measured yet
    // The other characters' advances, in pages of 256 characters made as a character of each is
    // first measured: a text of ideographs looks up thousands of them.
    using AdvancePage = std::array<qint32, 256>;
    std::array<std::unique_ptr<AdvancePage>, 256> m_otherAdvances;
    std::array<std::optional<GlyphBox>, kTableSize> m_boxes;
    std::unique_ptr<std::array<WrapMetrics, 128>> m_wrapMetrics;
    QHash<char16_t, GlyphBox> m_otherBoxes;
    QHash<QString, int> m_widths;
    qsizetype m_widthChars = 0;
    struct LaidOut {
        QString text;
        int flags;
        int width;
        bool shaped;
        bool operator==(const LaidOut &) const = default;
        friend size_t qHash(const LaidOut &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.flags, k.width, k.shaped);
        }
    };
    QHash<LaidOut, QRect> m_boundingRects;
    qsizetype m_boundingRectChars = 0;
};

// Whether text drawn by painter in a cell, as the Qt canvas draws it with its flags in the font
// that measures stand for, may put ink outside the cell, so that clipping to the cell could change
// a pixel. Decided from cheap per-font figures: false only when the boxes of all glyphs and the
// underline and strike-out lie inside the cell for certain. Only upright single lines of
// characters drawn unshaped from the font itself, on whole device pixels, are judged; anything
// else, and a mnemonic prefix, may leave.
bool textMayLeaveCell(FontMeasures &measures, const QPainter &painter, const CanvasFont &font, const QString &text,
                      const QRect &cell, unsigned flags);
// The same for text placed in cell and clipped to clip: whether clipping to clip could change a pixel.
bool textMayLeaveClip(FontMeasures &measures, const QPainter &painter, const CanvasFont &font, const QString &text,
                      const QRect &cell, unsigned flags, const QRect &clip);

// The process-wide table of FontMeasures, one per font and device resolution. Bounded: beyond its
// limits it starts afresh. Cleared when the installed fonts or the application font change; a
// device of another resolution (another screen) gets its own entries. Used on the GUI thread;
// canvases on other threads get measures of their own.
namespace FontMeasureCache {
// Measures of a canvas font (its family, size and style) on a device.
std::shared_ptr<FontMeasures> measures(const CanvasFont &font, const QPaintDevice *device);
void clear();
// Bumped by every clear(): measures looked up before it are no longer the table's.
quint64 generation();
// Whether the caller may use what is shared by the whole process (the GUI thread only).
bool onGuiThread();
} // namespace FontMeasureCache

} // namespace Qor
