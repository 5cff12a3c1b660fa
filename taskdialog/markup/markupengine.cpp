// The markup line engine (RenderMarkupLine) and the entry RenderMarkup.
//
// The markup is consumed by position: Text is a view into one prepared string, pieces and tags
// are views into it, and a line's consumed source is a view too unless hidden text was cut out of
// it. Only pieces that contain entities are copied.

#include "taskdialog/markup/markup.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Qor {

namespace {

constexpr QChar kLt = QLatin1Char('<');
constexpr QChar kGt = QLatin1Char('>');
constexpr QChar kBlank = QLatin1Char(' ');

inline QChar up(QChar c) { return c.toUpper(); }

inline bool startsWithNoCase(QStringView text, QLatin1StringView upperPattern)
{
    if (text.size() < upperPattern.size())
        return false;
    for (qsizetype i = 0; i < upperPattern.size(); ++i)
        if (up(text[i]) != QLatin1Char(upperPattern[i]))
            return false;
    return true;
}

// Widths and heights add up over a whole text; they saturate instead of overflowing.
inline int satAdd(int a, long long b) { return int(std::clamp<long long>(a + b, -INT_MAX, INT_MAX)); }
inline int clampOffset(int v) { return std::clamp(v, -kMarkupMaxOffset, kMarkupMaxOffset); }

// Replaces every occurrence of an exact entity in the piece.
void replaceAll(QString &s, QLatin1StringView entity, QChar by)
{
    if (s.contains(entity))
        s.replace(entity, QString(by));
}

void setTextColor(Canvas &canvas, TColor color)
{
    CanvasFont f = canvas.font();
    if (f.color == color)
        return;
    f.color = color;
    canvas.setFont(f);
}

void setStyleBit(Canvas &canvas, int bit, bool on)
{
    CanvasFont f = canvas.font();
    const int style = on ? (f.style | bit) : (f.style & ~bit);
    if (style == f.style)
        return;
    f.style = style;
    canvas.setFont(f);
}

// Everything one RenderMarkupLine call works with.
struct LineRun {
    MarkupRenderState &st;
    Canvas &cv;
    const MarkupRenderInput &in;
    MarkupLineContext ctx;
    int &LineWidth;
    int &LineHeight;
    int &SubDepth;
    int &SupDepth;
    int &TextLift;
    int &Alignment;
    int &Indent;
    bool &TextHit;
    bool StopLine = false;
    bool ListItemSeen = false;
    bool SoFarEmpty = true;   // LineSoFar is empty
    QChar SoFarLast;          // last character of LineSoFar
    int TrailingBlank = 0;
    // Where the open anchor's pieces were drawn on this line (display places).
    int AnchorShownLeft = INT_MAX;
    int AnchorShownRight = INT_MIN;

    int lineLeft() const { return ctx.LineRect.left(); }
    int lineTop() const { return ctx.LineRect.top(); }
    bool drawing() const { return !ctx.Measure; }

