// The entry of the markup renderer, RenderMarkup: prepares the text and lays it out line by line,
// each line in two calls of the line engine (measuring, then drawing or hit-testing), starting at
// a line its line index kept when the caller shows the text from further down. The steps of a
// line are inlined into the loop (Q_ALWAYS_INLINE): a long text has many lines.

#include "taskdialog/markup/markuplinerun.h"

namespace Qor {

// The fonts each pass goes on with from line to line: the canvas font of the measuring call and
// of the second call, and the second call's font saved by <R> (the state holds the measuring one).
struct MarkupPassFonts {
    CanvasFont measure;
    CanvasFont draw;
    std::optional<CanvasFont> drawTurnedSave;
};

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
    bool keepColors = false;
    bool blinkVisible = true;
    // Whether drawing calls record the lines (else hit tests do: their carried state lacks what
    // only drawing keeps, so drawing never starts from them).
    bool drawn = true;
    // The markup prepared for the line loop, and the options its pieces are measured with.
    QString text;
    unsigned textOptions = 0;
    bool textKept = false;

    // What a line starts with.
    struct Line {
        qsizetype offset = 0; // in text
        int top = 0;          // relative to the top of Bounds
        MarkupPassFonts fonts;
        TColor brush = clNone; // the canvas brush of the drawing pass: the text background
        MarkupLineCarry carry;
    };
    std::vector<Line> lines; // by offset and top, ascending

    // Where a sizing call placed a line, and what measuring it starts from (the rest of what a
    // drawing call needs there follows from the tags before it).
    struct Placed {
        qsizetype offset = 0;
        int top = 0;
        long long inkReach = 0; // how far down drawing the lines above may reach (see InkReach)
        CanvasFont measureFont;
        std::optional<CanvasFont> turnedFontSave;
    };
    std::vector<Placed> placed; // by offset and top, ascending

    // AnyColor: whether the index belongs to a layout in another text colour, as what a sizing
    // call placed does (it measures without colours).
    bool belongsTo(const MarkupRenderInput &in, const CanvasFont &font, bool anyColor = false) const
    {
        const bool sameMarkup =
            (markup.constData() == in.Markup.constData() && markup.size() == in.Markup.size()) || markup == in.Markup;
        return sameMarkup && canvas == in.Canvas && dpiX == in.Canvas->pixelsPerInchX()
               && dpiY == in.Canvas->pixelsPerInchY() && left == in.Bounds.left() && right == rectRight(in.Bounds)
               && (anyColor ? withoutColor(baseFont) == withoutColor(font) : baseFont == font)
               && lineSpacing == in.LineSpacing && wrapWords == in.WrapWords && rightToLeft == in.RightToLeft
               && (drawn || (keepColors == in.KeepColors && blinkVisible == in.BlinkVisible));
    }
    static CanvasFont withoutColor(CanvasFont font)
    {
        font.color = clNone;
        return font;
    }
    void reset(const MarkupRenderInput &in, const CanvasFont &font, bool byDrawing)
    {
        drawn = byDrawing;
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
        keepColors = in.KeepColors;
        blinkVisible = in.BlinkVisible;
        text.clear();
        textOptions = 0;
        textKept = false;
        lines.clear();
        placed.clear();
    }
    // The last line that starts at or above Top (relative), or null. For drawing, also the last one
    // above which nothing drawn reaches down to Top: both hold for a run of lines from the first.
    const Line *lineAtOrAbove(long long top, bool drawing) const
    {
        auto it = std::partition_point(lines.begin(), lines.end(), [&](const Line &line) {
            return line.top <= top && (!drawing || line.carry.InkReach <= top);
        });
        return it == lines.begin() ? nullptr : &*std::prev(it);
    }
    // The last placed line that starts at or above Top, above which nothing drawn reaches down to Top.
    const Placed *placedAtOrAbove(long long top) const
    {
        auto it = std::partition_point(placed.begin(), placed.end(),
                                       [&](const Placed &line) { return line.top <= top && line.inkReach <= top; });
        return it == placed.begin() ? nullptr : &*std::prev(it);
    }
};

// Lines whose carried state holds more measured images than this are not recorded: copying the
// list for every line would cost the square of the images.
constexpr size_t kMaxIndexedImageSizes = 64;

