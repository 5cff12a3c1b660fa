// The tags of the markup: a table of rules, looked up by the tag's first letter, and what each
// group of tags does to the line and to the state the call carries.

#include "taskdialog/markup/markuplinerun.h"

#include <array>
#include <iterator>

namespace Qor {

namespace {

// The upper case of a character of a tag: tag names are ASCII, whose case needs no table.
inline QChar up(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x80)
        return c.toUpper();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - (u'a' - u'A'))) : c;
}

int clampOffset(int v) { return std::clamp(v, -kMarkupMaxOffset, kMarkupMaxOffset); }

// A tag applies the first rule of its kind (opening or closing) whose name its own name starts
// with, compared upper-cased; '>' in a name stands for the end of the tag's name.
struct TagRule {
    bool closing;
    const char *name; // upper case
    void (MarkupLineRun::*apply)(const MarkupTag &tag);
};

constexpr bool Open = false;
constexpr bool Close = true;

// Where one name starts another of the same kind, the longer one comes first.
constexpr TagRule kTagRules[] = {
    // Text style.
    {Open, "B>", &MarkupLineRun::bold},
    {Close, "B>", &MarkupLineRun::bold},
    {Open, "I>", &MarkupLineRun::italic},
    {Close, "I", &MarkupLineRun::italic},
    {Open, "U>", &MarkupLineRun::underline},
    {Close, "U>", &MarkupLineRun::underline},
    {Open, "SH", &MarkupLineRun::shadow},
    {Close, "SH", &MarkupLineRun::shadow},
    {Open, "SUB>", &MarkupLineRun::subscript},
    {Open, "SUP>", &MarkupLineRun::superscript},
    {Close, "SU", &MarkupLineRun::scriptsEnd},
    {Open, "S>", &MarkupLineRun::strikeOut},
    {Close, "S", &MarkupLineRun::strikeOut},
    {Open, "BL", &MarkupLineRun::blink},
    {Close, "B", &MarkupLineRun::blinkEnd},
    {Open, "E", &MarkupLineRun::errorMark},
    {Close, "E", &MarkupLineRun::errorMark},
    {Open, "HI", &MarkupLineRun::highlight},
    {Close, "H", &MarkupLineRun::highlightEnd},
    {Open, "Z", &MarkupLineRun::hidden},
    {Close, "Z", &MarkupLineRun::hidden},
    {Open, "R", &MarkupLineRun::turn},
    {Close, "R", &MarkupLineRun::turnEnd},
    // Font.
    {Open, "F", &MarkupLineRun::font},
    {Close, "F", &MarkupLineRun::fontEnd},
    // Links.
    {Open, "A", &MarkupLineRun::anchor},
    {Close, "A", &MarkupLineRun::anchorEnd},
    // Paragraphs, lists, indent and offset.
    {Open, "P", &MarkupLineRun::paragraph},
    {Close, "P", &MarkupLineRun::paragraphEnd},
    {Open, "U", &MarkupLineRun::list},
    {Close, "U", &MarkupLineRun::listEnd},
    {Open, "L", &MarkupLineRun::listItem},
    {Open, "IN", &MarkupLineRun::advanceTo},
    {Open, "OF", &MarkupLineRun::offset},
    {Close, "O", &MarkupLineRun::offsetEnd},
    // Images and backgrounds.
    {Open, "IM", &MarkupLineRun::image},
    {Open, "BO", &MarkupLineRun::body},
    // Line breaks.
    {Open, "BR", &MarkupLineRun::lineBreak},
    {Open, "HR", &MarkupLineRun::horizontalRule},
    {Close, "L", &MarkupLineRun::lineEnd},
};

constexpr bool startsWith(const char *name, const char *prefix)
{
    for (; *prefix; ++name, ++prefix)
        if (*name != *prefix)
            return false;
    return true;
}