    void handleTag(QStringView text, qsizetype gt);
    void drawPiece(const QString &piece, int &w);
    void drawPieceText(const QString &text, int left, int right, int bottom, unsigned options);
    void hitTestPiece(const QString &piece, int w);
    MarkupLineOrder::Parts pieceParts(const QString &piece) const;
    unsigned readingOptions(const MarkupLineOrder::Part &part) const;
    void noteShown(int left, int right);
    std::pair<int, int> anchorSpan(int logicalLeft) const;
    void drawZigzag(int left, int right);
    void anchorOpen(QStringView tag);
    void anchorClose();
    void fontOpen(QStringView tag);
    void fontClose();
    void listItem();
    void turn(QStringView tag);
    void unturn();
};

void LineRun::drawZigzag(int left, int right)
{
    // The text is clipped at the line's right edge; the mark stops there too.
    right = std::min(right, std::max(ctx.LineRect.left(), rectRight(ctx.LineRect)));
    const int x0 = left - left % 2;
    const int y = ctx.textBottom;
    int phase = (x0 % 4 == 0) ? 2 : 0;
    cv.setPenColor(clRed);
    cv.setPenWidth(1);
    cv.moveTo(x0, y + phase - 1);
    for (int x = x0; x < right; x += 2) {
        phase = 2 - phase;
        cv.lineTo(x + 2, y + phase - 1);
    }
}

// The display places of the piece's runs, or null when it is drawn whole where it lies.
MarkupLineOrder::Parts LineRun::pieceParts(const QString &piece) const
{
    return st.Replay ? st.Order.parts(st.OrderPiece, piece) : std::nullopt;
}

// A run reads in its own direction; the canvas reads in the paragraph's unless told otherwise.
unsigned LineRun::readingOptions(const MarkupLineOrder::Part &part) const
{
    if (part.rightToLeft == in.RightToLeft)
        return in.RightToLeft ? dtRtlReading : 0u;
    return part.rightToLeft ? dtRtlReading : dtLtrReading;
}

void LineRun::noteShown(int left, int right)
{
    if (!st.InAnchor)
        return;
    AnchorShownLeft = std::min(AnchorShownLeft, left);
    AnchorShownRight = std::max(AnchorShownRight, right);
}

// Left and right of the open anchor on this line: from logicalLeft to the pen, or, on a line whose
// pieces were moved into display order, around the places they were shown at.
std::pair<int, int> LineRun::anchorSpan(int logicalLeft) const
{
    if (st.Order.active() && AnchorShownLeft < AnchorShownRight)
        return {AnchorShownLeft, AnchorShownRight};
    return {logicalLeft, ctx.penX};
}

void LineRun::drawPieceText(const QString &text, int left, int right, int bottom, unsigned options)
{
    QRect rect = rectLTRB(left, lineTop(), right, bottom);
    // The shadow of hidden blinking text would show the text.
    if (st.Shadow && !st.BlinkHidden) {
        const TColor color = cv.font().color;
        setTextColor(cv, in.DropShadowColor);
        QRect shadow = rect.translated(in.ShadowDistance, in.ShadowDistance);
        cv.drawText(text, shadow, options);
        setTextColor(cv, color);
    }
    cv.drawText(text, rect, options);
}

void LineRun::drawPiece(const QString &piece, int &w)
{
    int bottom = ctx.textBottom;
    if (st.Superscript)
        bottom -= SupDepth;
    if (st.Subscript)
        bottom += SubDepth;
    bottom -= TextLift;
    // Turned text leaves the piece rectangle by design; it is not clipped to it.
    const unsigned options = cv.font().orientation != 0 ? (st.TextOptions | dtNoClip) : st.TextOptions;
    const int lineRight = rectRight(ctx.LineRect);
    const MarkupLineOrder::Parts parts = pieceParts(piece);
    if (!parts)
        drawPieceText(piece, ctx.penX, lineRight, bottom, options);
    else
        for (const MarkupLineOrder::Part &part : *parts)
            drawPieceText(piece.mid(part.start, part.length), ctx.penX + part.shift, lineRight + part.shift,
                          bottom, options | readingOptions(part));
    w = st.textWidth(cv, piece);
    if (st.InAnchor && st.out.AnchorCount - 1 == in.FocusedAnchor)
        st.out.FocusedAnchorHref = st.AnchorHref;
    if (st.InAnchor && in.Links && !in.Links->empty())
        in.Links->back().Text += piece;
    if (!parts) {
        noteShown(ctx.penX, ctx.penX + w);
        if (st.ErrorMark)
            drawZigzag(ctx.penX, ctx.penX + w);
    } else {
        for (const MarkupLineOrder::Part &part : *parts) {
            const int left = ctx.penX + part.shift;
            noteShown(left, left + part.width);
            if (st.ErrorMark)
                drawZigzag(left, left + part.width);
        }
    }
    ctx.penX += w;
}

// An anchor's piece is hit where it is shown.
void LineRun::hitTestPiece(const QString &piece, int w)
{
    if (!st.InAnchor)
        return;
    bool over = false;
    if (const MarkupLineOrder::Parts parts = pieceParts(piece)) {
        for (const MarkupLineOrder::Part &part : *parts) {
            const int left = ctx.penX + part.shift;
            noteShown(left, left + part.width);
            over = over || (left <= ctx.HitX && ctx.HitX <= 0LL + left + part.width);
        }
    } else {
        noteShown(ctx.penX, ctx.penX + w);
        over = ctx.penX <= ctx.HitX && ctx.HitX <= 0LL + ctx.penX + w;
    }
    if (!over)
        return;
    TextHit = true;
    if (ctx.HitY > lineTop()) {
        st.out.AnchorUnderPoint = st.AnchorHref;
        st.HitPending = true;
    }
}

void LineRun::anchorOpen(QStringView tag)
{
    if ((in.FocusedAnchor == st.out.AnchorCount || in.Links) && drawing())
        st.FocusRect = rectLTRB(ctx.penX, lineTop(), rectRight(st.FocusRect), rectBottom(st.FocusRect));
    st.out.AnchorCount += 1;
    const bool hot = !in.HotUnderlineOnly || st.out.AnchorCount == in.HotAnchor;
    if (drawing() && hot) {
        setStyleBit(cv, fsUnderline, true);
        if (in.HotAnchorBackColor != clNone) {
            st.HotBackSave = cv.brushColor();
            cv.setBrushColor(in.HotAnchorBackColor);
        }
        if (in.HotAnchorTextColor != clNone) {
            st.HotTextSave = cv.font().color;
            setTextColor(cv, in.HotAnchorTextColor);
        }
    }
    if (!in.KeepColors && !(in.HotUnderlineOnly && hot && in.HotAnchorTextColor != clNone))
        setTextColor(cv, in.AnchorColor);
    // The reference is the text between the first two double quotes of the tag.
    QString href;
    const qsizetype open = tag.indexOf(QLatin1Char('"'));
    if (open >= 0) {
        const qsizetype close = tag.indexOf(QLatin1Char('"'), open + 1);
        if (close >= 0)
            href = tag.mid(open + 1, close - open - 1).toString();
    }
    st.AnchorHref = href;
    st.InAnchor = true;
    if (in.Links && drawing())
        in.Links->push_back({href, QString(), {}});
    AnchorShownLeft = INT_MAX;
    AnchorShownRight = INT_MIN;
    st.AnchorHitRect = rectLTRB(ctx.penX, lineTop(), rectRight(st.AnchorHitRect),
                                rectBottom(st.AnchorHitRect));
}

void LineRun::anchorClose()
{
    const bool hot = !in.HotUnderlineOnly || st.out.AnchorCount == in.HotAnchor;
    if (drawing() && hot) {
        setStyleBit(cv, fsUnderline, false);
        if (in.HotAnchorBackColor != clNone)
            cv.setBrushColor(st.HotBackSave);
        if (in.HotAnchorTextColor != clNone)
            setTextColor(cv, st.HotTextSave);
    }
    if (!in.KeepColors)
        setTextColor(cv, st.BaseFont.color);
    st.InAnchor = false;
    if (st.HitPending) {
        int left = st.AnchorHitRect.left();
        int top = st.AnchorHitRect.top();
        if (top != lineTop()) {
            left = satAdd(lineLeft(), st.OffsetStart);
            top = lineTop();
        }
        const auto [shownLeft, shownRight] = anchorSpan(left);
        st.AnchorHitRect = rectLTRB(shownLeft, top, shownRight, ctx.textBottom);
        st.out.AnchorRectUnderPoint = st.AnchorHitRect;
        st.out.AnchorNumberUnderPoint = st.out.AnchorCount;
        st.HitPending = false;
    }
    // The focus rectangle belongs to the drawing pass alone (a measuring pass must not widen it
    // twice); a stray </A> before any anchor has no focused anchor to frame.
    if (drawing() && st.framesAnchor(st.out.AnchorCount - 1)) {
        const int bottom = ctx.textBottom - TextLift;
        const int top = bottom - st.fontHeight(cv);
        const auto [shownLeft, shownRight] = anchorSpan(st.FocusRect.left());
        st.FocusRect = rectLTRB(shownLeft - 1, top, shownRight + 1, bottom);
        st.frameAnchor(cv, st.FocusRect);
    }
}

void LineRun::fontOpen(QStringView tag)
{
    CanvasFont f = cv.font();
    bool found = false;
    QStringView value = MarkupAttribute(tag, u"FACE", &found);
    if (found)
        f.family = value.toString().toUpper();
    if (!in.KeepColors) {
        value = MarkupAttribute(tag, u" COLOR", &found);
        if (found && !value.isEmpty())
            f.color = MarkupColorValue(value);
    }
    const qsizetype sizePos = PosNoCase(u"SIZE", tag);
    if (sizePos > 0) {
        QStringView rest = tag.mid(sizePos - 1 + 4);
        const qsizetype eq = rest.indexOf(QLatin1Char('='));
        rest = rest.mid(eq + 1); // no '=': right after SIZE
        const qsizetype quote = rest.indexOf(QLatin1Char('"'));
        rest = rest.mid(quote + 1); // no quote: right after the '='
        // A quoted value stops the conversion at its closing quote, so its sign is lost. A size
        // that is not a positive number (no digits, zero, negative) keeps the size: a 0 would give
        // an unreadable 1-point font.
        const int n = LeadingInt(rest);
        switch (n) {
        case 1: f.size = 8; break;
        case 2: f.size = 10; break;
        case 3: f.size = 12; break;
        case 4: f.size = 14; break;
        case 5: f.size = 16; break;
        default:
            if (n > 0)
                f.size = std::min(n, kMarkupMaxPointSize);
            break;
        }
    }
    cv.setFont(f);
    if (drawing() && !in.KeepColors) {
        value = MarkupAttribute(tag, u"BGCOLOR", &found);
        if (found) {
            st.FontBackSave = cv.brushColor();
            if (!value.isEmpty())
                cv.setBrushColor(MarkupColorValue(value));
        }
    }
}

void LineRun::fontClose()
{
    CanvasFont f = cv.font();
    f.family = st.BaseFont.family;
    f.size = st.BaseFont.size;
    if (drawing() && !in.KeepColors) {
        f.color = st.BaseFont.color;
        cv.setBrushColor(st.FontBackSave);
    }
    cv.setFont(f);
}

void LineRun::listItem()
{
    LineWidth = satAdd(LineWidth, 12LL * st.ListLevel);
    if (ListItemSeen)
        ctx.LineFull = true;
    else
        ListItemSeen = true;
    ctx.penX += (st.ListLevel - 1) * 12;
    if (drawing() && !st.Hidden) {
        // The bullet a symbol font shows at 0xB7 is the bullet U+2022; even levels use a circle "o".
        const QString bullet = (st.ListLevel % 2 != 0) ? QString(QChar(0x2022)) : QStringLiteral("o");
        cv.textOut(ctx.penX, lineTop(), bullet);
    }
    ctx.penX += 12;
}

void LineRun::turn(QStringView tag)
{
    const int degrees = LeadingInt(MarkupAttribute(tag, u"A"));
    st.TurnedFontSave = cv.font();
    CanvasFont f = cv.font();
    f.orientation = (degrees % 360) * 10;
    cv.setFont(f);
}

void LineRun::unturn()
{
    if (!st.TurnedFontSave)
        return;
    cv.setFont(*st.TurnedFontSave);
    st.TurnedFontSave.reset();
}

// Applies the tag at the front of text; gt is the index of its first '>' or -1.
void LineRun::handleTag(QStringView text, qsizetype gt)
{
    const qsizetype end = gt < 0 ? text.size() : gt;
    const QStringView tag = text.mid(2, std::max<qsizetype>(0, end - 2)); // from the third character
    auto charAt = [&](qsizetype i) { return i < text.size() ? text[i] : QChar(); };

    if (text[1] == QLatin1Char('/') && text.size() > 3) {
        const QChar letter = up(text[2]);
        const QChar next = charAt(3);
        switch (letter.unicode()) {
        case 'A':
            anchorClose();
            break;
        case 'B':
            if (next == kGt) {
                setStyleBit(cv, fsBold, false);
            } else {
                setTextColor(cv, st.BaseFont.color);
                st.BlinkHidden = false;
            }
            break;
        case 'E':
            if (drawing())
                st.ErrorMark = false;
            break;
        case 'F':
            fontClose();
            break;
        case 'H':
            if (drawing()) {
                setTextColor(cv, st.HighlightTextSave);
                cv.setBrushColor(st.HighlightBackSave);
            }
            break;
        case 'I':
            setStyleBit(cv, fsItalic, false);
            break;
        case 'L':
            StopLine = true;
            break;
        case 'O':
            st.Offset = 0;
            break;
        case 'P':
            StopLine = true;
            if (drawing()) {
                cv.setBrushColor(st.ParaBackSave);
                st.ParaFill = false;
            }
            break;
        case 'R':
            unturn();
            break;
        case 'S':
            if (up(next) == QLatin1Char('H')) {
                st.Shadow = false;
            } else if (up(next) == QLatin1Char('U')) {
                st.Subscript = false;
                st.Superscript = false;
            } else {
                setStyleBit(cv, fsStrikeOut, false);
            }
            break;
        case 'U':
            if (next == kGt)
                setStyleBit(cv, fsUnderline, false);
            else if (st.ListLevel > 0)
                st.ListLevel -= 1;
            else
                setStyleBit(cv, fsUnderline, false);
            break;
        case 'Z':
            st.Hidden = false;
            break;
        default:
            break;
        }
        return;
    }

    const QChar letter = up(text[1]);
    const QChar next = charAt(2);
    switch (letter.unicode()) {
    case 'A':
        anchorOpen(tag);
        break;
    case 'B':
        if (next == kGt) {
            setStyleBit(cv, fsBold, true);
        } else if (up(next) == QLatin1Char('L')) {
            if (!in.BlinkVisible) {
                setTextColor(cv, st.EntryBackColor);
                st.BlinkHidden = true;
            }
        } else if (up(next) == QLatin1Char('O')) {
            PaintBodyBackground(st, ctx, text.mid(5, std::max<qsizetype>(0, end - 5)));
        } else if (up(next) == QLatin1Char('R')) {
            StopLine = true;
            if (st.CollectPlainText)
                st.out.PlainText += QLatin1Char('\r');
        }
        break;
    case 'E':
        if (drawing())
            st.ErrorMark = true;
        break;
    case 'F':
        fontOpen(text.mid(5, std::max<qsizetype>(0, end - 5)));
        break;
    case 'H':
        if (up(next) == QLatin1Char('I')) {
            if (drawing()) {
                st.HighlightTextSave = cv.font().color;
                st.HighlightBackSave = cv.brushColor();
                cv.setBrushColor(clHighlight);
                setTextColor(cv, clHighlightText);
            }
        } else if (up(next) == QLatin1Char('R')) {
            StopLine = true;
            if (drawing()) {
                const TColor pen = cv.penColor();
                cv.setPenColor(clBlack);
                cv.moveTo(lineLeft(), ctx.textBottom + 1);
                cv.lineTo(rectRight(ctx.LineRect), ctx.textBottom + 1);
                cv.setPenColor(pen);
            }
        }
        break;
    case 'I':
        if (next == kGt) {
            setStyleBit(cv, fsItalic, true);
        } else if (up(next) == QLatin1Char('N')) {
            bool clean = false;
            const int n = LeadingInt(MarkupAttribute(tag, u"X"), &clean);
            if (clean && LineWidth < n) {
                LineWidth = clampOffset(n);
                ctx.penX = in.Bounds.left() + LineWidth;
            }
        } else if (up(next) == QLatin1Char('M')) {
            PlaceInlineImage(st, ctx, tag);
        }
        break;
    case 'L':
        listItem();
        break;
    case 'O':
        if (up(next) == QLatin1Char('F')) {
            const int n = clampOffset(LeadingInt(MarkupAttribute(tag, u"X")));
            st.Offset = n;
            ctx.penX = in.Bounds.left() + n;
            LineWidth = n;
        }
        break;
    case 'P': {
        bool found = false;
        const QString align = MarkupAttribute(tag, u"ALIGN", &found).toString().toUpper();
        if (found) {
            if (align.contains(QLatin1StringView("RIGHT")))
                Alignment = 1;
            if (align.contains(QLatin1StringView("LEFT")))
                Alignment = 0;
            if (align.contains(QLatin1StringView("CENTER")))
                Alignment = 2;
        }
        const QStringView indent = MarkupAttribute(tag, u"INDENT", &found);
        if (found)
            Indent = clampOffset(LeadingInt(indent));
        if (PosNoCase(u"BGCOLOR", tag) > 0)
            PaintParagraphBackground(st, ctx, tag);
        break;
    }
    case 'R':
        turn(tag);
        break;
    case 'S':
        if (next == kGt)
            setStyleBit(cv, fsStrikeOut, true);
        else if (up(next) == QLatin1Char('H'))
            st.Shadow = true;
        else if (startsWithNoCase(text, QLatin1StringView("<SUB>")))
            st.Subscript = true;
        else if (startsWithNoCase(text, QLatin1StringView("<SUP>")))
            st.Superscript = true;
        break;
    case 'U':
        if (next == kGt) {
            setStyleBit(cv, fsUnderline, true);
        } else {
            st.ListLevel += 1;
            StopLine = true;
        }
        break;
    case 'Z':
        st.Hidden = true;
        break;
    default:
        break;
    }
}

// The hit results a line's measuring call may write.
struct LineHitOutput {
    QString AnchorUnderPoint;
    QRect AnchorRectUnderPoint;
    int AnchorNumberUnderPoint;
    bool HitPending;
    QRect AnchorHitRect;