// A sizing call marks every this many lines: a drawing call from a marked line lays out at most
// as many lines above its view.
constexpr qsizetype kPlacedLineStep = 16;

MarkupLineIndex::MarkupLineIndex() : d(std::make_unique<Data>()) {}
MarkupLineIndex::~MarkupLineIndex() = default;
void MarkupLineIndex::clear() { *d = Data(); }
qsizetype MarkupLineIndex::lineCount() const { return qsizetype(d->lines.size()); }

// ---- RenderMarkup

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

// Keeps the font, pen and brush a drawing pass sets and draws nothing: the tags of lines passed
// over change them as drawing would. Measures in its own font through the real canvas.
class StateOnlyCanvas : public Canvas {
public:
    StateOnlyCanvas(Canvas &Measuring, const CanvasFont &Font, TColor Brush)
        : m_measuring(Measuring), m_font(Font), m_brush(Brush), m_pen(Measuring.penColor())
    {}

    CanvasFont font() const override { return m_font; }
    void setFont(const CanvasFont &font) override { m_font = font; }
    TColor penColor() const override { return m_pen; }
    void setPenColor(TColor color) override { m_pen = color; }
    PenStyle penStyle() const override { return m_penStyle; }
    void setPenStyle(PenStyle style) override { m_penStyle = style; }
    int penWidth() const override { return m_penWidth; }
    void setPenWidth(int width) override { m_penWidth = width; }
    TColor brushColor() const override { return m_brush; }
    void setBrushColor(TColor color) override { m_brush = color; }

    QSize textExtent(const QString &text) override
    {
        const CanvasFont saved = m_measuring.font();
        m_measuring.setFont(m_font);
        const QSize size = m_measuring.textExtent(text);
        m_measuring.setFont(saved);
        return size;
    }
    void textOut(int, int, const QString &) override {}
    int drawText(const QString &text, QRect &rect, unsigned flags) override
    {
        if (!(flags & dtCalcRect))
            return rect.height();
        const CanvasFont saved = m_measuring.font();
        m_measuring.setFont(m_font);
        const int height = m_measuring.drawText(text, rect, flags);
        m_measuring.setFont(saved);
        return height;
    }
    QPoint penPos() const override { return m_penPos; }
    void moveTo(int x, int y) override { m_penPos = QPoint(x, y); }
    void lineTo(int x, int y) override { m_penPos = QPoint(x, y); }
    void rectangle(const QRect &) override {}
    void fillRect(const QRect &) override {}
    void roundRect(const QRect &, int, int) override {}
    void drawFocusRect(const QRect &) override {}
    void draw(int, int, const CanvasGraphic &) override {}
    void stretchDraw(const QRect &, const CanvasGraphic &) override {}
    void setClipRect(const QRect &) override {}
    void clearClip() override {}
    int pixelsPerInchX() const override { return m_measuring.pixelsPerInchX(); }
    int pixelsPerInchY() const override { return m_measuring.pixelsPerInchY(); }
    TColor resolveColor(TColor color) const override { return m_measuring.resolveColor(color); }

private:
    Canvas &m_measuring;
    CanvasFont m_font;
    TColor m_brush;
    TColor m_pen;
    PenStyle m_penStyle = PenStyle::Solid;
    int m_penWidth = 1;
    QPoint m_penPos;
};

} // namespace

// One RenderMarkup call on a canvas.
class MarkupRenderCall {
public:
    MarkupRenderCall(const MarkupRenderInput &input, MarkupRenderOutput &output, MarkupMeasureCache &cache);
    bool run();

private:
    void keepIndex();
    const QString &preparedText();
    void startAtIndexedLine(QStringView &remaining);
    bool passTagsTo(const MarkupLineIndex::Data::Placed &to, QStringView &remaining, qsizetype from);
    void recordLine(qsizetype offset);
    void placeLine(qsizetype offset);
    void notePlacedInk(const MarkupLineState &line, int unspacedHeight);
    bool layOutLine(QStringView &remaining);
    void measureLine(MarkupLineState &line, QStringView &remaining);
    QRect placedLine(const MarkupLineState &line) const;
    void replayLine(MarkupLineState &line, const MarkupLineCarry::LineStart &lineStart);
    bool nextLine(const MarkupLineState &line, int fontHeight);
    void finish();

