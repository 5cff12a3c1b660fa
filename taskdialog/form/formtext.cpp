// One text of the dialog form's face: its preparations, measuring, painting, scroll bar, link
// hit-test and keyboard and screen-reader stand-in.

#include "taskdialog/form/formtext.h"

#include "taskdialog/form/facetextarea.h"
#include "taskdialog/form/markuplinks.h"
#include "taskdialog/form/plaintextparagraphs.h"
#include "taskdialog/markup/markup.h"
#include "taskdialog/qt/keptstylepictures.h"

#include <QScrollBar>
#include <QStyle>

#include <limits>

namespace Qor {

namespace {

// "\n" (backslash, n) and line feeds become markup line breaks.
QString PrepareMarkup(QString Text, Qt::CaseSensitivity Cs)
{
    if (!Text.contains(QLatin1Char('\\')) && !Text.contains(QLatin1Char('\n')))
        return Text;
    Text.replace(QStringLiteral("\\n"), QStringLiteral("<br>"), Cs);
    Text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return Text;
}

bool SameString(const QString &A, const QString &B) { return A.constData() == B.constData() && A.size() == B.size(); }

// The link the keyboard is on is framed while its area has the focus.
int FramedLink(const TFaceTextArea *Keyboard)
{
    return Keyboard && Keyboard->hasFocus() ? Keyboard->FocusedLink() : -1;
}

// The renderer's pass: drawing applies the colours and shows blinking text in its hidden phase;
// measuring and hit-testing lay out without either.
void SetPass(MarkupRenderInput &In, bool Measuring, bool SizeOnly = false)
{
    In.MeasureOnly = Measuring;
    In.SizeOnly = SizeOnly;
    In.KeepColors = Measuring;
    In.BlinkVisible = Measuring;
}

// The links as drawn, in the coordinates of the stand-in that lies over Visible, mirrored within
// it for right to left.
std::vector<TFaceTextArea::Link> FaceAreaLinks(const std::vector<MarkupLink> &Found, const QRect &Visible, bool RightToLeft)
{
    std::vector<TFaceTextArea::Link> links;
    for (const MarkupLink &found : Found) {
        TFaceTextArea::Link link{found.Href, found.Text, {}};
        link.Rects.reserve(found.Rects.size());
        for (QRect r : found.Rects) {
            r.translate(-Visible.topLeft());
            if (RightToLeft)
                r.moveLeft(Visible.width() - rectRight(r));
            link.Rects.append(r);
        }
        links.push_back(std::move(link));
    }
    return links;
}

constexpr unsigned PlainTextFlags = dtWordBreak | dtExpandTabs | dtNoPrefix;

// From this length on, plain text is measured in paragraphs: a whole layout of it would be laid
// out again, in paragraphs, to draw the part that shows.
constexpr qsizetype kDividedPlainText = 4096;

} // namespace

TFormText::TFormText(QWidget *Form, const QString &ScrollBarName)
    : FForm(Form)
    , FScrollBarName(ScrollBarName)
    , FLines(std::make_unique<MarkupLineIndex>())
    , FHitLines(std::make_unique<MarkupLineIndex>())
    , FParagraphs(std::make_unique<TPlainTextParagraphs>())
{}

TFormText::~TFormText() = default;

void TFormText::SetText(const QString &Text, bool Markup)
{
    FText = Text;
    FMarkup = Markup;
}

void TFormText::Place(const QRect &Area, int Indent, QSize Extent)
{
    FShown = true;
    FArea = Area;
    FIndent = Indent;
    FExtent = Extent;
}

void TFormText::Hide() { FShown = false; }

bool TFormText::IsShown() const { return FShown && !FText.isEmpty(); }

bool TFormText::Covers(int X, int Y) const
{
    return FShown && X >= FArea.left() && X < rectRight(FArea) && Y >= FArea.top() && Y < rectBottom(FArea);
}

int TFormText::ScrollBarRoom() const
{
    return FLimit < QWIDGETSIZE_MAX ? FForm->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FForm) : 0;
}

