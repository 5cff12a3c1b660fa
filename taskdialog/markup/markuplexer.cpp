// Lexical functions of the markup language: colours, numbers, attributes, entities, line breaks.

#include "taskdialog/markup/markup.h"

#include <climits>
#include <cstdint>

namespace Qor {

namespace {

// Names are stored in lower case because ColorFromName compares them exactly. Plain values hold
// red in the lowest byte, then green, then blue, so clred is 0x000000FF; entries with the top bit
// set carry a system colour number instead of channels.
struct NamedColor {
    const char *name;
    TColor value;
};

constexpr NamedColor kColorNames[] = {
    {"clred", 0x000000FF},
    {"clblack", 0x00000000},
    {"clblue", 0x00FF0000},
    {"clgreen", 0x00008000},
    {"claqua", 0x00FFFF00},
    {"clyellow", 0x0000FFFF},
    {"clfuchsia", 0x00FF00FF},
    {"clwhite", 0x00FFFFFF},
    {"cllime", 0x0000FF00},
    {"clsilver", 0x00C0C0C0},
    {"clgray", 0x00808080},
    {"clolive", 0x00008080},
    {"clnavy", 0x00800000},
    {"clpurple", 0x00800080},
    {"clteal", 0x00808000},
    {"clmaroon", 0x00000080},
    {"clbackground", 0x80000001},
    {"clactivecaption", 0x80000002},
    {"clinactivecaption", 0x80000003},
    {"clmenu", 0x80000004},
    {"clwindow", 0x80000005},
    {"clwindowframe", 0x80000006},
    {"clmenutext", 0x80000007},
    {"clwindowtext", 0x80000008},
    {"clcaptiontext", 0x80000009},
    {"clactiveborder", 0x8000000A},
    {"clinactiveborder", 0x8000000B},
    {"clappworkspace", 0x8000000C},
    {"clhighlight", 0x8000000D},
    {"clhighlighttext", 0x8000000E},
    {"clbtnface", 0x8000000F},
    {"clbtnshadow", 0x80000010},
    {"clgraytext", 0x80000011},
    {"clbtntext", 0x80000012},
    {"clinactivecaptiontext", 0x80000013},
    {"clbtnhighlight", 0x80000014},
    {"cl3ddkshadow", 0x80000015},
    {"cl3dlight", 0x80000016},
    {"clinfotext", 0x80000017},
    {"clinfobk", 0x80000018},
};
static_assert(sizeof(kColorNames) / sizeof(kColorNames[0]) == 40);

// Maps one character to one character, so positions and lengths stay the same in both texts while
// they are compared.
inline QChar upper(QChar c) { return c.toUpper(); }

// Upper-cased comparison of text at pos with an upper-case ASCII pattern.
inline bool matchesUpperAt(QStringView text, qsizetype pos, QStringView upperPattern)
{
    // Must come before the loop, which reads text[pos + i] without a further bounds check.
    if (pos + upperPattern.size() > text.size())
        return false;
    for (qsizetype i = 0; i < upperPattern.size(); ++i)
        if (upper(text[pos + i]) != upper(upperPattern[i]))
            return false;
    return true;
}

} // namespace

// The match is case-sensitive, so callers pass lower case, as MarkupColorValue does. An unknown or
// empty name gives 0, the same value as clblack.
TColor ColorFromName(QStringView name)
{
    for (const NamedColor &entry : kColorNames)
        if (name == QLatin1StringView(entry.name))
            return entry.value;
    return 0x00000000;
}

// Expects two upper-case hex digits: "FF" gives 16 * 15 + 15 = 255. Characters are not validated,
// so others yield values outside 0 to 15. Fewer than two characters give 0.
int HexPairValue(QStringView pair)
{
    if (pair.size() < 2)
        return 0;
    auto digit = [](QChar c) {
        const int u = c.unicode();
        return u < 0x41 ? u - 0x30 : u - 0x41 + 10;
    };
    return 16 * digit(pair[0]) + digit(pair[1]);
}

// Position 0 is taken to be the '#' and is skipped unchecked. The pairs come in the order red,
// green, blue, while the result has red lowest: "#FF8000" gives 255, 128 and 0, hence 0x000080FF.
// Missing or half pairs count as 0, and text after the third pair is ignored.
TColor ColorFromHex(QStringView text)
{
    auto pairAt = [&](qsizetype pos) { return pos < text.size() ? HexPairValue(text.mid(pos, 2)) : 0; };
    // Out-of-range digits are used as they are; the sum is taken modulo 2^32 like the 32-bit original.
    const std::uint32_t red = std::uint32_t(pairAt(1));
    const std::uint32_t green = std::uint32_t(pairAt(3));
    const std::uint32_t blue = std::uint32_t(pairAt(5));
    return TColor(red + green * 0x100u + blue * 0x10000u);
}

// Returns a position counted from 1, with 0 for "not found" or an empty sub, so callers subtract 1
// before indexing: "src" in "IMG SRC" gives 5.
qsizetype PosNoCase(QStringView sub, QStringView text)
{
    if (sub.isEmpty())
        return 0;
    // Negative when sub is longer than text; the loop then does not run.
    const qsizetype last = text.size() - sub.size();
    const QChar first = upper(sub[0]);
    for (qsizetype i = 0; i <= last; ++i) {
        if (upper(text[i]) != first)
            continue;
        if (matchesUpperAt(text, i, sub))
            return i + 1;
    }
    return 0;
}

// Reads the number at the start of text and stops at the first character that is not a digit of
// its base: "12px" gives 12 with clean false. Text without digits gives 0, also with clean false.
// Only leading spaces are skipped, so a trailing one makes the number unclean.
int LeadingInt(QStringView text, bool *clean)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // The base prefix follows the sign and may be '$', 'x' or "0x": "$1F" gives 31 and "-0x10"
    // gives -16.
    int base = 10;
    if (i < n && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    std::int64_t value = 0;
    qsizetype digits = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            break;
        // Because value is capped after every digit, the next step stays far below the 64-bit
        // limit however long the text is.
        value = value * base + d;
        if (value > INT_MAX)
            value = INT_MAX; // saturate: extreme values must not overflow
        ++digits;
    }
    const bool whole = digits > 0 && i == n;
    if (clean)
        *clean = whole;
    // The minus sign counts only when the whole text was a number: "-12" gives -12, but "-12px"
    // gives 12. The cap at INT_MAX keeps the negated value in range.
    if (whole && negative)
        return int(-value);
    return int(value);
}