    const MarkupRenderInput &in;
    MarkupRenderOutput &out;
    Canvas &cv;
    MarkupRenderState st;
    const bool drawing;
    MarkupLineIndex::Data *index = nullptr;
    bool recording = false; // the call records its lines into the index
    // Lines are recorded after this offset and before the next: at the end of the index, or, for
    // a call that starts above lines recorded before, into a run put in before them at the end.
    qsizetype recordedUpTo = -1;
    qsizetype recordBefore = std::numeric_limits<qsizetype>::max();
    std::vector<MarkupLineIndex::Data::Line> recordedBetween;
    bool placing = false; // the call marks where its lines start (a sizing call)
    qsizetype linesPlaced = 0;
    long long placedInkReach = std::numeric_limits<long long>::min();
    QString localText;
    MarkupPassFonts fonts;
    QRect lineBox;
    MarkupLineSource lineSource;
    MarkupLineSource replaySource;
    bool result = false;
};

MarkupRenderCall::MarkupRenderCall(const MarkupRenderInput &input, MarkupRenderOutput &output,
                                   MarkupMeasureCache &cache)
    : in(input), out(output), cv(*input.Canvas), st(input, output), drawing(!in.MeasureOnly && !in.SizeOnly)
{
    st.cache = &cache;
    st.BaseFont = cv.font();
    fonts.measure = st.BaseFont;
    fonts.draw = st.BaseFont;
    st.EntryBackColor = cv.brushColor();
    cv.setBrushColor(clNone);
    st.HighlightTextSave = st.BaseFont.color;
    st.HotTextSave = st.BaseFont.color;
    lineBox = rectLTRB(in.Bounds.left() + 1, in.Bounds.top(), rectRight(in.Bounds), rectBottom(in.Bounds));
    keepIndex();
}

// An index kept by the caller: drawing calls record into it (starting it afresh when it belongs
// to another text or hit tests recorded it), every call may start at one of its lines. Hit tests
// record into an index that drawing does not keep, so that a text only hit-tested (one drawn
// without markup, or prepared otherwise for hit tests) is laid out from the start once.
inline void MarkupRenderCall::keepIndex()
{
    index = in.LineIndex ? in.LineIndex->d.get() : nullptr;
    if (!index)
        return;
    const bool belongs = index->belongsTo(in, st.BaseFont);
    if (drawing) {
        if (!belongs || !index->drawn) {
            // The lines a sizing call placed stay for drawing in any text colour.
            const bool keepPlaced = index->drawn && index->lines.empty() && index->belongsTo(in, st.BaseFont, true);
            MarkupLineIndex::Data kept;
            if (keepPlaced)
                std::swap(kept, *index);
            index->reset(in, st.BaseFont, true);
            if (keepPlaced) {
                index->text = std::move(kept.text);
                index->textOptions = kept.textOptions;
                index->textKept = kept.textKept;
                index->placed = std::move(kept.placed);
            }
        }
    } else if (in.SizeOnly) {
        // A sizing call marks its lines in an index that holds nothing drawn of another layout.
        if (!belongs && index->lines.empty())
            index->reset(in, st.BaseFont, true);
        else if (!belongs)
            index = nullptr;
        placing = index && index->drawn && index->placed.empty();
    } else if (!belongs) {
        if (index->drawn && !index->lines.empty())
            index = nullptr;
        else
            index->reset(in, st.BaseFont, false);
    }
    recording = index && !in.SizeOnly && (drawing || !index->drawn);
    if (recording && !index->lines.empty())
        recordedUpTo = index->lines.back().offset;
}

bool MarkupRenderCall::run()
{
    const QString &text = preparedText();
    QStringView remaining(text);
    startAtIndexedLine(remaining);
    while (!remaining.isEmpty()) {
        recordLine(text.size() - remaining.size());
        if (placing)
            placeLine(text.size() - remaining.size());
        if (!layOutLine(remaining))
            break;
    }
    finish();
    return result;
}

// The text and the options its pieces are measured with (kept by the index).
inline const QString &MarkupRenderCall::preparedText()
{
    if (index && index->textKept) {
        st.TextOptions = index->textOptions;
        return index->text;
    }
    st.TextOptions = dtSingleLine | dtBottom | dtExpandTabs;
    if (ContainsAround(in.Markup, u" & ", 1))
        st.TextOptions |= dtNoPrefix;
    if (!in.WrapWords)
        st.TextOptions |= dtEndEllipsis;
    localText = PrepareLineText(in.Markup);
    if (!index)
        return localText;
    index->text = localText;
    index->textOptions = st.TextOptions;
    index->textKept = true;
    return index->text;
}