// The rules of each kind and first letter, in the table's order, so that a tag is compared with
// a few rules only.
struct TagLookup {
    struct Slot {
        std::array<quint8, 4> rules{};
        quint8 count = 0;
    };
    Slot byLetter[2][26];
    bool ordered = true; // no rule is hidden behind an earlier one whose name starts its name
};

constexpr TagLookup lookUpTags()
{
    TagLookup lookup;
    for (size_t i = 0; i < std::size(kTagRules); ++i) {
        TagLookup::Slot &slot = lookup.byLetter[kTagRules[i].closing][kTagRules[i].name[0] - 'A'];
        for (quint8 k = 0; k < slot.count; ++k)
            lookup.ordered = lookup.ordered && !startsWith(kTagRules[i].name, kTagRules[slot.rules[k]].name);
        slot.rules[slot.count++] = quint8(i);
    }
    return lookup;
}

constexpr TagLookup kTagLookup = lookUpTags();
static_assert(kTagLookup.ordered, "a tag rule can never apply: an earlier rule's name starts its name");

// Whether the tag's name starts with a rule's name of its first letter; second is the name's
// second character upper-cased (every tag name that reaches the rules has one).
bool namedBy(QStringView name, QChar second, const char *ruleName)
{
    if (!ruleName[1])
        return true;
    if (second != QLatin1Char(ruleName[1]))
        return false;
    for (qsizetype i = 2; ruleName[i]; ++i)
        if (i >= name.size() || up(name[i]) != QLatin1Char(ruleName[i]))
            return false;
    return true;
}

const TagRule *findTagRule(bool closing, QStringView name)
{
    const char16_t letter = up(name[0]).unicode();
    if (letter < u'A' || letter > u'Z')
        return nullptr;
    const QChar second = up(name[1]);
    const TagLookup::Slot &slot = kTagLookup.byLetter[closing][letter - u'A'];
    for (quint8 k = 0; k < slot.count; ++k) {
        const TagRule &rule = kTagRules[slot.rules[k]];
        if (namedBy(name, second, rule.name))
            return &rule;
    }
    return nullptr;
}

} // namespace

// Applies the tag at the front of text; gt is the index of its first '>' or -1.
void MarkupLineRun::handleTag(QStringView text, qsizetype gt)
{
    const bool closing = text[1] == QLatin1Char('/') && text.size() > 3;
    const MarkupTag tag{text, gt < 0 ? text.size() : gt, closing};
    if (const TagRule *rule = findTagRule(closing, text.mid(closing ? 2 : 1)))
        (this->*rule->apply)(tag);
}

// ---- Text style

void MarkupLineRun::bold(const MarkupTag &tag) { setStyleBit(fsBold, !tag.closing); }
void MarkupLineRun::italic(const MarkupTag &tag) { setStyleBit(fsItalic, !tag.closing); }
void MarkupLineRun::underline(const MarkupTag &tag) { setStyleBit(fsUnderline, !tag.closing); }
void MarkupLineRun::strikeOut(const MarkupTag &tag) { setStyleBit(fsStrikeOut, !tag.closing); }
void MarkupLineRun::shadow(const MarkupTag &tag) { st.Shadow = !tag.closing; }
void MarkupLineRun::subscript(const MarkupTag &) { st.Subscript = true; }
void MarkupLineRun::superscript(const MarkupTag &) { st.Superscript = true; }

void MarkupLineRun::scriptsEnd(const MarkupTag &)
{
    st.Subscript = false;
    st.Superscript = false;
}

// Blinking text is hidden by drawing it in the background colour.
void MarkupLineRun::blink(const MarkupTag &)
{
    if (in.BlinkVisible)
        return;
    setTextColor(st.EntryBackColor);
    st.BlinkHidden = true;
}

void MarkupLineRun::blinkEnd(const MarkupTag &)
{
    setTextColor(surroundingTextColor());
    st.BlinkHidden = false;
}