// Returns the text between the next two double quotes after the first occurrence of name. The
// result is a view into tag, valid only as long as the tag's characters are. found tells whether
// the name occurs, even if no quoted value follows, so an empty result alone does not mean the
// attribute is absent.
QStringView MarkupAttribute(QStringView tag, QStringView name, bool *found)
{
    const qsizetype pos = PosNoCase(name, tag);
    if (found)
        *found = pos > 0;
    if (pos == 0)
        return {};
    // pos counts from 1. For SRC="a.png", pos is 1 and after is 3, the index just past the name.
    const qsizetype after = pos - 1 + name.size();
    const qsizetype open = tag.indexOf(QLatin1Char('"'), after);
    if (open < 0)
        return {};
    const qsizetype close = tag.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        return {};
    return tag.mid(open + 1, close - open - 1);
}

// Each form needs its own case: HexPairValue works on upper-case digits, the name table is in
// lower case. An empty value ends up as black, so a caller for whom empty means no colour must
// test for that first.
TColor MarkupColorValue(QStringView value)
{
    const QString upperValue = value.toString().toUpper();
    if (upperValue.startsWith(QLatin1Char('#')))
        return ColorFromHex(upperValue);
    return ColorFromName(upperValue.toLower());
}

// An empty find changes nothing and returns false. A caller that repeats until false needs a
// replacement that does not bring find back.
bool ReplaceFirstNoCase(QStringView find, QStringView replacement, QString &text)
{
    const qsizetype pos = PosNoCase(find, text);
    if (pos == 0)
        return false;
    text.replace(pos - 1, find.size(), replacement.toString());
    return true;
}

// Looks for the single character Needle[Key] and compares the whole needle only around its hits,
// which pays off when that character is rare in Text. Key must be a valid index into Needle, and
// case matters.
bool ContainsAround(QStringView Text, QStringView Needle, qsizetype Key)
{
    const QChar key = Needle[Key];
    // Starting at Key keeps i - Key from going negative.
    for (qsizetype i = Text.indexOf(key, Key); i >= 0; i = Text.indexOf(key, i + 1)) {
        // Later hits lie further right, so the needle cannot fit there either.
        if (i - Key + Needle.size() > Text.size())
            return false;
        if (Text.mid(i - Key, Needle.size()) == Needle)
            return true;
    }
    return false;
}