// From the first line the caller shows when the index knows where it starts: the last recorded
// line above the view, or, for drawing, a line a sizing call placed further down.
inline void MarkupRenderCall::startAtIndexedLine(QStringView &remaining)
{
    using Data = MarkupLineIndex::Data;
    if (!index || in.VisibleTop <= in.Bounds.top())
        return;
    const long long visibleTop = 0LL + in.VisibleTop - in.Bounds.top();
    qsizetype from = 0;
    const Data::Line *start = index->lineAtOrAbove(visibleTop, drawing);
    if (start) {
        const TColor entryBack = st.EntryBackColor;
        static_cast<MarkupLineCarry &>(st) = start->carry;
        st.EntryBackColor = entryBack;
        fonts = start->fonts;
        // Only drawing changes the brush: measuring calls leave it as the last drawn line did.
        cv.setBrushColor(start->brush);
        remaining = remaining.mid(start->offset);
        lineBox.moveTop(MarkupSatAdd(in.Bounds.top(), start->top));
        out.ExtentY = start->top;
        from = start->offset;
        if (recording) {
            recordedUpTo = start->offset;
            if (start != &index->lines.back())
                recordBefore = std::next(start)->offset;
        }
    } else if (recording && !index->lines.empty()) {
        recordedUpTo = -1;
        recordBefore = index->lines.front().offset;
    }
    bool started = start;
    if (drawing && !in.Links) {
        const Data::Placed *placed = index->placedAtOrAbove(visibleTop);
        if (placed && placed->offset > from && passTagsTo(*placed, remaining, from)) {
            started = true;
            if (recording)
                recordedUpTo = std::max(recordedUpTo, placed->offset - 1);
        }
    }
    // The backgrounds of BODY tags above lie under everything drawn from here; painting them
    // changes nothing the line starts with.
    if (started && drawing && !st.Bodies.isEmpty()) {
        const MarkupLineCarry carry = st;
        const TColor brush = cv.brushColor();
        RepaintBodyBackgrounds(st);
        static_cast<MarkupLineCarry &>(st) = carry;
        cv.setBrushColor(brush);
    }
}

// Passes over the lines from the offset from to a line a sizing call placed: only their tags are
// applied, on a canvas that keeps what drawing sets and draws nothing. A link with a focus frame
// that runs on into the placed line would need the frame its earlier lines start, a BODY tag the
// place it was met at: then nothing is passed over and false is returned.
bool MarkupRenderCall::passTagsTo(const MarkupLineIndex::Data::Placed &to, QStringView &remaining, qsizetype from)
{
    StateOnlyCanvas drawn(cv, fonts.draw, cv.brushColor());
    MarkupRenderInput passIn = in;
    passIn.Canvas = &drawn;
    MarkupRenderOutput passOut;
    MarkupRenderState pass(passIn, passOut);
    static_cast<MarkupLineCarry &>(pass) = st;
    pass.TurnedFontSave = fonts.drawTurnedSave;
    MarkupMeasureCache passCache; // the call's own belongs to the real canvas
    pass.cache = &passCache;
    pass.Replay = true;
    pass.TagsOnly = true;
    QStringView text = remaining.left(to.offset - from);
    MarkupLineSource source;
    while (!text.isEmpty()) {
        MarkupLineState line;
        line.Rect = lineBox;
        line.Measure = false;
        pass.Subscript = false;
        pass.Superscript = false;
        const qsizetype before = text.size();
        RenderMarkupLine(pass, line, text, source);
        if (text.size() == before)
            text = text.mid(1);
        pass.OffsetStart = pass.Offset;
    }
    if ((pass.InAnchor && pass.framesAnchor(pass.AnchorCount - 1)) || pass.Bodies.size() != st.Bodies.size())
        return false;

    const TColor entryBack = st.EntryBackColor;
    static_cast<MarkupLineCarry &>(st) = std::move(static_cast<MarkupLineCarry &>(pass));
    st.EntryBackColor = entryBack;
    st.HitPending = false;
    st.InkReach = std::max(st.InkReach, to.inkReach);
    fonts.drawTurnedSave = std::move(st.TurnedFontSave);
    st.TurnedFontSave = to.turnedFontSave;
    fonts.draw = drawn.font();
    fonts.measure = to.measureFont;
    cv.setBrushColor(drawn.brushColor());
    remaining = remaining.mid(to.offset - from);
    lineBox.moveTop(MarkupSatAdd(in.Bounds.top(), to.top));
    out.ExtentY = to.top;
    return true;
}