int TFormText::ScrollOffset() const { return FBar && !FBar->isHidden() ? FBar->value() : 0; }

bool TFormText::Geometry(QRect &Bounds, QRect &Visible) const
{
    if (!IsShown())
        return false;
    Visible = rectLTRB(FArea.left() + FIndent, FArea.top(), rectRight(FArea) - ScrollBarRoom(), rectBottom(FArea));
    // The whole text: as tall as the shown part plus what is scrolled out of it.
    const int hidden = FExtent.height() - ShownHeight(FExtent.height());
    const int top = Visible.top() - ScrollOffset();
    Bounds = rectLTRB(Visible.left(), top, rectRight(Visible), top + Visible.height() + hidden);
    return true;
}

const QString &TFormText::Prepared(Qt::CaseSensitivity Cs)
{
    if (!SameString(FPreparedSource, FText) || FPrepared.isNull()) {
        FPreparedSource = FText;
        FPrepared = PrepareMarkup(FText, Qt::CaseSensitive);
        // Shared unless "\N", which only the hit test takes for a line break, makes them differ: the
        // hit test then uses the drawing's line index.
        FLenient = ContainsAround(FText, u"\\N", 0) ? PrepareMarkup(FText, Qt::CaseInsensitive) : FPrepared;
        FLines->clear();
        FHitLines->clear();
    }
    return Cs == Qt::CaseSensitive ? FPrepared : FLenient;
}

const QString &TFormText::PlainText()
{
    if (!SameString(FPlainSource, FText) || FPlain.isNull()) {
        FPlainSource = FText;
        FPlain = FText;
        FPlain.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
    }
    return FPlain;
}

MarkupRenderInput TFormText::RenderInput(const TFormTextStyle &Style, Qor::Canvas &C, const QRect &Bounds) const
{
    MarkupRenderInput in;
    in.Canvas = &C;
    in.MeasureCache = Style.MeasureCache;
    in.Bounds = Bounds;
    in.FocusedAnchor = -1;
    in.HotAnchor = -1;
    in.ShadowDistance = 1;
    in.ScaleImages = false;
    in.HotUnderlineOnly = false;
    in.WrapWords = true;
    in.ImageScale = 1.0;
    in.AnchorColor = Style.LinkColor;
    in.HotAnchorBackColor = clNone;
    in.HotAnchorTextColor = clNone;
    in.DropShadowColor = Style.ShadowColor;
    in.LineSpacing = 0;
    in.RightToLeft = Style.RightToLeft;
    return in;
}

void TFormText::Measure(const TFormTextStyle &Style, const QRect &Bounds, bool SizeOnly, int &Width, int &Height)
{
    if (FMarkup) {
        MeasureMarkup(Style, Bounds, SizeOnly, Width, Height);
        return;
    }
    Width = Bounds.width();
    // A long text that reads left to right is measured paragraph by paragraph, and the paint that
    // follows draws what shows from the same measures instead of laying the text out again.
    if (FText.size() >= kDividedPlainText && !Style.RightToLeft && Style.Canvas && Width > 0
        && FParagraphs->Extent(*Style.Canvas, PlainText(), Width, PlainTextFlags, Width, Height))
        return;
    Style.MeasurePlain(PlainText(), Width, Height);
}

