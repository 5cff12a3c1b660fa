// Display order of the pieces of one laid-out line.
//
// Lines are laid out in reading order from the paragraph's start. Where the text runs against the
// paragraph's direction (Hebrew in a left-to-right text, English in a right-to-left one), the pieces
// of that run are shown in the opposite order. Levels follow the implicit rules of the Unicode
// bidirectional algorithm, paired brackets included; explicit embeddings and isolates count as
// neutrals.

#include "taskdialog/markup/markup.h"

#include <algorithm>

namespace Qor {

namespace {

enum class BidiClass : quint8 { L, R, AL, EN, ES, ET, AN, CS, NSM, WS, ON };

BidiClass bidiClass(char32_t c)
{
    switch (QChar::direction(c)) {
    case QChar::DirL: return BidiClass::L;
    case QChar::DirR: return BidiClass::R;
    case QChar::DirAL: return BidiClass::AL;
    case QChar::DirEN: return BidiClass::EN;
    case QChar::DirES: return BidiClass::ES;
    case QChar::DirET: return BidiClass::ET;
    case QChar::DirAN: return BidiClass::AN;
    case QChar::DirCS: return BidiClass::CS;
    case QChar::DirNSM: return BidiClass::NSM;
    case QChar::DirB:
    case QChar::DirS:
    case QChar::DirWS:
    case QChar::DirBN: return BidiClass::WS;
    default: return BidiClass::ON;
    }
}

std::vector<BidiClass> classesOf(QStringView text)
{
    std::vector<BidiClass> types(size_t(text.size()), BidiClass::ON);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            types[size_t(i)] = bidiClass(QChar::surrogateToUcs4(c, text[i + 1]));
            types[size_t(i + 1)] = BidiClass::NSM; // the pair's second half follows its first
            ++i;
        } else {
            types[size_t(i)] = bidiClass(c.unicode());
        }
    }
    return types;
}

// Weak types: non-spacing marks, numbers and their separators and terminators.
void resolveWeakTypes(std::vector<BidiClass> &t, BidiClass sos)
{
    using B = BidiClass;
    const size_t n = t.size();
    // W1: a mark takes the type before it.
    for (size_t i = 0; i < n; ++i)
        if (t[i] == B::NSM)
            t[i] = i == 0 ? sos : t[i - 1];
    // W2, W3: European digits after Arabic letters are Arabic numbers; Arabic letters are R.
    B strong = sos;
    for (size_t i = 0; i < n; ++i) {
        if (t[i] == B::L || t[i] == B::R || t[i] == B::AL)
            strong = t[i];
        else if (t[i] == B::EN && strong == B::AL)
            t[i] = B::AN;
    }
    for (auto &c : t)
        if (c == B::AL)
            c = B::R;
    // W4: one separator between two numbers of a kind joins them.
    for (size_t i = 1; i + 1 < n; ++i) {
        if (t[i - 1] == B::EN && t[i + 1] == B::EN && (t[i] == B::ES || t[i] == B::CS))
            t[i] = B::EN;
        else if (t[i - 1] == B::AN && t[i + 1] == B::AN && t[i] == B::CS)
            t[i] = B::AN;
    }
    // W5: terminators next to European numbers belong to them.
    for (size_t i = 0; i < n; ++i) {
        if (t[i] != B::ET)
            continue;
        size_t end = i;
        while (end < n && t[end] == B::ET)
            ++end;
        if ((i > 0 && t[i - 1] == B::EN) || (end < n && t[end] == B::EN))
            std::fill(t.begin() + i, t.begin() + end, B::EN);
        i = end;
    }
    // W6: other separators and terminators are neutral.
    for (auto &c : t)
        if (c == B::ES || c == B::ET || c == B::CS)
            c = B::ON;
    // W7: European numbers in left-to-right context are L.
    strong = sos;
    for (auto &c : t) {
        if (c == B::L || c == B::R)
            strong = c;
        else if (c == B::EN && strong == B::L)
            c = B::L;
    }
}