// The colour text goes back to when a tag that coloured it ends: the open link's, the highlight's,
// or the base font's.
TColor MarkupLineRun::surroundingTextColor() const
{
    if (st.InAnchor && !in.KeepColors)
        return st.AnchorTextColor;
    if (st.Highlight)
        return clHighlightText;
    return st.BaseFont.color;
}

void MarkupLineRun::errorMark(const MarkupTag &tag)
{
    if (drawing())
        st.ErrorMark = !tag.closing;
}

void MarkupLineRun::highlight(const MarkupTag &)
{
    if (!drawing())
        return;
    st.HighlightTextSave = cv.font().color;
    st.HighlightBackSave = cv.brushColor();
    st.Highlight = true;
    cv.setBrushColor(clHighlight);
    setTextColor(clHighlightText);
}

// Without an open highlight there is nothing to restore: a stray </HI> in a link leaves its colour.
void MarkupLineRun::highlightEnd(const MarkupTag &)
{
    if (!drawing() || !st.Highlight)
        return;
    st.Highlight = false;
    setTextColor(st.HighlightTextSave);
    cv.setBrushColor(st.HighlightBackSave);
}

void MarkupLineRun::hidden(const MarkupTag &tag) { st.Hidden = !tag.closing; }

void MarkupLineRun::turn(const MarkupTag &tag)
{
    const int degrees = LeadingInt(MarkupAttribute(tag.attributes(), u"A"));
    st.TurnMet = true;
    st.TurnedFontSave = cv.font();
    CanvasFont f = cv.font();
    f.orientation = (degrees % 360) * 10;
    cv.setFont(f);
}

void MarkupLineRun::turnEnd(const MarkupTag &)
{
    if (!st.TurnedFontSave)
        return;
    cv.setFont(*st.TurnedFontSave);
    st.TurnedFontSave.reset();
}

// ---- Font

namespace {

// FONT SIZE: 1 to 5 name sizes of 8 to 16 points, other positive numbers are points.
int fontSize(int n, int size)
{
    switch (n) {
    case 1: return 8;
    case 2: return 10;
    case 3: return 12;
    case 4: return 14;
    case 5: return 16;
    default: return n > 0 ? std::min(n, kMarkupMaxPointSize) : size;
    }
}

} // namespace

void MarkupLineRun::font(const MarkupTag &tag)
{
    const QStringView attributes = tag.from(5);
    CanvasFont f = cv.font();
    bool found = false;
    QStringView value = MarkupAttribute(attributes, u"FACE", &found);
    if (found)
        f.family = value.toString().toUpper();
    if (!in.KeepColors) {
        value = MarkupAttribute(attributes, u" COLOR", &found);
        if (found && !value.isEmpty())
            f.color = MarkupColorValue(value);
    }
    const qsizetype sizePos = PosNoCase(u"SIZE", attributes);
    if (sizePos > 0) {
        QStringView rest = attributes.mid(sizePos - 1 + 4);
        const qsizetype eq = rest.indexOf(QLatin1Char('='));
        rest = rest.mid(eq + 1); // no '=': right after SIZE
        const qsizetype quote = rest.indexOf(QLatin1Char('"'));
        rest = rest.mid(quote + 1); // no quote: right after the '='
        // A quoted value stops the conversion at its closing quote, so its sign is lost. A size
        // that is not a positive number (no digits, zero, negative) keeps the size: a 0 would give
        // an unreadable 1-point font.
        f.size = fontSize(LeadingInt(rest), f.size);
    }
    cv.setFont(f);
    if (drawing() && !in.KeepColors) {
        value = MarkupAttribute(attributes, u"BGCOLOR", &found);
        if (found) {
            st.FontBackSave = cv.brushColor();
            st.FontBackSet = true;
            if (!value.isEmpty())
                cv.setBrushColor(MarkupColorValue(value));
        }
    }
}

