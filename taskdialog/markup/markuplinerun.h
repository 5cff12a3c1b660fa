#pragma once

// One call of the line engine, RenderMarkupLine: the pieces of the line are cut, measured, drawn
// and hit-tested in markuplinerun.cpp, its tags are applied in markuptags.cpp. Internal to the
// markup engine.

#include "taskdialog/markup/markup.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Qor {

inline constexpr QChar kMarkupLt = QLatin1Char('<');
inline constexpr QChar kMarkupGt = QLatin1Char('>');
inline constexpr QChar kMarkupBlank = QLatin1Char(' ');

// Widths and heights add up over a whole text; they saturate instead of overflowing.
inline int MarkupSatAdd(int a, long long b) { return int(std::clamp<long long>(a + b, -INT_MAX, INT_MAX)); }

// The tag at the front of a line's text.
struct MarkupTag {
    QStringView text; // from its '<' to the end of the line's text
    qsizetype end;    // index of its first '>' in text; text.size() when it has none
    bool closing;     // "</": its name starts at the third character

    // The tag from its index-th character up to its '>': from(2) is what follows "<" and the first
    // letter of the name, the text the attributes are looked up in.
    QStringView from(qsizetype index) const { return text.mid(index, std::max<qsizetype>(0, end - index)); }
    QStringView attributes() const { return from(2); }
};

// Everything one RenderMarkupLine call works with: the call's state, the line, and what only this
// call of the line keeps.
struct MarkupLineRun {
    // How a piece or a bullet covers the hit point: not, by its cell, or only by its ink reaching
    // out of it (ordered).
    enum class Cover { None, Ink, Cell };

    MarkupLineRun(MarkupRenderState &state, MarkupLineState &lineState)
        : st(state), cv(*state.in.Canvas), in(state.in), line(lineState)
    {}

    MarkupRenderState &st;
    Canvas &cv;
    const MarkupRenderInput &in;
    MarkupLineState &line;
    bool StopLine = false;
    bool ListItemSeen = false;
    bool SoFarEmpty = true; // nothing of the line laid out yet
    QChar SoFarLast;        // last character laid out on the line
    int TrailingBlank = 0;
    bool CellHit = false;    // a piece's cell on this line covers the hit point
    bool OffsetSeen = false; // an <OF> on this line: its width counts from the left of the bounds
    int WidthReach = 0;      // the widest the line got before an offset moved it back
    // Where the open anchor's pieces were drawn on this line (display places).
    int AnchorShownLeft = INT_MAX;
    int AnchorShownRight = INT_MIN;
    // The rows the open anchor's pieces were drawn in on this line, for its focus frame.
    int AnchorTop = INT_MAX;
    int AnchorBottom = INT_MIN;
    // The search for the next '<': its end, and the slot of the last found (the state's for the
    // measuring calls, ReplayLt for a replayed line).
    const QChar *TextEnd = nullptr;
    const QChar **NextLt = nullptr;
    const QChar *ReplayLt = nullptr;

    int lineLeft() const { return line.Rect.left(); }
    int widthFromTheLeft() const { return MarkupSatAdd(line.Width, OffsetSeen ? 0 : st.OffsetStart); }
    int lineTop() const { return line.Rect.top(); }
    bool drawing() const { return !line.Measure; }

    void setTextColor(TColor color)
    {
        CanvasFont f = cv.font();
        if (f.color == color)
            return;
        f.color = color;
        cv.setFont(f);
    }
    void setStyleBit(int bit, bool on)
    {
        CanvasFont f = cv.font();
        const int style = on ? (f.style | bit) : (f.style & ~bit);
        if (style == f.style)
            return;
        f.style = style;
        cv.setFont(f);
    }

    // The line, element by element (markuplinerun.cpp).
    void start(QStringView text, MarkupLineSource &source);
    void startLtSearch(QStringView text);
    void layOut(QStringView &text, MarkupLineSource &source);
    qsizetype pieceLength(QStringView text);
    const QString &pieceText(QStringView source);
    void growLine();
    void layOutPiece(QStringView &text, qsizetype n, MarkupLineSource &source);
    bool pieceFits(int w) const;
    void placePiece(const QString &piece, int w);
    void layOutTag(QStringView &text, MarkupLineSource &source);
    void finish();

    // Pieces.
    int pieceBottom() const;
    void drawPiece(const QString &piece, int &w);
    void markDrawnPiece(const MarkupLineOrder::Parts &parts, int w);
    void drawPieceText(const QString &text, int left, int right, int bottom, unsigned options);
    void noteTextInk(const QString &text, const QRect &rect);
    void hitTestPiece(const QString &piece, int w);
    Cover coversPoint(QStringView text, int left, int width);
    MarkupLineOrder::Parts pieceParts(const QString &piece) const;
    unsigned readingOptions(const MarkupLineOrder::Part &part) const;
    void noteShown(int left, int right);
    std::pair<int, int> anchorSpan(int logicalLeft) const;
    void drawZigzag(int left, int right);
    void frameAnchorToLineEnd();

    // Tags (markuptags.cpp): the dispatcher looks the tag up in the table of rules, whose entries
    // apply it.
    void handleTag(QStringView text, qsizetype gt);
    // Text style.
    void bold(const MarkupTag &tag);
    void italic(const MarkupTag &tag);
    void underline(const MarkupTag &tag);
    void strikeOut(const MarkupTag &tag);
    void shadow(const MarkupTag &tag);
    void subscript(const MarkupTag &tag);
    void superscript(const MarkupTag &tag);
    void scriptsEnd(const MarkupTag &tag);
    void blink(const MarkupTag &tag);
    void blinkEnd(const MarkupTag &tag);
    TColor surroundingTextColor() const;
    void errorMark(const MarkupTag &tag);
    void highlight(const MarkupTag &tag);
    void highlightEnd(const MarkupTag &tag);
    void hidden(const MarkupTag &tag);
    void turn(const MarkupTag &tag);
    void turnEnd(const MarkupTag &tag);
    // Font.
    void font(const MarkupTag &tag);
    void fontEnd(const MarkupTag &tag);
    // Links.
    void anchor(const MarkupTag &tag);
    void anchorEnd(const MarkupTag &tag);
    void keepAnchorHit();
    // Paragraphs, lists, indent and offset.
    void paragraph(const MarkupTag &tag);
    void paragraphEnd(const MarkupTag &tag);
    void list(const MarkupTag &tag);
    void listEnd(const MarkupTag &tag);
    void listItem(const MarkupTag &tag);
    Cover coversBullet(const QString &bullet);
    int fromBoundsLeft(int n) const;
    void advanceTo(const MarkupTag &tag);
    void offset(const MarkupTag &tag);
    void offsetEnd(const MarkupTag &tag);
    // Images and backgrounds.
    void image(const MarkupTag &tag);
    void body(const MarkupTag &tag);
    // Line breaks.
    void lineBreak(const MarkupTag &tag);
    void horizontalRule(const MarkupTag &tag);
    void lineEnd(const MarkupTag &tag);
};

} // namespace Qor
