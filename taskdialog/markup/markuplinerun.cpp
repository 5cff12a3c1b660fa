// The markup line engine, RenderMarkupLine: cuts the pieces of one line, measures, draws and
// hit-tests them, and hands its tags to the tag rules (markuptags.cpp).
//
// The markup is consumed by position: Text is a view into one prepared string, pieces and tags
// are views into it, and a line's consumed source is a view too unless hidden text was cut out of
// it. Only pieces that contain entities are copied. The steps of a piece run for every piece of
// every line: they are inlined into the loop (Q_ALWAYS_INLINE), so that naming them costs no call.

#include "taskdialog/markup/markuplinerun.h"

#include <cmath>

namespace Qor {

namespace {

// Replaces every occurrence of an exact entity in the piece.
void replaceAll(QString &s, QLatin1StringView entity, QChar by)
{
    if (s.contains(entity))
        s.replace(entity, QString(by));
}

} // namespace

void RenderMarkupLine(MarkupRenderState &State, MarkupLineState &Line, QStringView &Text, MarkupLineSource &Source)
{
    MarkupLineRun run(State, Line);
    run.start(Text, Source);
    run.layOut(Text, Source);
    run.finish();
}

// ---- The line, element by element

inline void MarkupLineRun::start(QStringView text, MarkupLineSource &source)
{
    line.Width = 0;
    line.TextHit = false;
    line.ImageHit = false;
    line.LineFull = false;
    source.clear();
    if (st.Replay)
        st.OrderPiece = 0;
    else
        st.Order.clear();
    line.textBottom = rectBottom(line.Rect) - line.SubDepth;
    // The pen runs in both modes: hit tests use the position a piece is drawn at, which lines after
    // <OF> start further right.
    line.penX = MarkupSatAdd(line.Rect.left(), st.OffsetStart);
    if (drawing() && st.ParaFill)
        PaintParagraphBand(st, line);
    startLtSearch(text);
}

// The position of the next '<' is kept in the state across lines: the text of the measuring calls
// is one buffer consumed from the front, so each character is searched once. A replayed line is a
// separate text; its search starts afresh.
inline void MarkupLineRun::startLtSearch(QStringView text)
{
    TextEnd = text.data() + text.size();
    NextLt = st.Replay ? &ReplayLt : &st.ltPtr;
    if (!st.Replay && (st.ltEnd != TextEnd || st.ltFrom == nullptr || st.ltFrom > text.data())) {
        st.ltEnd = TextEnd;
        st.ltFrom = text.data();
        st.ltPtr = nullptr;
    }
}

Q_ALWAYS_INLINE void MarkupLineRun::layOut(QStringView &text, MarkupLineSource &source)
{
    while (!text.isEmpty() && !StopLine && !line.LineFull) {
        const qsizetype n = pieceLength(text);
        if (n > 0)
            layOutPiece(text, n, source);
        layOutTag(text, source);
    }
}

// Length of the next piece: up to the first '<', or up to and including the first blank before it.
Q_ALWAYS_INLINE qsizetype MarkupLineRun::pieceLength(QStringView text)
{
    const QChar *&ltPtr = *NextLt;
    if (ltPtr == nullptr || ltPtr < text.data()) {
        const qsizetype p = text.indexOf(kMarkupLt);
        ltPtr = p < 0 ? TextEnd : text.data() + p;
    }
    const qsizetype lt = ltPtr == TextEnd ? -1 : ltPtr - text.data();
    qsizetype blank = -1;
    if (in.WrapWords && !st.TagsOnly)
        blank = (lt < 0 ? text : text.left(lt)).indexOf(kMarkupBlank);
    if (lt >= 0 && blank < 0)
        return lt;
    if (blank >= 0)
        return blank + 1;
    return text.size();
}

// The piece with the entities of the second group replaced. The buffer keeps its capacity from
// piece to piece unless a canvas kept a reference to it.
Q_ALWAYS_INLINE const QString &MarkupLineRun::pieceText(QStringView source)
{
    QString &piece = st.pieceBuffer;
    piece.setUnicode(source.data(), source.size());
    if (source.contains(QLatin1Char('&'))) {
        replaceAll(piece, QLatin1StringView("&nbsp;"), kMarkupBlank);
        replaceAll(piece, QLatin1StringView("&lt;"), kMarkupLt);
        replaceAll(piece, QLatin1StringView("&gt;"), kMarkupGt);
    }
    return piece;
}

// The line is as high as its highest piece, and leaves room for sub- and superscripts.
Q_ALWAYS_INLINE void MarkupLineRun::growLine()
{
    const int h = st.fontHeight(cv);
    if (st.Subscript)
        line.SubDepth = std::max(line.SubDepth, h / 4);
    if (st.Superscript)
        line.SupDepth = std::max(line.SupDepth, h / 4);
    line.Height = std::max(line.Height, h);
}

Q_ALWAYS_INLINE void MarkupLineRun::layOutPiece(QStringView &text, qsizetype n, MarkupLineSource &source)
{
    if (st.TagsOnly) {
        text = text.mid(n);
        return;
    }
    const QStringView pieceSource = text.left(n);
    const QString &piece = pieceText(pieceSource);
    growLine();
    // Plain text: a piece goes in once, when it is consumed (a piece that moves to the next line is
    // collected there). Hidden text takes no width and is not drawn.
    if (st.Hidden) {
        if (st.CollectPlainText)
            st.out.PlainText += piece;
        text = text.mid(n);
        return;
    }
    int w = 0;
    if (line.Measure) {
        w = st.textWidth(cv, piece);
        if (st.InAnchor)
            hitTestPiece(piece, w);
    } else {
        drawPiece(piece, w);
    }
    // The drawing pass counts widths too, so that <IN> decides as it did when measured.
    line.Width = MarkupSatAdd(line.Width, w);
    const bool fits = pieceFits(w);
    if (!piece.isEmpty()) {
        SoFarEmpty = false;
        SoFarLast = piece.back();
    }
    if (fits || !in.WrapWords) {
        if (st.CollectPlainText)
            st.out.PlainText += piece;
        source.append(pieceSource);
        text = text.mid(n);
        placePiece(piece, w);
    } else {
        StopLine = true;
        line.Width -= w;
    }
}

// A piece wider than the whole line is placed anyway, a piece glued to the previous one (no blank
// between) stays with it; the second call of a line places all its source holds.
Q_ALWAYS_INLINE bool MarkupLineRun::pieceFits(int w) const
{
    const int wFit = line.Measure ? w : 0;
    const int avail = int(std::clamp<long long>(line.room(st), -INT_MAX, INT_MAX));
    bool fits = line.Width < avail || wFit >= avail;
    if (!fits && !SoFarEmpty && SoFarLast != kMarkupBlank)
        fits = true;
    if (st.Replay)
        fits = true;
    return fits;
}

// Records a placed piece for the line's display order and moves the pen past it (drawPiece moved
// it when drawing).
Q_ALWAYS_INLINE void MarkupLineRun::placePiece(const QString &piece, int w)
{
    if (st.Replay)
        st.OrderPiece += 1;
    else if (!in.SizeOnly)
        st.Order.addPiece(piece, line.penX, w, cv.font());
    if (line.Measure)
        line.penX = MarkupSatAdd(line.penX, w);
    TrailingBlank = (!piece.isEmpty() && piece.back() == kMarkupBlank) ? st.blankWidth(cv) : 0;
}

Q_ALWAYS_INLINE void MarkupLineRun::layOutTag(QStringView &text, MarkupLineSource &source)
{
    // A trailing "<" or "<x" draws nothing.
    if (!text.isEmpty() && text[0] == kMarkupLt && text.size() <= 2)
        text = {};
    if (StopLine || text.isEmpty() || text[0] != kMarkupLt || text.size() < 3)
        return;
    const qsizetype gt = text.indexOf(kMarkupGt);
    handleTag(text, gt);
    if (line.LineFull)
        return;
    if (gt < 0) {
        text = {};
    } else {
        source.append(text.left(gt + 1));
        text = text.mid(gt + 1);
    }
}

// The extent counts what the line's width leaves out: the offset the line started at (until an
// offset of its own counts from the left again), the furthest it got before an offset moved it
// back, and the paragraph's indent.
inline void MarkupLineRun::finish()
{
    line.Width -= TrailingBlank;
    if (!st.Replay) {
        const int reach = std::max(WidthReach, widthFromTheLeft());
        line.Reach = reach;
        if (reach > 0 && st.out.ExtentX < MarkupSatAdd(reach, st.Indent))
            st.out.ExtentX = MarkupSatAdd(MarkupSatAdd(reach, st.Indent), 2);
    }
    if (drawing() && st.InAnchor && st.framesAnchor(st.AnchorCount - 1))
        frameAnchorToLineEnd();
}

// An anchor that goes on to the next line is framed to this line's end; its next frame starts at
// the next line's left.
inline void MarkupLineRun::frameAnchorToLineEnd()
{
    const int bottom = line.textBottom;
    const auto [shownLeft, shownRight] = anchorSpan(st.FocusRect.left());
    st.FocusRect = rectLTRB(shownLeft - 1, st.FocusRect.top(), shownRight + 1, bottom);
    st.frameAnchor(cv, st.FocusRect);
    st.FocusRect = rectLTRB(lineLeft() + 1, bottom, lineLeft() + 1, bottom);
}

// ---- Pieces

inline void MarkupLineRun::drawZigzag(int left, int right)
{
    // The text is clipped at the line's right edge; the mark stops there too.
    right = std::min(right, std::max(line.Rect.left(), rectRight(line.Rect)));
    const int x0 = left - left % 2;
    const int y = line.textBottom;
    st.noteInk(y + 2LL);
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
inline MarkupLineOrder::Parts MarkupLineRun::pieceParts(const QString &piece) const
{
    return st.Replay ? st.Order.parts(st.OrderPiece, piece) : std::nullopt;
}

// A run reads in its own direction; the canvas reads in the paragraph's unless told otherwise.
inline unsigned MarkupLineRun::readingOptions(const MarkupLineOrder::Part &part) const
{
    if (part.rightToLeft == in.RightToLeft)
        return in.RightToLeft ? dtRtlReading : 0u;
    return part.rightToLeft ? dtRtlReading : dtLtrReading;
}

inline void MarkupLineRun::noteShown(int left, int right)
{
    if (!st.InAnchor)
        return;
    AnchorShownLeft = std::min(AnchorShownLeft, left);
    AnchorShownRight = std::max(AnchorShownRight, right);
}

// Left and right of the open anchor on this line: from logicalLeft to the pen, or, on a line whose
// pieces were moved into display order, around the places they were shown at.
std::pair<int, int> MarkupLineRun::anchorSpan(int logicalLeft) const
{
    if (st.Order.active() && AnchorShownLeft < AnchorShownRight)
        return {AnchorShownLeft, AnchorShownRight};
    return {logicalLeft, line.penX};
}

// A piece is clipped to the bounds, not to its cell: what leaves the bounds is cut (a word wider
// than the line at the right edge), the marks above and below its letters are not.
inline void MarkupLineRun::drawPieceText(const QString &text, int left, int right, int bottom, unsigned options)
{
    QRect rect = rectLTRB(left, lineTop(), right, bottom);
    noteTextInk(text, rect);
    // The shadow of hidden blinking text would show the text.
    if (st.Shadow && !st.BlinkHidden) {
        const TColor color = cv.font().color;
        setTextColor(in.DropShadowColor);
        QRect shadow = rect.translated(in.ShadowDistance, in.ShadowDistance);
        cv.drawTextClipped(text, shadow, options, in.Bounds);
        setTextColor(color);
    }
    cv.drawTextClipped(text, rect, options, in.Bounds);
}

// How far down a piece drawn in rect reaches: below its cell by its marks and its shadow; turned,
// as far as its turned cell reaches.
inline void MarkupLineRun::noteTextInk(const QString &text, const QRect &rect)
{
    long long bottom = rectBottom(rect);
    if (const int orientation = cv.font().orientation; orientation != 0) {
        // The cell is turned counter-clockwise about its top-left corner.
        const double angle = orientation / 10.0 * M_PI / 180.0;
        const double w = std::max(st.textWidth(cv, text), rect.width());
        const double h = rect.height();
        const double down = std::max({0.0, -w * std::sin(angle), h * std::cos(angle), h * std::cos(angle) - w * std::sin(angle)});
        bottom = rect.top() + (long long)std::ceil(down);
    }
    if (st.Shadow)
        bottom += std::max(0, in.ShadowDistance);
    st.noteInk(bottom + st.inkBelowCell(cv));
}

// Where the current piece stands: on the text bottom, moved for sub- and superscripts and lifted
// beside an image.
inline int MarkupLineRun::pieceBottom() const
{
    int bottom = line.textBottom;
    if (st.Superscript)
        bottom -= line.SupDepth;
    if (st.Subscript)
        bottom += line.SubDepth;
    return bottom - line.TextLift;
}

inline void MarkupLineRun::drawPiece(const QString &piece, int &w)
{
    const int bottom = pieceBottom();
    // Turned text leaves the piece rectangle by design; it is not clipped to it.
    const unsigned options = cv.font().orientation != 0 ? (st.TextOptions | dtNoClip) : st.TextOptions;
    const int lineRight = rectRight(line.Rect);
    const MarkupLineOrder::Parts parts = pieceParts(piece);
    if (!parts)
        drawPieceText(piece, line.penX, lineRight, bottom, options);
    else
        for (const MarkupLineOrder::Part &part : *parts)
            drawPieceText(piece.mid(part.start, part.length), line.penX + part.shift, lineRight + part.shift, bottom,
                          options | readingOptions(part));
    w = st.textWidth(cv, piece);
    if (st.InAnchor) {
        AnchorTop = std::min(AnchorTop, bottom - st.fontHeight(cv));
        AnchorBottom = std::max(AnchorBottom, bottom);
    }
    if (st.InAnchor && st.AnchorCount - 1 == in.FocusedAnchor)
        st.out.FocusedAnchorHref = st.AnchorHref;
    if (st.InAnchor && in.Links && !in.Links->empty())
        in.Links->back().Text += piece;
    markDrawnPiece(parts, w);
    line.penX += w;
}

// Notes where the anchor's piece was shown and underlines it with the error mark.
inline void MarkupLineRun::markDrawnPiece(const MarkupLineOrder::Parts &parts, int w)
{
    if (!parts) {
        noteShown(line.penX, line.penX + w);
        if (st.ErrorMark)
            drawZigzag(line.penX, line.penX + w);
        return;
    }
    for (const MarkupLineOrder::Part &part : *parts) {
        const int left = line.penX + part.shift;
        noteShown(left, left + part.width);
        if (st.ErrorMark)
            drawZigzag(left, left + part.width);
    }
}

// An anchor's piece is hit where it is shown, on every pixel of its cell: from its pen position
// to the next piece's, and the height of its own font above where it stands (only an anchor's
// pieces are hit-tested).
inline void MarkupLineRun::hitTestPiece(const QString &piece, int w)
{
    Cover over = Cover::None;
    if (const MarkupLineOrder::Parts parts = pieceParts(piece)) {
        for (const MarkupLineOrder::Part &part : *parts) {
            const int left = line.penX + part.shift;
            noteShown(left, left + part.width);
            over = std::max(over, coversPoint(QStringView(piece).mid(part.start, part.length), left, part.width));
        }
    } else {
        noteShown(line.penX, line.penX + w);
        over = coversPoint(piece, line.penX, w);
    }
    // Where one piece's marks reach over the cell of another, the point is the cell's.
    if (over == Cover::None || (over == Cover::Ink && CellHit))
        return;
    CellHit = CellHit || over == Cover::Cell;
    line.TextHit = true;
    st.out.AnchorUnderPoint = st.AnchorHref;
    st.HitPending = true;
}

// Whether text drawn at left, width wide, covers the point: its cell, or the ink of its letters
// where they reach out of it. Each row belongs to one line: what reaches into another line's rows
// is that line's.
inline MarkupLineRun::Cover MarkupLineRun::coversPoint(QStringView text, int left, int width)
{
    const long long x = in.HitX, y = in.HitY;
    // What leaves the bounds is not drawn (a word wider than the line): it is not hit either.
    if (y < lineTop() || y >= rectBottom(line.Rect) || !in.Bounds.contains(in.HitX, in.HitY))
        return Cover::None;
    const int bottom = pieceBottom();
    const int height = st.fontHeight(cv);
    const long long top = 0LL + bottom - height;
    if (left <= x && x < 0LL + left + width && top <= y && y < bottom)
        return Cover::Cell;
    // Overhangs and marks stay within about half the font's height of the cell.
    const int near = height / 2 + 2;
    if (x < 0LL + left - near || x >= 0LL + left + width + near || y < top - near || y >= 0LL + bottom + near)
        return Cover::None;
    const QRect ink = cv.textInkBox(text.toString());
    const bool inInk = left + ink.left() <= x && x < 0LL + left + rectRight(ink) && top + ink.top() <= y
                       && y < top + rectBottom(ink);
    return inInk ? Cover::Ink : Cover::None;
}

} // namespace Qor