// The colour goes back to that of what the font stands in (a link, a highlight, the text), and
// the text background to what a FONT BGCOLOR replaced: a highlight or a paragraph goes on.
void MarkupLineRun::fontEnd(const MarkupTag &)
{
    CanvasFont f = cv.font();
    f.family = st.BaseFont.family;
    f.size = st.BaseFont.size;
    if (drawing() && !in.KeepColors) {
        f.color = surroundingTextColor();
        if (st.FontBackSet)
            cv.setBrushColor(st.FontBackSave);
        st.FontBackSet = false;
    }
    cv.setFont(f);
}

// ---- Links

void MarkupLineRun::anchor(const MarkupTag &tag)
{
    if ((in.FocusedAnchor == st.AnchorCount || in.Links) && drawing())
        st.FocusRect = rectLTRB(line.penX, lineTop(), rectRight(st.FocusRect), rectBottom(st.FocusRect));
    st.AnchorCount += 1;
    const bool hot = !in.HotUnderlineOnly || st.AnchorCount == in.HotAnchor;
    if (drawing() && hot) {
        setStyleBit(fsUnderline, true);
        if (in.HotAnchorBackColor != clNone) {
            st.HotBackSave = cv.brushColor();
            cv.setBrushColor(in.HotAnchorBackColor);
        }
        if (in.HotAnchorTextColor != clNone) {
            st.HotTextSave = cv.font().color;
            setTextColor(in.HotAnchorTextColor);
        }
    }
    if (!in.KeepColors && !(in.HotUnderlineOnly && hot && in.HotAnchorTextColor != clNone))
        setTextColor(in.AnchorColor);
    st.AnchorTextColor = cv.font().color;
    // The reference is the text between the first two double quotes of the tag.
    const QStringView attributes = tag.attributes();
    QString href;
    const qsizetype open = attributes.indexOf(QLatin1Char('"'));
    if (open >= 0) {
        const qsizetype close = attributes.indexOf(QLatin1Char('"'), open + 1);
        if (close >= 0)
            href = attributes.mid(open + 1, close - open - 1).toString();
    }
    st.AnchorHref = href;
    st.InAnchor = true;
    if (in.Links && drawing())
        in.Links->push_back({href, QString(), {}});
    AnchorShownLeft = INT_MAX;
    AnchorShownRight = INT_MIN;
    AnchorTop = INT_MAX;
    AnchorBottom = INT_MIN;
    st.AnchorHitRect = rectLTRB(line.penX, lineTop(), rectRight(st.AnchorHitRect), rectBottom(st.AnchorHitRect));
}

void MarkupLineRun::anchorEnd(const MarkupTag &)
{
    const bool hot = !in.HotUnderlineOnly || st.AnchorCount == in.HotAnchor;
    if (drawing() && hot) {
        setStyleBit(fsUnderline, false);
        if (in.HotAnchorBackColor != clNone)
            cv.setBrushColor(st.HotBackSave);
        if (in.HotAnchorTextColor != clNone)
            setTextColor(st.HotTextSave);
    }
    if (!in.KeepColors)
        setTextColor(st.BaseFont.color);
    st.InAnchor = false;
    if (st.HitPending)
        keepAnchorHit();
    // The focus rectangle belongs to the drawing pass alone (a measuring pass must not widen it
    // twice); a stray </A> before any anchor has no focused anchor to frame.
    // The frame surrounds the link's pieces on this line, in whatever font each was drawn.
    if (drawing() && st.framesAnchor(st.AnchorCount - 1)) {
        int bottom = line.textBottom - line.TextLift;
        int top = bottom - st.fontHeight(cv);
        if (AnchorTop <= AnchorBottom) {
            top = std::min(top, AnchorTop);
            bottom = std::max(bottom, AnchorBottom);
        }
        const auto [shownLeft, shownRight] = anchorSpan(st.FocusRect.left());
        st.FocusRect = rectLTRB(shownLeft - 1, top, shownRight + 1, bottom);
        st.frameAnchor(cv, st.FocusRect);
    }
}

