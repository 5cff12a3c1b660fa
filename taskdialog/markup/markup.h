#pragma once

// The markup renderer: measures, draws and hit-tests the small HTML-like markup of dialog texts
// on a Canvas. RenderMarkup is the one entry; the rest is exposed for the dialog and for tests.

#include "taskdialog/markup/markupimages.h"
#include "taskdialog/platform/canvas.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Qor {

// ---- Lexical helpers ---------------------------------------------------------------------------

// Colour of a lower-case colour name ("clred", "clbtnface", ...); unknown names give black.
TColor ColorFromName(QStringView name);
// "#RRGGBB" (digits upper-cased by the caller); missing pairs count as 0.
TColor ColorFromHex(QStringView text);
// Value of the first two characters as hexadecimal digits, without validation; shorter text gives 0.
int HexPairValue(QStringView pair);
// 1-based position of sub in text, compared upper-cased; 0 when absent.
qsizetype PosNoCase(QStringView sub, QStringView text);
// Integer spelled by the start of text: blanks skipped, optional sign, decimal digits or hexadecimal
// after '$', 'x', 'X', "0x", "0X". Stops at the first character that does not fit and returns the
// digits so far without the sign; the sign applies only when the whole text converts. *clean is set
// to whether the whole (non-empty) text converted. Magnitudes saturate at INT_MAX.
int LeadingInt(QStringView text, bool *clean = nullptr);
// Attribute-value rule: finds name (upper case) in tag, compared upper-cased; the value is the text
// between the next two double quotes after it (empty when not quoted). found tells whether the name
// occurs at all. The returned view points into tag, case preserved.
QStringView MarkupAttribute(QStringView tag, QStringView name, bool *found = nullptr);
// Colour value of an attribute value: "#..." via ColorFromHex, otherwise ColorFromName of the lower-cased text.
TColor MarkupColorValue(QStringView value);

// Replaces the first occurrence of find in text, compared upper-cased. Returns whether one was found.
bool ReplaceFirstNoCase(QStringView find, QStringView replacement, QString &text);
// Whether Text holds Needle, looked for through Needle's character at Key, one that is rare in
// texts: over a long text a character search runs many times faster than a substring search.
bool ContainsAround(QStringView Text, QStringView Needle, qsizetype Key);
// Text before the first "<#", then the rest from '#' on with its first '>' removed.
QString UnwrapHashTag(QStringView text);
// Drops line feeds and carriage returns; with crAsBreak each carriage return becomes "<BR>".
QString LineBreaksToTags(QStringView text, bool crAsBreak);
// Replaces the entities of the first group (&amp; &quot; &sect; &permil; &reg; &copy; &para; &trade;
// &euro;, any case) until none remains; the result equals repeated sweeps of ReplaceFirstNoCase.
QString ReplaceMarkupEntities(QStringView text);

// ---- Measuring cache ---------------------------------------------------------------------------

// Text widths and font heights as a canvas reported them, per font. RenderMarkup measures every
// piece of every line on each layout, paint and pointer move; with a cache kept by the caller the
// same texts are measured by the canvas once. A cache belongs to one kind of canvas on one device:
// it clears itself when it meets a canvas of another type or resolution. Clear it when the fonts
// themselves change (installed fonts, font substitution). Entries are bounded.
class MarkupMeasureCache {
public:
    MarkupMeasureCache();
    ~MarkupMeasureCache();
    MarkupMeasureCache(const MarkupMeasureCache &) = delete;
    MarkupMeasureCache &operator=(const MarkupMeasureCache &) = delete;
    void clear();

    // Index of the entry for the canvas's current font (created on first use).
    int fontIndex(Canvas &canvas);
    int fontHeight(Canvas &canvas, int index);
    int blankWidth(Canvas &canvas, int index);
    // Width of a piece measured single-line with the given dt... options (prefix and tab handling).
    int textWidth(Canvas &canvas, int index, const QString &text, unsigned options);
    // Bumped whenever entries are dropped; font indexes from an older generation are invalid.
    quint64 generation() const { return m_generation; }

private:
    struct FontEntry;
    struct FontLookup;
    void bindCanvas(Canvas &canvas);
    std::vector<FontEntry *> m_fonts;
    std::unique_ptr<FontLookup> m_lookup; // font -> index into m_fonts
    const void *m_canvasType = nullptr;
    int m_dpiX = 0;
    int m_dpiY = 0;
    qsizetype m_widthCount = 0;
    qsizetype m_charCount = 0;
    quint64 m_generation = 0;
};