Q_ALWAYS_INLINE void MarkupRenderCall::recordLine(qsizetype offset)
{
    if (!recording || offset <= recordedUpTo || offset >= recordBefore
        || st.MeasuredImageSizes.size() > kMaxIndexedImageSizes)
        return;
    std::vector<MarkupLineIndex::Data::Line> &lines =
        recordBefore == std::numeric_limits<qsizetype>::max() ? index->lines : recordedBetween;
    lines.push_back({offset, MarkupSatAdd(lineBox.top(), -(0LL + in.Bounds.top())), fonts, cv.brushColor(), st});
    // A hit on an earlier line belongs to that call's point alone.
    lines.back().carry.HitPending = false;
    recordedUpTo = offset;
}

// Marks every few lines of a sizing call, up to the first image or turned text: what an image's
// second call needs is measured by the first call of its own line, and how far down images and
// turned text reach is found only by drawing them.
Q_ALWAYS_INLINE void MarkupRenderCall::placeLine(qsizetype offset)
{
    if (st.ImageCounter > 0 || st.TurnMet) {
        placing = false;
        return;
    }
    if (linesPlaced++ % kPlacedLineStep != 0 || offset == 0)
        return;
    index->placed.push_back({offset, MarkupSatAdd(lineBox.top(), -(0LL + in.Bounds.top())), placedInkReach,
                             fonts.measure, st.TurnedFontSave});
}

// How far below the lines placed so far their drawing may reach, at most: pieces, their marks and
// shadows, rules and paragraph bands stay within half the line's height of its cell and a shadow's
// distance below that.
Q_ALWAYS_INLINE void MarkupRenderCall::notePlacedInk(const MarkupLineState &line, int unspacedHeight)
{
    const long long cell = 0LL + std::max(line.Height, unspacedHeight) + line.SubDepth + line.SupDepth;
    const long long below = 0LL + unspacedHeight / 2 + 4 + std::max(0, in.ShadowDistance);
    placedInkReach = std::max(placedInkReach, 0LL + lineBox.top() - in.Bounds.top() + cell + below);
}

// Lays out the line at the front of remaining; false when no line follows.
Q_ALWAYS_INLINE bool MarkupRenderCall::layOutLine(QStringView &remaining)
{
    cv.setFont(fonts.measure);
    const MarkupLineCarry::LineStart lineStart = st.lineStart();
    MarkupLineState line;
    line.Rect = lineBox;
    st.Subscript = false;
    st.Superscript = false;
    const int fontHeight = st.fontHeight(cv);
    line.Height = fontHeight;
    measureLine(line, remaining);
    const int unspacedHeight = line.Height;
    line.Height = MarkupSatAdd(line.Height, in.LineSpacing);
    if (placing)
        notePlacedInk(line, unspacedHeight);
    if (!in.SizeOnly)
        replayLine(line, lineStart);
    return nextLine(line, fontHeight);
}

// The measuring call: consumes the line from remaining, collects its plain text and, unless the
// call only sizes the text, works out where its pieces are shown.
Q_ALWAYS_INLINE void MarkupRenderCall::measureLine(MarkupLineState &line, QStringView &remaining)
{
    line.Measure = true;
    st.CollectPlainText = true;
    st.Replay = false;
    const qsizetype before = remaining.size();
    const LineHitOutput hitBefore = LineHitOutput::save(st);
    RenderMarkupLine(st, line, remaining, lineSource);
    st.CollectPlainText = false;
    fonts.measure = cv.font();
    // Without a second call, the offset a line sets moves the following lines here.
    if (in.SizeOnly)
        st.OffsetStart = st.Offset;
    // A line with a second measuring call is hit-tested by that call alone: the measuring call
    // tested pieces before the line had its height, its scripts' room and its display order.
    if (!in.SizeOnly)
        st.Order.arrange(st, cv, in.RightToLeft);
    if (!in.SizeOnly && in.MeasureOnly)
        hitBefore.restore(st);
    if (remaining.size() == before) // cannot happen by the rules; never loop without progress
        remaining = remaining.mid(1);
}