// The anchor under the point ends: its rectangle on this line is the hit's.
void MarkupLineRun::keepAnchorHit()
{
    int left = st.AnchorHitRect.left();
    int top = st.AnchorHitRect.top();
    if (top != lineTop()) {
        left = MarkupSatAdd(lineLeft(), st.OffsetStart);
        top = lineTop();
    }
    const auto [shownLeft, shownRight] = anchorSpan(left);
    st.AnchorHitRect = rectLTRB(shownLeft, top, shownRight, line.textBottom);
    st.out.AnchorRectUnderPoint = st.AnchorHitRect;
    st.out.AnchorNumberUnderPoint = st.AnchorCount;
    st.HitPending = false;
}

// ---- Paragraphs, lists, indent and offset

// A paragraph's indent holds for the line it is met on too: where the line's pieces would then no
// longer fit, the tag starts the next line.
void MarkupLineRun::paragraph(const MarkupTag &tag)
{
    const QStringView attributes = tag.attributes();
    bool found = false;
    if (const QStringView indent = MarkupAttribute(attributes, u"INDENT", &found); found && !st.Replay && !SoFarEmpty) {
        const long long room = 0LL + line.Rect.width() - st.OffsetStart - clampOffset(LeadingInt(indent));
        if (line.Width > room) {
            line.LineFull = true;
            return;
        }
    }
    const QString align = MarkupAttribute(attributes, u"ALIGN", &found).toString().toUpper();
    if (found) {
        if (align.contains(QLatin1StringView("RIGHT")))
            st.Alignment = 1;
        if (align.contains(QLatin1StringView("LEFT")))
            st.Alignment = 0;
        if (align.contains(QLatin1StringView("CENTER")))
            st.Alignment = 2;
    }
    const QStringView indent = MarkupAttribute(attributes, u"INDENT", &found);
    if (found)
        st.Indent = clampOffset(LeadingInt(indent));
    if (PosNoCase(u"BGCOLOR", attributes) > 0)
        PaintParagraphBackground(st, line, attributes);
}

void MarkupLineRun::paragraphEnd(const MarkupTag &)
{
    StopLine = true;
    if (drawing()) {
        cv.setBrushColor(st.ParaBackSave);
        st.ParaFill = false;
    }
}

// <UL> (any opening tag of U but <U>) starts a deeper list level on a new line.
void MarkupLineRun::list(const MarkupTag &)
{
    st.ListLevel += 1;
    StopLine = true;
}

// Outside a list, </UL> ends an underline.
void MarkupLineRun::listEnd(const MarkupTag &)
{
    if (st.ListLevel > 0)
        st.ListLevel -= 1;
    else
        setStyleBit(fsUnderline, false);
}

// An item outside any list has the room of one on the first level: its bullet stands in the bounds.
// A second item on a line ends the line before it; an item whose bullet would stand past the
// line's room starts the next line, like an image.
void MarkupLineRun::listItem(const MarkupTag &)
{
    const int level = std::max(st.ListLevel, 1);
    if (!st.Replay && !SoFarEmpty && line.Width + 12LL * level > line.room(st)) {
        line.LineFull = true;
        return;
    }
    line.Width = MarkupSatAdd(line.Width, 12LL * level);
    TrailingBlank = 0;
    // The line is as tall as its bullet, which stands in the current font.
    if (!st.Hidden)
        line.Height = std::max(line.Height, st.fontHeight(cv));
    if (ListItemSeen)
        line.LineFull = true;
    else
        ListItemSeen = true;
    line.penX += (level - 1) * 12;
    // The bullet a symbol font shows at 0xB7 is the bullet U+2022; even levels use a circle "o".
    const QString bullet = (st.ListLevel % 2 != 0) ? QString(QChar(0x2022)) : QStringLiteral("o");
    // Clipped to the bounds like the text: an offset and an indent together may leave no room for it.
    if (drawing() && !st.Hidden) {
        QRect cell(line.penX, lineTop(), st.textWidth(cv, bullet), st.fontHeight(cv));
        cv.drawTextClipped(bullet, cell, dtSingleLine | dtNoPrefix, in.Bounds);
        st.noteInk(0LL + lineTop() + st.fontHeight(cv) + st.inkBelowCell(cv));
    }
    // A bullet in a link is drawn as the link: it is hit as the link.
    if (!drawing() && !st.Hidden && st.InAnchor)
        if (const Cover over = coversBullet(bullet); over == Cover::Cell || (over == Cover::Ink && !CellHit)) {
            CellHit = CellHit || over == Cover::Cell;
            line.TextHit = true;
            st.out.AnchorUnderPoint = st.AnchorHref;
            st.HitPending = true;
        }
    line.penX += 12;
}