// ---- Line index --------------------------------------------------------------------------------

struct MarkupRenderInput;
struct MarkupRenderOutput;
class MarkupRenderCall;

// Where the lines of one laid-out text start and what each line starts with, kept by a caller
// between calls: drawing and hit-testing a few lines of a long text then cost those lines only.
// Drawing calls (neither MeasureOnly nor SizeOnly) record the lines they lay out; every call with
// the index may start at a recorded line. Hit tests (MeasureOnly without SizeOnly) record into an
// index that no drawing call recorded, for a text that is hit-tested but not drawn as markup; a
// drawing call starts such an index afresh. An index belongs to one markup laid out on one canvas
// in one column (left and right of Bounds), base font, line spacing, direction and colour pass
// (KeepColors, BlinkVisible); a call for anything else starts it afresh, except that a hit test
// leaves an index recorded by drawing as it is. Lines are recorded relative to Bounds.top(), so
// the text may move up and down.
//
// A sizing call (SizeOnly) with an index that it belongs to, or that holds no drawn lines, marks
// where every few lines start up to the first image, with what measuring them starts from. A
// drawing call whose view lies below the lines drawn so far then starts at the marked line above
// its view: it applies the tags of the lines in between for the state they carry (colours, fonts,
// links, backgrounds), without measuring or drawing their words.
class MarkupLineIndex {
public:
    MarkupLineIndex();
    ~MarkupLineIndex();
    MarkupLineIndex(const MarkupLineIndex &) = delete;
    MarkupLineIndex &operator=(const MarkupLineIndex &) = delete;
    void clear();
    // Lines recorded so far.
    qsizetype lineCount() const;

private:
    friend class MarkupRenderCall;
    struct Data;
    std::unique_ptr<Data> d;
};

// ---- RenderMarkup ------------------------------------------------------------------------------

// One link of a text as a drawing pass lays it out (see MarkupRenderInput::Links).
struct MarkupLink {
    QString Href;
    QString Text;       // the words of the link as drawn
    QList<QRect> Rects; // one rectangle per line the link covers, as its focus frame is drawn
};

// Inputs of RenderMarkup (arguments 1-21 and 30-32). The defaults are those the dialog form uses.
struct MarkupRenderInput {
    Qor::Canvas *Canvas = nullptr;
    QString Markup;
    QRect Bounds; // exclusive right and bottom (rectLTRB)
    MarkupIconList *IconList = nullptr;
    int HitX = 0;
    int HitY = 0;
    int FocusedAnchor = -1; // 0-based; -1 none
    int HotAnchor = -1;     // 1-based; -1 none
    int ShadowDistance = 1;
    bool MeasureOnly = false; // second call of each line measures and hit-tests
    bool SizeOnly = false;    // only the measuring call of each line runs
    bool ScaleImages = false;
    bool KeepColors = false;
    bool BlinkVisible = true;
    bool HotUnderlineOnly = false;
    bool WrapWords = true;
    double ImageScale = 1.0;
    TColor AnchorColor = clBlue;
    TColor HotAnchorBackColor = clNone;
    TColor HotAnchorTextColor = clNone;
    TColor DropShadowColor = clGray;
    MarkupPictureCache *PictureCache = nullptr;
    MarkupPictureSource *PictureSource = nullptr;
    int LineSpacing = 0;
    // Not one of the renderer's arguments: an optional measuring cache kept by the caller between
    // calls (without one, measurements are shared only within the call).
    MarkupMeasureCache *MeasureCache = nullptr;
    // Not one of the renderer's arguments: the shell-icon provider for "SSYS:" and "LSYS:" sources;
    // none takes DefaultMarkupShellIcons().
    MarkupShellIcons *ShellIcons = nullptr;
    // Not one of the renderer's arguments: the paragraph direction. Lines are still laid out from
    // the left (a right-to-left caller draws through a mirroring canvas); runs against this
    // direction are shown in their own reading order.
    bool RightToLeft = false;
    // Not one of the renderer's arguments: the rows a caller shows of a text taller than its view.
    // The call ends at the first line that starts at or below VisibleBottom; with a LineIndex it
    // starts at the last indexed line that starts at or above VisibleTop (earlier lines are not
    // laid out again). Such a call's ExtentY and PlainText cover only the lines it laid out.
    int VisibleTop = std::numeric_limits<int>::min();
    int VisibleBottom = std::numeric_limits<int>::max();
    MarkupLineIndex *LineIndex = nullptr;
    // Not one of the renderer's arguments: when set, a drawing pass records every link (reference,
    // words, the frame it gets when focused) here instead of drawing any focus frame, so that all
    // links of a text cost one pass.
    std::vector<MarkupLink> *Links = nullptr;
};