// The line's rectangle for its second call: aligned in the room the paragraph's indent leaves in
// the line box (a right-aligned line ends at the box's right, indented or not), as high as the
// line and its scripts.
Q_ALWAYS_INLINE QRect MarkupRenderCall::placedLine(const MarkupLineState &line) const
{
    const int roomLeft = MarkupSatAdd(lineBox.left(), st.Indent);
    int left = roomLeft;
    if (st.Alignment == 1) {
        if (0LL + rectRight(lineBox) - line.Reach > roomLeft)
            left = rectRight(lineBox) - line.Reach;
    } else if (st.Alignment == 2) {
        const long long d = 0LL + rectRight(lineBox) - roomLeft - line.Reach;
        if (d > 0)
            left = MarkupSatAdd(roomLeft, d / 2);
    }
    return rectLTRB(left, lineBox.top(), rectRight(lineBox),
                    MarkupSatAdd(lineBox.top(), 0LL + line.Height + line.SubDepth + line.SupDepth));
}

// The second call: draws the line, or measures and hit-tests it, from the source its measuring
// call consumed and the state that call started from.
Q_ALWAYS_INLINE void MarkupRenderCall::replayLine(MarkupLineState &line, const MarkupLineCarry::LineStart &lineStart)
{
    line.Rect = placedLine(line);
    line.Measure = in.MeasureOnly;
    cv.setFont(fonts.draw);
    st.restartLine(lineStart);
    st.Subscript = false;
    st.Superscript = false;
    st.Replay = true;
    std::swap(st.TurnedFontSave, fonts.drawTurnedSave);
    QStringView lineText = lineSource.view();
    RenderMarkupLine(st, line, lineText, replaySource);
    st.Replay = false;
    std::swap(st.TurnedFontSave, fonts.drawTurnedSave);
    if (line.TextHit || line.ImageHit)
        result = true;
    st.OffsetStart = st.Offset;
    fonts.draw = cv.font();
}

// Moves the line box below the line; false when the next line would not fit in the bounds or
// starts below the rows the caller shows.
Q_ALWAYS_INLINE bool MarkupRenderCall::nextLine(const MarkupLineState &line, int fontHeight)
{
    const int t = MarkupSatAdd(MarkupSatAdd(line.Height, line.SubDepth), line.SupDepth);
    lineBox = rectLTRB(lineBox.left(), MarkupSatAdd(lineBox.top(), t), rectRight(lineBox), rectBottom(lineBox));
    out.ExtentY = MarkupSatAdd(out.ExtentY, t);
    if (!in.SizeOnly && fontHeight + lineBox.top() > rectBottom(lineBox))
        return false;
    return in.VisibleBottom == std::numeric_limits<int>::max() || lineBox.top() < in.VisibleBottom;
}

inline void MarkupRenderCall::finish()
{
    if (!recordedBetween.empty()) {
        auto &lines = index->lines;
        const auto before =
            std::upper_bound(lines.begin(), lines.end(), recordedBetween.front().offset,
                             [](qsizetype o, const MarkupLineIndex::Data::Line &l) { return o < l.offset; });
        lines.insert(before, std::make_move_iterator(recordedBetween.begin()),
                     std::make_move_iterator(recordedBetween.end()));
    }
    cv.setFont(st.BaseFont);
    out.AnchorCount = st.AnchorCount;
    // An image that reaches below its line (WRAP) is part of the text's height.
    if (st.ImageReach != std::numeric_limits<int>::min())
        out.ExtentY = std::max(out.ExtentY, MarkupSatAdd(st.ImageReach, -(0LL + in.Bounds.top())));
    if (out.ExtentY == 0)
        out.ExtentY = st.fontHeight(cv);
    cv.setBrushColor(st.EntryBackColor);
}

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
    MarkupMeasureCache localCache;
    MarkupRenderCall call(in, out, in.MeasureCache ? *in.MeasureCache : localCache);
    return call.run();
}

} // namespace Qor