// N0: a pair of brackets takes the direction of what it encloses (or, enclosing only the other
// direction, of what stands before it when that agrees), so that both halves are mirrored alike.
// Pairs are found as the bidirectional algorithm's BD16 finds them: an opening punctuation with a
// mirrored form and its closing mirror, both still neutral, at most 63 open at a time.
void resolvePairedBrackets(std::vector<BidiClass> &t, const std::vector<BidiClass> &original, QStringView text,
                           BidiClass sos)
{
    using B = BidiClass;
    const size_t n = t.size();
    std::vector<std::pair<size_t, size_t>> pairs;
    std::vector<std::pair<char32_t, size_t>> open; // closing mirror awaited, opening position
    for (size_t i = 0; i < n; ++i) {
        if (t[i] != B::ON)
            continue;
        const QChar c = text[qsizetype(i)];
        if (c.category() == QChar::Punctuation_Open && c.hasMirrored()) {
            if (open.size() == 63)
                break;
            open.emplace_back(c.mirroredChar().unicode(), i);
        } else if (c.category() == QChar::Punctuation_Close && c.hasMirrored()) {
            for (size_t k = open.size(); k-- > 0;) {
                if (open[k].first == c.unicode()) {
                    pairs.emplace_back(open[k].second, i);
                    open.resize(k);
                    break;
                }
            }
        }
    }
    std::sort(pairs.begin(), pairs.end());
    auto strong = [](B c) { return c == B::L ? B::L : (c == B::R || c == B::EN || c == B::AN) ? B::R : B::ON; };
    for (const auto &[first, last] : pairs) {
        bool embedding = false, opposite = false;
        for (size_t i = first + 1; i < last; ++i) {
            const B d = strong(t[i]);
            embedding = embedding || d == sos;
            opposite = opposite || (d != B::ON && d != sos);
        }
        if (!embedding && !opposite)
            continue;
        B direction = sos;
        if (!embedding) {
            // Only the other direction inside: it wins when the text before the pair has it too.
            for (size_t i = first; i-- > 0;)
                if (strong(t[i]) != B::ON) {
                    direction = strong(t[i]);
                    break;
                }
        }
        for (size_t at : {first, last}) {
            t[at] = direction;
            // Marks on a bracket go with it.
            for (size_t i = at + 1; i < n && original[i] == B::NSM; ++i)
                t[i] = direction;
        }
    }
}

// N1, N2: neutrals between two strong types of one direction take it, other neutrals the paragraph's.
void resolveNeutralTypes(std::vector<BidiClass> &t, BidiClass sos)
{
    using B = BidiClass;
    auto direction = [](B c) { return c == B::L ? B::L : B::R; }; // numbers count as R
    const size_t n = t.size();
    for (size_t i = 0; i < n; ++i) {
        if (t[i] != B::WS && t[i] != B::ON)
            continue;
        size_t end = i;
        while (end < n && (t[end] == B::WS || t[end] == B::ON))
            ++end;
        const B before = i == 0 ? sos : direction(t[i - 1]);
        const B after = end == n ? sos : direction(t[end]);
        std::fill(t.begin() + i, t.begin() + end, before == after ? before : sos);
        i = end;
    }
}

} // namespace

std::vector<quint8> BidiLevels(QStringView text, bool rightToLeft)
{
    using B = BidiClass;
    const std::vector<B> original = classesOf(text);
    std::vector<B> t = original;
    const B sos = rightToLeft ? B::R : B::L;
    const quint8 base = rightToLeft ? 1 : 0;
    resolveWeakTypes(t, sos);
    resolvePairedBrackets(t, original, text, sos);
    resolveNeutralTypes(t, sos);
    // I1, I2.
    std::vector<quint8> levels(t.size(), base);
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == B::L)
            levels[i] = rightToLeft ? 2 : 0;
        else if (t[i] == B::R)
            levels[i] = 1;
        else
            levels[i] = 2; // numbers
    }
    // L1: blanks at the line's end and before a tab stand at the paragraph's level.
    bool trailing = true;
    for (size_t i = original.size(); i-- > 0;) {
        const bool blank = original[i] == B::WS;
        if (blank && (trailing || text[qsizetype(i)] == QLatin1Char('\t')))
            trailing = true;
        else
            trailing = false;
        if (trailing)
            levels[i] = base;
    }
    return levels;
}

void MarkupLineOrder::clear()
{
    m_text.resize(0); // keeps the capacity
    m_fonts.clear();
    m_pieces.clear();
    m_parts.clear();
    m_active = false;
}

void MarkupLineOrder::addPiece(QStringView text, int left, int width, const CanvasFont &font)
{
    if (m_fonts.empty() || !(m_fonts.back() == font))
        m_fonts.push_back(font);
    m_pieces.push_back({m_text.size(), text.size(), left, width, int(m_fonts.size() - 1), 0, 0});
    m_text += text;
}

// Whether a left-to-right line has anything that can stand at another level: only right-to-left
// letters and Arabic digits can (European digits there follow the letters before them).
bool MarkupLineOrder::hasRightToLeftCharacters() const
{
    for (const QChar c : m_text) {
        const QChar::Direction d = c.isSurrogate() ? QChar::DirR : c.direction();
        if (d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN)
            return true;
    }
    return false;
}

namespace {

// Lines whose direction changes more often than this keep their pieces in reading order, each
// piece shown in its own order by the canvas: ordering a line of a million runs again on every
// pointer move would take far longer than a pointer move may.
constexpr qsizetype kMaxDirectionChanges = 4096;

bool changesDirectionOften(QStringView text)
{
    qsizetype changes = 0;
    int last = -1; // 0 left to right, 1 right to left
    for (const QChar c : text) {
        const QChar::Direction d = c.direction();
        const int strong = d == QChar::DirL ? 0 : (d == QChar::DirR || d == QChar::DirAL) ? 1 : -1;
        if (strong < 0)
            continue;
        if (last >= 0 && strong != last && ++changes > kMaxDirectionChanges)
            return true;
        last = strong;
    }
    return false;
}

} // namespace