// Results of RenderMarkup (arguments 22-29). AnchorUnderPoint is written only by a hit: set it
// before the call to the value that should stand when nothing is hit.
struct MarkupRenderOutput {
    QString AnchorUnderPoint;
    QString PlainText;
    QString FocusedAnchorHref;
    int ExtentX = 0;
    int ExtentY = 0;
    int AnchorCount = 0;
    int AnchorNumberUnderPoint = -1;
    QRect AnchorRectUnderPoint;
};

// Lays out input.Markup in input.Bounds on input.Canvas: measures, draws or hit-tests depending on
// MeasureOnly and SizeOnly. Returns MarkupHitResult: true when an anchor lies under (HitX, HitY).
bool RenderMarkup(const MarkupRenderInput &input, MarkupRenderOutput &output);

// The same with the 32 arguments one by one.
inline bool RenderMarkup(Canvas &Canvas, const QString &Markup, const QRect &Bounds, MarkupIconList *IconList, int HitX,
                         int HitY, int FocusedAnchor, int HotAnchor, int ShadowDistance, bool MeasureOnly,
                         bool SizeOnly, bool ScaleImages, bool KeepColors, bool BlinkVisible, bool HotUnderlineOnly,
                         bool WrapWords, double ImageScale, TColor AnchorColor, TColor HotAnchorBackColor,
                         TColor HotAnchorTextColor, TColor DropShadowColor, QString &AnchorUnderPoint,
                         QString &PlainText, QString &FocusedAnchorHref, int &ExtentX, int &ExtentY, int &AnchorCount,
                         int &AnchorNumberUnderPoint, QRect &AnchorRectUnderPoint, MarkupPictureCache *PictureCache,
                         MarkupPictureSource *PictureSource, int LineSpacing)
{
    MarkupRenderInput in;
    in.Canvas = &Canvas;
    in.Markup = Markup;
    in.Bounds = Bounds;
    in.IconList = IconList;
    in.HitX = HitX;
    in.HitY = HitY;
    in.FocusedAnchor = FocusedAnchor;
    in.HotAnchor = HotAnchor;
    in.ShadowDistance = ShadowDistance;
    in.MeasureOnly = MeasureOnly;
    in.SizeOnly = SizeOnly;
    in.ScaleImages = ScaleImages;
    in.KeepColors = KeepColors;
    in.BlinkVisible = BlinkVisible;
    in.HotUnderlineOnly = HotUnderlineOnly;
    in.WrapWords = WrapWords;
    in.ImageScale = ImageScale;
    in.AnchorColor = AnchorColor;
    in.HotAnchorBackColor = HotAnchorBackColor;
    in.HotAnchorTextColor = HotAnchorTextColor;
    in.DropShadowColor = DropShadowColor;
    in.PictureCache = PictureCache;
    in.PictureSource = PictureSource;
    in.LineSpacing = LineSpacing;
    MarkupRenderOutput out;
    out.AnchorUnderPoint = AnchorUnderPoint;
    out.AnchorRectUnderPoint = AnchorRectUnderPoint;
    const bool hit = RenderMarkup(in, out);
    AnchorUnderPoint = out.AnchorUnderPoint;
    PlainText = out.PlainText;
    FocusedAnchorHref = out.FocusedAnchorHref;
    ExtentX = out.ExtentX;
    ExtentY = out.ExtentY;
    AnchorCount = out.AnchorCount;
    AnchorNumberUnderPoint = out.AnchorNumberUnderPoint;
    AnchorRectUnderPoint = out.AnchorRectUnderPoint;
    return hit;
}