// How the bullet drawn at the pen, its cell's top on the line's top, covers the point.
MarkupLineRun::Cover MarkupLineRun::coversBullet(const QString &bullet)
{
    if (in.HitY < lineTop() || in.HitY >= rectBottom(line.Rect) || !in.Bounds.contains(in.HitX, in.HitY))
        return Cover::None;
    const QRect cell(line.penX, lineTop(), st.textWidth(cv, bullet), st.fontHeight(cv));
    if (cell.contains(in.HitX, in.HitY))
        return Cover::Cell;
    return cv.textInkBox(bullet).translated(cell.topLeft()).contains(in.HitX, in.HitY) ? Cover::Ink : Cover::None;
}

// n pixels right of the bounds' left edge, on this line: the measuring call lays a line out at the
// edge, the second call where the line's indent and alignment put it.
int MarkupLineRun::fromBoundsLeft(int n) const
{
    const int lineShift = line.Rect.left() - (in.Bounds.left() + 1);
    return MarkupSatAdd(in.Bounds.left(), 0LL + n + lineShift);
}

// <IN X=n>: the pen moves on to n pixels right of the bounds, unless the line is already past it.
void MarkupLineRun::advanceTo(const MarkupTag &tag)
{
    bool clean = false;
    const int n = LeadingInt(MarkupAttribute(tag.attributes(), u"X"), &clean);
    if (clean && line.Width < n) {
        TrailingBlank = 0;
        line.Width = clampOffset(n);
        line.penX = fromBoundsLeft(line.Width);
    }
}

// <OF X=n>: this line goes on, and the following lines start, n pixels right of the bounds.
void MarkupLineRun::offset(const MarkupTag &tag)
{
    const int n = clampOffset(LeadingInt(MarkupAttribute(tag.attributes(), u"X")));
    WidthReach = std::max(WidthReach, widthFromTheLeft());
    OffsetSeen = true;
    TrailingBlank = 0;
    st.Offset = n;
    line.penX = fromBoundsLeft(n);
    line.Width = n;
}

void MarkupLineRun::offsetEnd(const MarkupTag &) { st.Offset = 0; }

// ---- Images and backgrounds

// A blank before an image, a bullet, a tab position or an offset is inside the line, not at its end.
void MarkupLineRun::image(const MarkupTag &tag)
{
    const int width = line.Width;
    PlaceInlineImage(st, line, tag.attributes());
    if (line.Width != width)
        TrailingBlank = 0;
}
void MarkupLineRun::body(const MarkupTag &tag) { PaintBodyBackground(st, line, tag.from(5)); }

// ---- Line breaks

void MarkupLineRun::lineBreak(const MarkupTag &)
{
    StopLine = true;
    if (st.CollectPlainText)
        st.out.PlainText += QLatin1Char('\r');
}

void MarkupLineRun::horizontalRule(const MarkupTag &)
{
    StopLine = true;
    if (!drawing())
        return;
    const TColor pen = cv.penColor();
    cv.setPenColor(clBlack);
    st.noteInk(line.textBottom + 2LL);
    cv.moveTo(lineLeft(), line.textBottom + 1);
    cv.lineTo(rectRight(line.Rect), line.textBottom + 1);
    cv.setPenColor(pen);
}

void MarkupLineRun::lineEnd(const MarkupTag &) { StopLine = true; }

} // namespace Qor