    static LineHitOutput save(const MarkupRenderState &st)
    {
        return {st.out.AnchorUnderPoint, st.out.AnchorRectUnderPoint, st.out.AnchorNumberUnderPoint, st.HitPending,
                st.AnchorHitRect};
    }
    void restore(MarkupRenderState &st) const
    {
        st.out.AnchorUnderPoint = AnchorUnderPoint;
        st.out.AnchorRectUnderPoint = AnchorRectUnderPoint;
        st.out.AnchorNumberUnderPoint = AnchorNumberUnderPoint;
        st.HitPending = HitPending;
        st.AnchorHitRect = AnchorHitRect;
    }
};

} // namespace

int MarkupRenderState::currentFont(Canvas &canvas)
{
    const CanvasFont f = canvas.font();
    if (m_fontIndex < 0 || m_generation != cache->generation() || f.size != m_font.size || f.style != m_font.style
        || f.orientation != m_font.orientation || f.family != m_font.family) {
        m_fontIndex = cache->fontIndex(canvas);
        m_generation = cache->generation();
        m_font = f;
    }
    return m_fontIndex;
}

int MarkupRenderState::fontHeight(Canvas &canvas)
{
    return cache->fontHeight(canvas, currentFont(canvas));
}

int MarkupRenderState::blankWidth(Canvas &canvas)
{
    return cache->blankWidth(canvas, currentFont(canvas));
}