// ---- Line worker -------------------------------------------------------------------------------

// Source text consumed by one line: a view into the markup while it is contiguous, a copy once
// hidden pieces leave gaps in it.
class MarkupLineSource {
public:
    void clear()
    {
        m_begin = nullptr;
        m_size = 0;
        m_copied = false;
        m_copy.clear();
    }
    void append(QStringView part);
    QStringView view() const { return m_copied ? QStringView(m_copy) : QStringView(m_begin, m_size); }

private:
    const QChar *m_begin = nullptr;
    qsizetype m_size = 0;
    bool m_copied = false;
    QString m_copy;
};

// ---- Line order --------------------------------------------------------------------------------

// Embedding levels of the characters of one line by the implicit rules of the bidirectional
// algorithm: strong runs, numbers and the neutrals between them; blanks at the line's end stand at
// the paragraph's level. Explicit embeddings and isolates count as neutrals.
std::vector<quint8> BidiLevels(QStringView text, bool rightToLeft);

struct MarkupRenderState;

// Where the pieces of one line are drawn. Lines are laid out in reading order from the paragraph's
// start; a run against the paragraph's direction shows its pieces the other way round. The
// measuring call records every piece it places, arrange() works out the display places, and the
// drawing or hit-testing call of the line looks each piece up by its number in the line.
class MarkupLineOrder {
public:
    // A run of one level within a piece: characters [start, start + length), drawn shift pixels
    // from where the piece lies in reading order.
    struct Part {
        qsizetype start;
        qsizetype length;
        int shift;
        int width;
        bool rightToLeft;
    };

    // The parts of a piece in display order; none when the piece is drawn whole where it lies.
    using Parts = std::optional<std::span<const Part>>;

    void clear();
    void addPiece(QStringView text, int left, int width, const CanvasFont &font);
    // Works out the display places; false when every piece stays where it lies (the usual case),
    // and for a line whose direction changes thousands of times, whose pieces are then shown in
    // reading order, each in its own.
    bool arrange(MarkupRenderState &state, Canvas &canvas, bool rightToLeft);
    bool active() const { return m_active; }
    // Parts of the index-th piece of the line (text is the piece, to check that it is the one).
    Parts parts(int index, QStringView text) const;

private:
    // Pieces keep their text in one buffer and their font in a list of the fonts met, so that
    // recording a line allocates nothing once the buffers have grown.
    struct Piece {
        qsizetype textStart;
        qsizetype textLength;
        int left;
        int width;
        int font;
        size_t firstPart;
        size_t partCount;
    };
    struct Item {
        int piece;
        qsizetype start;
        qsizetype length;
        int logicalLeft;
        int width;
        quint8 level;
        int displayLeft;
    };
    QStringView textOf(const Piece &piece) const { return QStringView(m_text).mid(piece.textStart, piece.textLength); }
    std::vector<Item> splitIntoItems(MarkupRenderState &state, Canvas &canvas, const std::vector<quint8> &levels) const;
    static void placeInDisplayOrder(std::vector<Item> &items, quint8 base);
    bool hasRightToLeftCharacters() const;

    QString m_text;
    std::vector<CanvasFont> m_fonts;
    std::vector<Piece> m_pieces;
    std::vector<Part> m_parts;
    bool m_active = false;
};

