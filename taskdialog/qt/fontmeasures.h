#pragma once

#include "canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>

class QPaintDevice;

namespace Qor {

// How a text has to be laid out. Most dialog text needs no shaping: each character is one glyph
// with its own advance, and the width of a text is the sum of its characters' advances, measured
// and drawn without kerning as the classic text drawing did. Scripts that join, reorder or stack
// glyphs (Arabic, Hebrew, Indic, Thai, combining marks, emoji, controls) keep full shaping.
enum class TextShaping {
    Advances,  // Latin and common characters: the sum of cached per-character advances
    Unshaped,  // other scripts that need no shaping (Greek, Cyrillic, CJK): measured unshaped
    Shaped,    // needs full shaping
};
TextShaping textShaping(QStringView text);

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
    // QFontMetrics::boundingRect of Text laid out with Flags in a rectangle Width wide at the
    // origin, Metrics being one of this font's two; kept for short texts, so that a second dialog
    // does not lay out its texts again to measure them.
    QRect boundingRect(const QFontMetrics &Metrics, int Flags, int Width, const QString &Text);

private:
    int advancesWidth(QStringView text);
    qint64 advance(char16_t c);
    int measuredWidth(QStringView text, const QFontMetrics &metrics);

    QFont m_shaped;
    QFont m_unshaped;
    QFontMetrics m_shapedMetrics;
    QFontMetrics m_unshapedMetrics;
    QFontMetricsF m_unshapedMetricsF;
    int m_height;
    static constexpr char16_t kTableSize = 0x250; // Basic Latin to Latin Extended-B
    std::array<qint32, kTableSize> m_advances;     // 1/64 pixel; -1 not measured yet
    QHash<char16_t, qint32> m_otherAdvances;
    QHash<QString, int> m_widths;
    qsizetype m_widthChars = 0;
    struct LaidOut {
        QString text;
        int flags;
        int width;
        bool shaped;
        bool operator==(const LaidOut &) const = default;
        friend size_t qHash(const LaidOut &k, size_t seed = 0) { return qHashMulti(seed, k.text, k.flags, k.width, k.shaped); }
    };
    QHash<LaidOut, QRect> m_boundingRects;
    qsizetype m_boundingRectChars = 0;
};

// The process-wide table of FontMeasures, one per font and device resolution. Bounded: beyond its
// limits it starts afresh. Cleared when the installed fonts or the application font change; a
// device of another resolution (another screen) gets its own entries. Used on the GUI thread;
// canvases on other threads get measures of their own.
namespace FontMeasureCache {
// Measures of a canvas font (its family, size and style) on a device.
std::shared_ptr<FontMeasures> measures(const CanvasFont &font, const QPaintDevice *device);
void clear();
// Whether the caller may use what is shared by the whole process (the GUI thread only).
bool onGuiThread();
} // namespace FontMeasureCache

} // namespace Qor