bool MarkupLineOrder::arrange(MarkupRenderState &state, Canvas &canvas, bool rightToLeft)
{
    m_active = false;
    if (!rightToLeft && !hasRightToLeftCharacters())
        return false;
    if (changesDirectionOften(m_text))
        return false;
    const std::vector<quint8> levels = BidiLevels(m_text, rightToLeft);
    const quint8 base = rightToLeft ? 1 : 0;
    if (std::all_of(levels.begin(), levels.end(), [base](quint8 l) { return l == base; }))
        return false;
    m_active = true;
    std::vector<Item> items = splitIntoItems(state, canvas, levels);
    // Blanks at the line's end stay at its far end, away from their word: drawn, they would show
    // there as a stray piece of underline or fill.
    auto blank = [this](const Item &item) {
        return textOf(m_pieces[size_t(item.piece)]).mid(item.start, item.length).trimmed().isEmpty();
    };
    while (!items.empty() && items.back().level == base && blank(items.back()))
        items.pop_back();
    placeInDisplayOrder(items, base);
    // Items are in reading order, so the parts of each piece follow each other.
    m_parts.clear();
    for (const Item &item : items) {
        Piece &p = m_pieces[size_t(item.piece)];
        if (p.partCount == 0)
            p.firstPart = m_parts.size();
        p.partCount += 1;
        m_parts.push_back({item.start, item.length, item.displayLeft - p.left, item.width, item.level % 2 != 0});
    }
    return true;
}

namespace {

// Runs of a piece placed by the width of the piece up to their end; the runs after these are
// placed by their own widths, so that a word whose letters keep changing direction costs its
// length, not the square of it.
constexpr int kRunsPlacedByPrefix = 16;

} // namespace

// Each piece becomes one item per run of equal level; a piece of one level keeps its measured width.
std::vector<MarkupLineOrder::Item> MarkupLineOrder::splitIntoItems(MarkupRenderState &state, Canvas &canvas,
                                                                   const std::vector<quint8> &levels) const
{
    std::vector<Item> items;
    const CanvasFont saved = canvas.font();
    for (size_t index = 0; index < m_pieces.size(); ++index) {
        const Piece &p = m_pieces[index];
        const size_t at = size_t(p.textStart);
        const size_t n = size_t(p.textLength);
        int partLeft = 0;
        int runs = 0;
        for (size_t start = 0; start < n;) {
            size_t end = start + 1;
            while (end < n && levels[at + end] == levels[at + start])
                ++end;
            int right = p.width;
            if (end < n) {
                canvas.setFont(m_fonts[size_t(p.font)]);
                const bool byPrefix = ++runs <= kRunsPlacedByPrefix;
                const QStringView run =
                    byPrefix ? textOf(p).left(qsizetype(end)) : textOf(p).mid(qsizetype(start), qsizetype(end - start));
                const int width = state.textWidth(canvas, run.toString());
                right = std::clamp(byPrefix ? width : int(std::min<long long>(0LL + partLeft + width, p.width)),
                                   partLeft, p.width);
            }
            items.push_back({int(index), qsizetype(start), qsizetype(end - start), p.left + partLeft, right - partLeft,
                             levels[at + start], 0});
            partLeft = right;
            start = end;
        }
    }
    canvas.setFont(saved);
    return items;
}

// Items that follow each other without a gap form a stretch; in each stretch the runs of higher
// levels turn around, from the highest level down to the one above the paragraph's.
void MarkupLineOrder::placeInDisplayOrder(std::vector<Item> &items, quint8 base)
{
    size_t first = 0;
    while (first < items.size()) {
        size_t end = first + 1;
        while (end < items.size() && items[end].logicalLeft == items[end - 1].logicalLeft + items[end - 1].width)
            ++end;
        std::vector<size_t> order;
        quint8 highest = base;
        for (size_t i = first; i < end; ++i) {
            order.push_back(i);
            highest = std::max(highest, items[i].level);
        }
        for (int level = highest; level > base; --level) {
            for (size_t i = 0; i < order.size();) {
                if (items[order[i]].level < level) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < order.size() && items[order[j]].level >= level)
                    ++j;
                std::reverse(order.begin() + qsizetype(i), order.begin() + qsizetype(j));
                i = j;
            }
        }
        int x = items[first].logicalLeft;
        for (size_t i : order) {
            items[i].displayLeft = x;
            x += items[i].width;
        }
        first = end;
    }
}

MarkupLineOrder::Parts MarkupLineOrder::parts(int index, QStringView text) const
{
    if (!m_active || index < 0 || size_t(index) >= m_pieces.size())
        return std::nullopt;
    const Piece &p = m_pieces[size_t(index)];
    if (textOf(p) != text)
        return std::nullopt;
    return std::span<const Part>(m_parts.data() + p.firstPart, p.partCount);
}

} // namespace Qor