void TFormText::MeasureMarkup(const TFormTextStyle &Style, const QRect &Bounds, bool SizeOnly, int &Width, int &Height)
{
    Qor::Canvas *canvas = Style.Canvas;
    if (!SameString(FMeasuredSource, FText)) {
        FMeasuredSource = FText;
        FMeasured.clear();
    }
    const MeasuredMarkup key{canvas, canvas->font(), Bounds.width(), SizeOnly ? 0 : Bounds.height(), SizeOnly};
    for (const MeasuredMarkup &m : std::as_const(FMeasured)) {
        if (m.canvas == key.canvas && m.font == key.font && m.width == key.width && m.height == key.height
            && m.sizeOnly == key.sizeOnly) {
            Width = m.extentX;
            Height = m.extentY;
            return;
        }
    }

    // The text is prepared once for measuring and drawing alike.
    MarkupRenderInput in = RenderInput(Style, *canvas, Bounds);
    in.Markup = Prepared(Qt::CaseSensitive);
    // Sizing marks the lines in the drawing's index: a jump far down then lays out what shows.
    if (SizeOnly)
        in.LineIndex = FLines.get();
    SetPass(in, true, SizeOnly);
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    // Extents beyond what a widget can be are cut, so that the layout's sums cannot overflow.
    Width = qBound(0, out.ExtentX, QWIDGETSIZE_MAX);
    Height = qBound(0, out.ExtentY, QWIDGETSIZE_MAX);

    MeasuredMarkup measured = key;
    measured.extentX = Width;
    measured.extentY = Height;
    constexpr qsizetype kKept = 4; // the first measure, the layout's without and with a scroll bar, a spare
    if (FMeasured.size() >= kKept)
        FMeasured.removeFirst();
    FMeasured.append(measured);
}

void TFormText::ForgetMeasures()
{
    FMeasured.clear();
    FFaceFound.reset();
    FLines->clear();
    FHitLines->clear();
}

void TFormText::CreateScrollBar()
{
    FBar = new QScrollBar(Qt::Vertical, FForm);
    FBar->setObjectName(FScrollBarName);
    // Tab reaches it; then arrows, Page Up/Down, Home and End scroll the text.
    FBar->setFocusPolicy(Qt::StrongFocus);
    UseKeptStylePictures(FBar);
    QObject::connect(FBar, &QScrollBar::valueChanged, FForm, qOverload<>(&QWidget::update));
}

void TFormText::PlaceScrollBar(int LineHeight)
{
    const int hidden = FExtent.height() - ShownHeight(FExtent.height());
    if (hidden <= 0 || !FShown) {
        if (FBar) {
            FBar->hide();
            FBar->setValue(0);
        }
        return;
    }
    if (!FBar)
        CreateScrollBar();
    const int room = ScrollBarRoom();
    FBar->setGeometry(rectRight(FArea) - room, FArea.top(), room, FArea.height());
    FBar->setRange(0, hidden);
    FBar->setPageStep(ShownHeight(FExtent.height()));
    FBar->setSingleStep(qMax(1, LineHeight));
    FBar->show();
}

// A text that scrolls, or is wider than its area (a word longer than a line), is clipped to the
// area.
void TFormText::Paint(Qor::Canvas &C, const TFormTextStyle &Style)
{
    QRect bounds, visible;
    if (!Geometry(bounds, visible))
        return;
    const bool clip = bounds != visible || FExtent.width() > visible.width();
    if (clip)
        C.setClipRect(visible);
    if (FMarkup)
        PaintMarkup(C, Style, bounds, visible);
    else
        PaintPlain(C, Style, bounds, visible);
    if (clip)
        C.clearClip();
}

void TFormText::PaintMarkup(Qor::Canvas &C, const TFormTextStyle &Style, const QRect &Bounds, const QRect &Visible)
{
    MarkupRenderInput in = RenderInput(Style, C, Bounds);
    in.Markup = Prepared(Qt::CaseSensitive);
    in.LineIndex = FLines.get();
    in.VisibleTop = Visible.top();
    in.VisibleBottom = rectBottom(Visible);
    in.FocusedAnchor = FramedLink(FFaceArea);
    SetPass(in, false);
    MarkupRenderOutput out;
    RenderMarkup(in, out);
}