// What a RenderMarkup call carries from one line to the next (besides the canvas fonts and the
// line box): a line index keeps a copy of it for every line it records.
struct MarkupLineCarry {
    CanvasFont BaseFont;
    unsigned TextOptions = 0; // dt... flags for measuring and drawing pieces
    TColor EntryBackColor = clNone;
    TColor FontBackSave = clNone;
    TColor ParaBackSave = clNone;
    TColor HighlightTextSave = clNone;
    TColor HighlightBackSave = clNone;
    TColor HotBackSave = clNone;
    TColor HotTextSave = clNone;
    TColor AnchorTextColor = clNone; // the colour the open anchor's text is drawn in
    bool FontBackSet = false;        // a FONT BGCOLOR is in force, FontBackSave holds what it replaced
    bool Highlight = false;          // inside <HI> (drawing only)
    bool ParaFill = false;
    bool Shadow = false;
    bool Hidden = false;
    bool Subscript = false;
    bool Superscript = false;
    bool ErrorMark = false;
    bool BlinkHidden = false; // inside <BL> while BlinkVisible is false: no drop shadow either
    bool InAnchor = false;
    QString AnchorHref;
    bool HitPending = false;
    QRect AnchorHitRect;
    QRect FocusRect;
    int ListLevel = 0;
    int ImageCounter = 0;
    int HoverImage = -1;
    int ImageWidth = 0;
    int ImageHeight = 0;
    std::vector<QSize> MeasuredImageSizes;            // per image number: the room its measuring call gave it
    int ImageReach = std::numeric_limits<int>::min(); // lowest bottom of the images placed so far
    // The lowest row (exclusive, relative to the top of Bounds) that what the drawing pass drew so
    // far may reach down to: a line drawn from the line index starts early enough that nothing
    // drawn above it reaches into the rows shown. Backgrounds of BODY are not counted: they are kept
    // in Bodies and painted again.
    long long InkReach = std::numeric_limits<long long>::min();
    // A BODY tag the drawing pass met, with where it was met (its pen, its line's top relative to
    // the top of Bounds): a drawing that starts below it paints it first.
    struct BodyTag {
        QString tag;
        int penX;
        int top;
    };
    QList<BodyTag> Bodies;
    int OffsetStart = 0;
    int Offset = 0;
    bool CollectPlainText = false;
    // The font <R> replaced. Like the canvas font, each pass (measuring, drawing) continues its own
    // slot from line to line: RenderMarkup swaps the slots with the fonts.
    std::optional<CanvasFont> TurnedFontSave;
    int AnchorCount = 0; // anchors opened so far (MarkupRenderOutput::AnchorCount at the end)
    int Alignment = 0;   // of the paragraph: 0 left, 1 right, 2 centred (<P ALIGN>)
    int Indent = 0;      // of the paragraph, in pixels (<P INDENT>)

    // What the second call of a line starts again from as its measuring call found it. The rest of
    // the carry goes on from the measuring call: what it measured for the second call (image sizes,
    // the hovered image, the hit), the offset and the paragraph, and what only one pass changes.
    struct LineStart {
        bool InAnchor;
        QString AnchorHref;
        int AnchorCount;
        int ListLevel;
        int ImageCounter;
        bool Shadow;
        bool Hidden;
        bool BlinkHidden;
    };
    LineStart lineStart() const
    {
        return {InAnchor, AnchorHref, AnchorCount, ListLevel, ImageCounter, Shadow, Hidden, BlinkHidden};
    }
    void restartLine(const LineStart &start)
    {
        InAnchor = start.InAnchor;
        AnchorHref = start.AnchorHref;
        AnchorCount = start.AnchorCount;
        ListLevel = start.ListLevel;
        ImageCounter = start.ImageCounter;
        Shadow = start.Shadow;
        Hidden = start.Hidden;
        BlinkHidden = start.BlinkHidden;
    }
};

// The state one RenderMarkup call shares with its line calls.
struct MarkupRenderState : MarkupLineCarry {
    MarkupRenderState(const MarkupRenderInput &input, MarkupRenderOutput &output) : in(input), out(output) {}

    const MarkupRenderInput &in; // the caller's arguments
    MarkupRenderOutput &out;     // the result slots

    // The second call of a line (drawing, or hit-testing with MeasureOnly) replays what the first
    // call placed; pieces and images in its source always fit.
    bool Replay = false;
    // Set while a drawing call passes over lines above its view to the line a sizing pass placed
    // (see MarkupLineIndex): their tags are applied, for the state they carry, and their pieces are
    // neither measured nor drawn.
    bool TagsOnly = false;
    // A <R> tag was met: a piece may be drawn turned, reaching far below its line.
    bool TurnMet = false;