int MarkupRenderState::textWidth(Canvas &canvas, const QString &text)
{
    if (text.isEmpty())
        return 0;
    const int index = currentFont(canvas);
    return cache->textWidth(canvas, index, text, TextOptions);
}

void RenderMarkupLine(MarkupRenderState &State, Canvas &Canvas, QStringView &Text, const QRect &LineRect,
                      bool Measure, int &LineWidth, int &LineHeight, int &SubDepth, int &SupDepth, int &TextLift,
                      int &Alignment, int &Indent, int HitX, int HitY, bool &TextHit, bool &ImageHit,
                      MarkupLineSource &LineSource)
{
    LineRun run{State, Canvas, State.in, {}, LineWidth, LineHeight, SubDepth, SupDepth, TextLift, Alignment,
                Indent, TextHit, false, false, true, QChar(), 0};
    MarkupLineContext &ctx = run.ctx;
    ctx.canvas = &Canvas;
    ctx.LineRect = LineRect;
    ctx.Measure = Measure;
    ctx.LineWidth = &LineWidth;
    ctx.LineHeight = &LineHeight;
    ctx.TextLift = &TextLift;
    ctx.ImageHit = &ImageHit;
    ctx.HitX = HitX;
    ctx.HitY = HitY;
    ctx.replay = State.Replay;
    ctx.OffsetStart = State.OffsetStart;
    ctx.Indent = &Indent;

    // A. Line start.
    LineWidth = 0;
    TextHit = false;
    ImageHit = false;
    LineSource.clear();
    if (State.Replay)
        State.OrderPiece = 0;
    else
        State.Order.clear();
    ctx.textBottom = rectBottom(LineRect) - SubDepth;
    // The pen runs in both modes: hit tests use the position a piece is drawn at, which lines after
    // <OF> start further right.
    ctx.penX = satAdd(LineRect.left(), State.OffsetStart);
    ctx.pieceRight = rectRight(LineRect);
    if (!Measure && State.ParaFill)
        PaintParagraphBand(State, ctx);

    const int lineLeft = LineRect.left();
    // The position of the next '<' is kept in the state across lines: the text of the measuring
    // calls is one buffer consumed from the front, so each character is searched once.
    // A replayed line is a separate text; its search starts afresh.
    const QChar *const textEnd = Text.data() + Text.size();
    const QChar *replayLt = nullptr;
    const QChar *&ltPtr = State.Replay ? replayLt : State.ltPtr;
    if (!State.Replay && (State.ltEnd != textEnd || State.ltFrom == nullptr || State.ltFrom > Text.data())) {
        State.ltEnd = textEnd;
        State.ltFrom = Text.data();
        State.ltPtr = nullptr;
    }

    // B. Loop.
    while (!Text.isEmpty() && !run.StopLine && !ctx.LineFull) {
        // 1. Cut the next piece: up to the first '<', or up to and including the first blank before it.
        if (ltPtr == nullptr || ltPtr < Text.data()) {
            const qsizetype p = Text.indexOf(kLt);
            ltPtr = p < 0 ? textEnd : Text.data() + p;
        }
        const qsizetype lt = ltPtr == textEnd ? -1 : ltPtr - Text.data();
        qsizetype n;
        qsizetype blank = -1;
        if (State.in.WrapWords)
            blank = (lt < 0 ? Text : Text.left(lt)).indexOf(kBlank);
        if (lt >= 0 && blank < 0)
            n = lt;
        else if (blank >= 0)
            n = blank + 1;
        else
            n = Text.size();
        const QStringView source = Text.left(n);

        if (n > 0) {
            // 2. Entities of the second group.
            // The buffer keeps its capacity from piece to piece unless a canvas kept a reference to it.
            QString &piece = State.pieceBuffer;
            piece.setUnicode(source.data(), source.size());
            if (source.contains(QLatin1Char('&'))) {
                replaceAll(piece, QLatin1StringView("&nbsp;"), kBlank);
                replaceAll(piece, QLatin1StringView("&lt;"), kLt);
                replaceAll(piece, QLatin1StringView("&gt;"), kGt);
            }

            // 3.1 Line height and sub-/superscript depth.
            const int h = State.fontHeight(Canvas);
            if (State.Subscript)
                SubDepth = std::max(SubDepth, h / 4);
            if (State.Superscript)
                SupDepth = std::max(SupDepth, h / 4);
            LineHeight = std::max(LineHeight, h);
            // 3.2 Plain text; a piece goes in once, when it is consumed (a piece that moves to the next
            // line is collected there).
            if (State.Hidden) {
                // 3.3 Hidden text takes no width and is not drawn.
                if (State.CollectPlainText)
                    State.out.PlainText += piece;
                Text = Text.mid(n);
            } else {
                int w = 0;
                if (Measure) {
                    // 3.4 Measure and hit-test.
                    w = State.textWidth(Canvas, piece);
                    run.hitTestPiece(piece, w);
                } else {
                    // 3.5 Draw.
                    run.drawPiece(piece, w);
                }
                // The drawing pass counts widths too, so that <IN> decides as it did when measured.
                LineWidth = satAdd(LineWidth, w);
                // 3.6 Fit test; a piece wider than the whole line is placed anyway, a piece glued to the
                // previous one (no blank between) stays with it.
                const int wFit = Measure ? w : 0;
                const int avail = int(std::clamp<long long>(ctx.room(), -INT_MAX, INT_MAX));
                bool fits = LineWidth < avail || wFit >= avail;
                if (!fits && !run.SoFarEmpty && run.SoFarLast != kBlank)
                    fits = true;
                if (State.Replay)
                    fits = true;
                if (!piece.isEmpty()) {
                    run.SoFarEmpty = false;
                    run.SoFarLast = piece.back();
                }
                // 3.7
                if (fits || !State.in.WrapWords) {
                    if (State.CollectPlainText)
                        State.out.PlainText += piece;
                    LineSource.append(source);
                    Text = Text.mid(n);
                    if (State.Replay)
                        State.OrderPiece += 1;
                    else if (!State.in.SizeOnly)
                        State.Order.addPiece(piece, ctx.penX, w, Canvas.font());
                    if (Measure)
                        ctx.penX = satAdd(ctx.penX, w);
                    run.TrailingBlank = (!piece.isEmpty() && piece.back() == kBlank) ? State.blankWidth(Canvas) : 0;
                } else {
                    run.StopLine = true;
                    LineWidth -= w;
                }
            }
        }

        // 4. A trailing "<" or "<x" draws nothing.
        if (!Text.isEmpty() && Text[0] == kLt && Text.size() <= 2)
            Text = {};
        // 5.
        if (run.StopLine || Text.isEmpty() || Text[0] != kLt || Text.size() < 3)
            continue;
        // 6. The tag.
        const qsizetype gt = Text.indexOf(kGt);
        run.handleTag(Text, gt);
        if (!ctx.LineFull) {
            if (gt < 0) {
                Text = {};
            } else {
                LineSource.append(Text.left(gt + 1));
                Text = Text.mid(gt + 1);
            }
        }
    }

    // C. Line end.
    LineWidth -= run.TrailingBlank;
    if (State.out.ExtentX < LineWidth)
        State.out.ExtentX = satAdd(LineWidth, 2);
    if (!Measure && State.InAnchor && State.framesAnchor(State.out.AnchorCount - 1)) {
        const int bottom = ctx.textBottom;
        const auto [shownLeft, shownRight] = run.anchorSpan(State.FocusRect.left());
        State.FocusRect = rectLTRB(shownLeft - 1, State.FocusRect.top(), shownRight + 1, bottom);
        State.frameAnchor(Canvas, State.FocusRect);
        State.FocusRect = rectLTRB(lineLeft + 1, bottom, lineLeft + 1, bottom);
    }
}