// Text without markup, "\n" breaking lines. A text that scrolls is drawn from the first paragraph
// that shows to the last.
void TFormText::PaintPlain(Qor::Canvas &C, const TFormTextStyle &Style, const QRect &Bounds, const QRect &Visible)
{
    const QString &plain = PlainText();
    TPlainTextParagraphs::Span shown;
    if (Bounds.height() > Visible.height() && !Style.RightToLeft
        && FParagraphs->VisibleSpan(C, plain, Bounds.width(), PlainTextFlags, Bounds.height(),
                                    Visible.top() - Bounds.top(), rectBottom(Visible) - Bounds.top(), shown)) {
        QRect box = rectLTRB(Bounds.left(), Bounds.top() + shown.Top, rectRight(Bounds), Bounds.top() + shown.Bottom);
        C.drawText(plain.mid(shown.Start, shown.Length), box, PlainTextFlags);
        return;
    }
    QRect box = Bounds;
    C.drawText(plain, box, PlainTextFlags);
}

QString TFormText::AnchorAt(const TFormTextStyle &Style, int X, int Y)
{
    QRect bounds, visible;
    if (!Style.Canvas || !Geometry(bounds, visible))
        return QString();
    // Hit-testing is lenient: a backslash followed by a capital N also breaks the line. Only the
    // line under the point is laid out, from the kept line index when the text is indexed.
    MarkupRenderInput in = RenderInput(Style, *Style.Canvas, bounds);
    in.Markup = Prepared(Qt::CaseInsensitive);
    // The drawing's index serves when the text is drawn as the hit test lays it out; otherwise the
    // hit test keeps its own.
    const bool drawnAlike = FMarkup && SameString(FLenient, FPrepared);
    in.LineIndex = drawnAlike ? FLines.get() : FHitLines.get();
    in.VisibleTop = Y;
    in.VisibleBottom = Y == std::numeric_limits<int>::max() ? Y : Y + 1;
    in.HitX = X;
    in.HitY = Y;
    SetPass(in, true);
    MarkupRenderOutput out;
    if (RenderMarkup(in, out))
        return out.AnchorUnderPoint;
    return QString();
}

struct TFormText::FoundFaceContents {
    QString source; // the text they were found in
    Qor::Canvas *canvas = nullptr;
    CanvasFont font;
    QRect bounds;
    bool rightToLeft = false;
    QString plain;
    std::vector<MarkupLink> links;

    bool FoundIn(const QString &Text, const TFormTextStyle &Style, const QRect &Bounds) const
    {
        return SameString(source, Text) && canvas == Style.Canvas && font == Style.Canvas->font() && bounds == Bounds
               && rightToLeft == Style.RightToLeft;
    }
};

void TFormText::SyncFaceArea(const TFormTextStyle &Style)
{
    if (!FFaceArea)
        return;
    QRect bounds, visible;
    if (!Style.Canvas || !Geometry(bounds, visible) || visible.isEmpty()) {
        FFaceArea->SetContents(QString(), {});
        FFaceArea->hide();
        return;
    }
    // The area stands over the part of the text that shows; its links are where they are drawn.
    FFaceArea->setGeometry(visible);
    QString plain;
    std::vector<TFaceTextArea::Link> links;
    if (FMarkup) {
        if (!FFaceFound || !FFaceFound->FoundIn(FText, Style, bounds)) {
            auto found = std::make_unique<FoundFaceContents>();
            found->source = FText;
            found->canvas = Style.Canvas;
            found->font = Style.Canvas->font();
            found->bounds = bounds;
            found->rightToLeft = Style.RightToLeft;
            MarkupRenderInput in = RenderInput(Style, *Style.Canvas, bounds);
            in.Markup = Prepared(Qt::CaseSensitive);
            // A text with links gives its plain text from the same pass that finds them.
            if (!FText.contains(QLatin1String("<a"), Qt::CaseInsensitive))
                found->plain = MarkupPlainText(in);
            else
                found->links = MarkupLinks(in, &found->plain);
            FFaceFound = std::move(found);
        }
        plain = FFaceFound->plain;
        links = FaceAreaLinks(FFaceFound->links, visible, Style.RightToLeft);
    } else {
        plain = FText;
        plain.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    }
    FFaceArea->SetContents(plain, std::move(links));
    FFaceArea->show();
}

} // namespace Qor