    // Whether anchor Index (0-based) gets a focus frame: the focused one, or every one while links
    // are recorded.
    bool framesAnchor(int Index) const
    {
        return in.Links ? Index >= 0 && Index == int(in.Links->size()) - 1
                        : in.FocusedAnchor >= 0 && in.FocusedAnchor == Index;
    }
    // Draws the focus frame, or records it for the link being laid out.
    void frameAnchor(Canvas &canvas, const QRect &Frame)
    {
        if (in.Links)
            in.Links->back().Rects.append(Frame);
        else
            canvas.drawFocusRect(Frame);
    }

    // Notes that the drawing pass drew down to Bottom (exclusive).
    void noteInk(long long Bottom) { InkReach = std::max(InkReach, Bottom - in.Bounds.top()); }
    // How far below its cell a piece drawn in the current font may reach: overhangs and marks stay
    // within about half the font's height of the cell.
    int inkBelowCell(Canvas &canvas) { return fontHeight(canvas) / 2 + 2; }

    // Measurements of the current canvas font through the call's measuring cache.
    int fontHeight(Canvas &canvas);
    int blankWidth(Canvas &canvas);
    int textWidth(Canvas &canvas, const QString &text);

    // Display places of the current line's pieces, worked out after its measuring call; the second
    // call counts its pieces to look them up.
    MarkupLineOrder Order;
    int OrderPiece = 0;

    QString pieceBuffer; // the current piece after entity replacement
    // Next '<' of the measuring calls' text (ltEnd itself: none), searched from ltFrom on.
    const QChar *ltPtr = nullptr;
    const QChar *ltFrom = nullptr;
    const QChar *ltEnd = nullptr;
    MarkupMeasureCache *cache = nullptr;

private:
    int currentFont(Canvas &canvas);
    CanvasFont m_font;
    int m_fontIndex = -1;
    quint64 m_generation = 0;
};

// One line as its two calls lay it out: RenderMarkup gives each call its box and mode, the calls
// work out the line's measures and hits, and each call moves the cursor along the line's elements
// (the tag and image operations too).
struct MarkupLineState {
    // Given by RenderMarkup for each call.
    QRect Rect;          // exclusive right and bottom
    bool Measure = true; // measure and hit-test (the measuring call; the second one with MeasureOnly), or draw
    // Worked out by the measuring call; the second call goes on from them (Width starts again from 0).
    int Width = 0;
    int Reach = 0;         // how far the line reaches from its left: its width and the offset it starts at
    int Height = 0;        // the tallest piece or image; RenderMarkup adds the line spacing
    int SubDepth = 0;      // room below the text for subscripts
    int SupDepth = 0;      // room above the text for superscripts
    int TextLift = 0;      // how far the text stands above its bottom (beside an image aligned TOP or MIDDLE)
    bool TextHit = false;  // an anchor's piece lies under the point
    bool ImageHit = false; // an anchor's image lies under (HitX, HitY)
    // The cursor of one call, set at its start.
    int penX = 0;          // where the next element goes, drawing or not
    int textBottom = 0;    // Rect's bottom less SubDepth: where pieces stand
    bool LineFull = false; // set when an element does not fit and starts the next line

    // Room for pieces and images: the line right of the offset and of the indent.
    long long room(const MarkupLineCarry &carry) const { return 0LL + Rect.width() - carry.OffsetStart - carry.Indent; }
};

// Lays out one line: consumes elements from the front of Text until the line is full or a tag ends
// it; measures (Line.Measure) or draws. Source receives the consumed source (hidden pieces left out).
void RenderMarkupLine(MarkupRenderState &State, MarkupLineState &Line, QStringView &Text, MarkupLineSource &Source);

// Limits applied to attribute numbers so that extreme values cannot overflow coordinates.
constexpr int kMarkupMaxOffset = 1 << 20; // <IN x>, <OF x>, <P INDENT>: pixels, clamped to +-this
constexpr int kMarkupMaxPointSize = 1000; // FONT SIZE: points, clamped to +-this

} // namespace Qor