// ---- Line index

struct MarkupLineIndex::Data {
    // What the index belongs to.
    QString markup;
    const Canvas *canvas = nullptr;
    int dpiX = 0;
    int dpiY = 0;
    int left = 0;
    int right = 0;
    CanvasFont baseFont;
    int lineSpacing = 0;
    bool wrapWords = true;
    bool rightToLeft = false;
    // The markup prepared for the line loop, and the options its pieces are measured with.
    QString text;
    unsigned textOptions = 0;

    // What a line starts with.
    struct Line {
        qsizetype offset = 0; // in text
        int top = 0;          // relative to the top of Bounds
        CanvasFont measureFont;
        CanvasFont drawFont;
        std::optional<CanvasFont> drawTurnedFontSave;
        MarkupLineCarry carry;
        int alignment = 0;
        int indent = 0;
        int anchorCount = 0;
    };
    std::vector<Line> lines; // by offset and top, ascending

    bool belongsTo(const MarkupRenderInput &in, const CanvasFont &font) const
    {
        const bool sameMarkup = (markup.constData() == in.Markup.constData() && markup.size() == in.Markup.size())
            || markup == in.Markup;
        return sameMarkup && canvas == in.Canvas && dpiX == in.Canvas->pixelsPerInchX()
            && dpiY == in.Canvas->pixelsPerInchY() && left == in.Bounds.left() && right == rectRight(in.Bounds) && baseFont == font
            && lineSpacing == in.LineSpacing && wrapWords == in.WrapWords && rightToLeft == in.RightToLeft;
    }
    void reset(const MarkupRenderInput &in, const CanvasFont &font)
    {
        markup = in.Markup;
        canvas = in.Canvas;
        dpiX = in.Canvas->pixelsPerInchX();
        dpiY = in.Canvas->pixelsPerInchY();
        left = in.Bounds.left();
        right = rectRight(in.Bounds);
        baseFont = font;
        lineSpacing = in.LineSpacing;
        wrapWords = in.WrapWords;
        rightToLeft = in.RightToLeft;
        text.clear();
        textOptions = 0;
        lines.clear();
    }
    // The last line that starts at or above Top (relative), or null.
    const Line *lineAtOrAbove(long long top) const
    {
        auto it = std::upper_bound(lines.begin(), lines.end(), top,
                                   [](long long t, const Line &line) { return t < line.top; });
        return it == lines.begin() ? nullptr : &*std::prev(it);
    }
};