// Drops the angle brackets of the first "<#...>" and keeps the '#' and what follows: "a<#b>c"
// becomes "a#bc". Without a closing '>' only the '<' goes.
QString UnwrapHashTag(QStringView text)
{
    const qsizetype pos = text.indexOf(QLatin1StringView("<#"));
    if (pos < 0)
        return text.toString();
    QString result = text.left(pos).toString();
    QStringView rest = text.mid(pos + 1);
    const qsizetype gt = rest.indexOf(QLatin1Char('>'));
    if (gt < 0) {
        result += rest;
    } else {
        result += rest.left(gt);
        result += rest.mid(gt + 1);
    }
    return result;
}

// Breaks come from carriage returns alone and line feeds are dropped, so a CR LF pair gives one
// <BR>, not two.
QString LineBreaksToTags(QStringView text, bool crAsBreak)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\r')) {
            if (crAsBreak)
                result += QLatin1StringView("<BR>");
            continue;
        }
        result += c;
    }
    return result;
}

namespace {

struct Entity {
    const char16_t *name; // upper case, including '&' and ';'
    // Room for two characters and the terminator; ReplaceMarkupEntities tells its two cases apart
    // by this length.
    char16_t replacement[3];
};

// First group, in table order. Characters of the 8-bit code page are given as their Unicode equivalents.
constexpr Entity kEntities[] = {
    {u"&AMP;", u"&&"},        {u"&QUOT;", u"\""},      {u"&SECT;", u"\u00A7"},
    {u"&PERMIL;", u"\u2030"}, {u"&REG;", u"\u00AE"},   {u"&COPY;", u"\u00A9"},
    {u"&PARA;", u"\u00B6"},   {u"&TRADE;", u"\u2122"}, {u"&EURO;", u"\u20AC"},
};

} // namespace

// Occurrences of these entities never overlap (each is '&' name ';' with neither inside), and a
// replacement can only form a new occurrence through the second '&' of "&&" and the text after it.
// So one left-to-right pass that re-examines that second '&' reaches the same fixed point as the
// repeated sweeps, in linear time.
QString ReplaceMarkupEntities(QStringView text)
{
    if (!text.contains(QLatin1Char('&')))
        return text.toString();
    // The copy is rewritten in place. Replacements are shorter than their entities, so the write
    // index w does not overtake the read index i.
    QString buf = text.toString();
    QChar *data = buf.data();
    const qsizetype n = buf.size();
    qsizetype w = 0;
    qsizetype i = 0;
    while (i < n) {
        if (data[i] != QLatin1Char('&')) {
            data[w++] = data[i++];
            continue;
        }
        const Entity *hit = nullptr;
        qsizetype len = 0;
        for (const Entity &e : kEntities) {
            const QStringView name(e.name);
            if (matchesUpperAt(QStringView(data + i, n - i), 0, name)) {
                hit = &e;
                len = name.size();
                break;
            }
        }
        if (!hit) {
            data[w++] = data[i++];
            continue;
        }
        const QStringView rep(hit->replacement);
        if (rep.size() == 2) {
            // "&&": the first is final, the second is placed before the rest and examined again.
            data[w++] = rep[0];
            // Stops on the entity's last character, whose slot takes the second '&'. "&amp;quot;"
            // thus writes one '&', then reads "&quot;" and ends as an '&' followed by a double
            // quote.
            i += len - 1;
            data[i] = rep[1];
        } else {
            data[w++] = rep[0];
            i += len;
        }
    }
    buf.truncate(w);
    return buf;
}

// Keeps a mere view while the parts adjoin in memory, and copies only when one does not. Until
// then the caller's characters must stay alive and unchanged.
void MarkupLineSource::append(QStringView part)
{
    if (part.isEmpty())
        return;
    if (!m_copied) {
        if (m_size == 0) {
            m_begin = part.data();
            m_size = part.size();
            return;
        }
        if (part.data() == m_begin + m_size) {
            m_size += part.size();
            return;
        }
        // The run gathered so far goes into the copy first, to keep the order; from here on parts
        // are appended to the copy even if they adjoin.
        m_copy = QString(m_begin, m_size);
        m_copied = true;
    }
    m_copy += part;
}

} // namespace Qor