// Lines whose carried state holds more measured images than this are not recorded: copying the
// list for every line would cost the square of the images.
constexpr size_t kMaxIndexedImageSizes = 64;

MarkupLineIndex::MarkupLineIndex() : d(std::make_unique<Data>()) {}
MarkupLineIndex::~MarkupLineIndex() = default;
void MarkupLineIndex::clear() { *d = Data(); }
qsizetype MarkupLineIndex::lineCount() const { return qsizetype(d->lines.size()); }

namespace {

// The markup as the line loop consumes it: entities replaced, "<#" tags unwrapped, line breaks
// made tags.
QString PrepareLineText(const QString &markup)
{
    QString text = markup.contains(QLatin1Char('&')) ? ReplaceMarkupEntities(markup) : markup;
    if (ContainsAround(text, u"<#", 1))
        text = UnwrapHashTag(text);
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        text = LineBreaksToTags(text, true);
    return text;
}

} // namespace

bool RenderMarkup(const MarkupRenderInput &in, MarkupRenderOutput &out)
{
    out.PlainText.clear();
    out.FocusedAnchorHref.clear();
    out.ExtentX = 0;
    out.ExtentY = 0;
    out.AnchorCount = 0;
    out.AnchorNumberUnderPoint = -1;
    if (!in.Canvas)
        return false;
    Canvas &cv = *in.Canvas;

    // 1. Setup.
    MarkupRenderState st(in, out);
    MarkupMeasureCache localCache;
    st.cache = in.MeasureCache ? in.MeasureCache : &localCache;
    st.BaseFont = cv.font();
    CanvasFont measureFont = st.BaseFont;
    CanvasFont drawFont = st.BaseFont;
    std::optional<CanvasFont> drawTurnedFontSave; // the drawing pass's slot; the state holds the measuring one
    st.EntryBackColor = cv.brushColor();
    cv.setBrushColor(clNone);
    st.HighlightTextSave = st.BaseFont.color;
    st.HotTextSave = st.BaseFont.color;
    int alignment = 0;
    int indent = 0;
    QRect lineBox = rectLTRB(in.Bounds.left() + 1, in.Bounds.top(), rectRight(in.Bounds), rectBottom(in.Bounds));
    bool result = false;

    // An index kept by the caller: drawing calls record into it (starting it afresh when it
    // belongs to another text), every call may start at one of its lines.
    const bool drawing = !in.MeasureOnly && !in.SizeOnly;
    MarkupLineIndex::Data *index = in.LineIndex ? in.LineIndex->d.get() : nullptr;
    if (index && !index->belongsTo(in, st.BaseFont)) {
        if (drawing)
            index->reset(in, st.BaseFont);
        else
            index = nullptr;
    }

    // 2. Preparation (kept by the index).
    QString localText;
    if (index && !index->lines.empty()) {
        st.TextOptions = index->textOptions;
    } else {
        st.TextOptions = dtSingleLine | dtBottom | dtExpandTabs;
        if (ContainsAround(in.Markup, u" & ", 1))
            st.TextOptions |= dtNoPrefix;
        if (!in.WrapWords)
            st.TextOptions |= dtEndEllipsis;
        localText = PrepareLineText(in.Markup);
        if (index) {
            index->text = localText;
            index->textOptions = st.TextOptions;
        }
    }
    const QString &text = index ? index->text : localText;

    // 3. Line loop, from the first line the caller shows when the index knows where it starts.
    QStringView remaining(text);
    const MarkupLineIndex::Data::Line *start = index && in.VisibleTop > in.Bounds.top()
        ? index->lineAtOrAbove(0LL + in.VisibleTop - in.Bounds.top())
        : nullptr;
    if (start) {
        const TColor entryBack = st.EntryBackColor;
        static_cast<MarkupLineCarry &>(st) = start->carry;
        st.EntryBackColor = entryBack;
        measureFont = start->measureFont;
        drawFont = start->drawFont;
        drawTurnedFontSave = start->drawTurnedFontSave;
        alignment = start->alignment;
        indent = start->indent;
        out.AnchorCount = start->anchorCount;
        remaining = remaining.mid(start->offset);
        lineBox.moveTop(satAdd(in.Bounds.top(), start->top));
        out.ExtentY = start->top;
    }
    MarkupLineSource lineSource;
    MarkupLineSource replaySource;
    while (!remaining.isEmpty()) {
        const qsizetype offset = text.size() - remaining.size();
        if (drawing && index && (index->lines.empty() || offset > index->lines.back().offset)
            && st.MeasuredImageSizes.size() <= kMaxIndexedImageSizes)
            index->lines.push_back({offset, satAdd(lineBox.top(), -(0LL + in.Bounds.top())), measureFont, drawFont, drawTurnedFontSave,
                                    st, alignment, indent, out.AnchorCount});
        // 3.1 Measuring call.
        cv.setFont(measureFont);
        const bool inAnchor = st.InAnchor;
        const QString anchorHref = st.AnchorHref;
        const int anchorCount = out.AnchorCount;
        const int listLevel = st.ListLevel;
        const int imageCounter = st.ImageCounter;
        const bool shadow = st.Shadow;
        const bool hidden = st.Hidden;
        const bool blinkHidden = st.BlinkHidden;
        int subDepth = 0, supDepth = 0, textLift = 0;
        st.Subscript = false;
        st.Superscript = false;
        const int g = st.fontHeight(cv);
        int lineHeight = g;
        int lineWidth = 0;
        bool textHit = false, imageHit = false;
        st.CollectPlainText = true;
        st.Replay = false;
        const qsizetype before = remaining.size();
        const LineHitOutput hitBefore = LineHitOutput::save(st);
        RenderMarkupLine(st, cv, remaining, lineBox, true, lineWidth, lineHeight, subDepth, supDepth, textLift,
                         alignment, indent, in.HitX, in.HitY, textHit, imageHit, lineSource);
        st.CollectPlainText = false;
        measureFont = cv.font();
        // Without a second call, the offset a line sets moves the following lines here.
        if (in.SizeOnly)
            st.OffsetStart = st.Offset;
        // A line whose pieces are shown in another order is hit-tested by its second call alone:
        // the measuring call tested the places the pieces are not shown at.
        if (!in.SizeOnly && st.Order.arrange(st, cv, in.RightToLeft) && in.MeasureOnly)
            hitBefore.restore(st);
        if (remaining.size() == before) // cannot happen by the rules; never loop without progress
            remaining = remaining.mid(1);

        // 3.2, 3.3 Line rectangle with alignment and indent.
        lineHeight = satAdd(lineHeight, in.LineSpacing);
        int left = lineBox.left();
        if (alignment == 1) {
            if (rectRight(lineBox) - lineWidth > lineBox.left())
                left = rectRight(lineBox) - lineWidth;
        } else if (alignment == 2) {
            const int d = rectRight(lineBox) - lineBox.left() - lineWidth;
            if (d > 0)
                left = lineBox.left() + d / 2;
        }
        left += indent;
        QRect r = rectLTRB(left, lineBox.top(), rectRight(lineBox), satAdd(lineBox.top(), 0LL + lineHeight + subDepth + supDepth));

        // 3.4 Second call: draw, or measure and hit-test.
        if (!in.SizeOnly) {
            cv.setFont(drawFont);
            st.InAnchor = inAnchor;
            st.AnchorHref = anchorHref;
            out.AnchorCount = anchorCount;
            st.ListLevel = listLevel;
            st.ImageCounter = imageCounter;
            st.Shadow = shadow;
            st.Hidden = hidden;
            st.BlinkHidden = blinkHidden;
            st.Subscript = false;
            st.Superscript = false;
            st.Replay = true;
            std::swap(st.TurnedFontSave, drawTurnedFontSave);
            QStringView lineText = lineSource.view();
            RenderMarkupLine(st, cv, lineText, r, in.MeasureOnly, lineWidth, lineHeight, subDepth, supDepth,
                             textLift, alignment, indent, in.HitX, in.HitY, textHit, imageHit, replaySource);
            st.Replay = false;
            std::swap(st.TurnedFontSave, drawTurnedFontSave);
            const int fh = st.fontHeight(cv);
            if (textHit && rectBottom(r) - textLift - fh < in.HitY && in.HitY < rectBottom(r) - textLift)
                result = true;
            if (imageHit)
                result = true;
            st.OffsetStart = st.Offset;
            drawFont = cv.font();
        }

        // 3.5 Next line.
        const int t = satAdd(satAdd(lineHeight, subDepth), supDepth);
        lineBox = rectLTRB(lineBox.left(), satAdd(lineBox.top(), t), rectRight(lineBox), rectBottom(lineBox));
        out.ExtentY = satAdd(out.ExtentY, t);
        // 3.6
        if (!in.SizeOnly && g + lineBox.top() > rectBottom(lineBox))
            break;
        if (in.VisibleBottom != std::numeric_limits<int>::max() && lineBox.top() >= in.VisibleBottom)
            break;
    }

    // 4. Finish.
    cv.setFont(st.BaseFont);
    if (out.ExtentY == 0)
        out.ExtentY = st.fontHeight(cv);
    cv.setBrushColor(st.EntryBackColor);
    return result;
}

} // namespace Qor
