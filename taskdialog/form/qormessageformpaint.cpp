// Painting of the dialog form's own face (band, frame, content, expanded text, expand caption,
// footer), the rectangles of its text areas and the link hit-test.

#include "taskdialog/form/qormessageform.h"

#include "taskdialog/form/plaintextparagraphs.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/form/facetextarea.h"
#include "taskdialog/taskdialogbutton.h"
#include "taskdialog/qt/bitmap.h"
#include "taskdialog/platform/canvas.h"
#include "taskdialog/markup/markup.h"
#include "taskdialog/platform/mirroredcanvas.h"
#include "taskdialog/qt/qpaintercanvas.h"
#include "taskdialog/qt/systemservices.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

#include <limits>

using namespace Qor;

namespace {

constexpr TColor LegacyFrameColor = 0x00808080;
constexpr TColor ShadowColor = 0x00808080;
constexpr int FooterIconSize = 16;
constexpr int FooterIconRoom = 20;               // the footer text starts this far right of an icon

const QRect NoArea = rectLTRB(-1, -1, -1, -1);

bool AreaExists(const QRect &R)
{
    return !(R.left() == -1 && R.top() == -1 && rectRight(R) == -1 && rectBottom(R) == -1);
}

bool AreaContains(const QRect &R, int X, int Y)
{
    return AreaExists(R) && X >= R.left() && X < rectRight(R) && Y >= R.top() && Y < rectBottom(R);
}

// "\n" (backslash, n) and line feeds become markup line breaks.
QString PrepareMarkup(QString Text, Qt::CaseSensitivity Cs)
{
    if (!Text.contains(QLatin1Char('\\')) && !Text.contains(QLatin1Char('\n')))
        return Text;
    Text.replace(QStringLiteral("\\n"), QStringLiteral("<br>"), Cs);
    Text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return Text;
}

void DrawMarkup(MarkupRenderInput In)
{
    In.MeasureOnly = false;
    In.SizeOnly = false;
    In.KeepColors = false;
    In.BlinkVisible = false;
    MarkupRenderOutput out;
    RenderMarkup(In, out);
}

void HorizontalLine(Qor::Canvas &C, TColor Color, int X1, int X2, int Y)
{
    C.setPenColor(Color);
    C.moveTo(X1, Y);
    C.lineTo(X2, Y);
}

// The footer icon on the band colour, Scale times 16 pixels square, with a black outline that
// becomes its transparent colour (the bottom-left pixel).
QImage FooterIconImage(TTaskDialogFooterIcon Icon, int IconId, TColor BackColor, int Scale)
{
    const int size = FooterIconSize * Scale;
    TBitmap bitmap;
    bitmap.setSize(size, size);
    {
        TBitmapCanvas canvas(bitmap);
        canvas.setBrushColor(BackColor);
        canvas.setPenColor(clBlack);
        canvas.setPenStyle(PenStyle::Solid);
        canvas.rectangle(rectLTRB(0, 0, size, size));
        if (Icon == tfiShield) {
            const TBitmap shield = LoadBitmapResource(QStringLiteral("TD_SHIELD"));
            if (!shield.isEmpty())
                canvas.stretchDraw(rectLTRB(0, 0, size, size), shield);
        } else {
            const QIcon icon = SystemIcon(IconId);
            if (!icon.isNull()) {
                const TBitmap small(icon.pixmap(size, size).toImage().scaled(size, size, Qt::KeepAspectRatio,
                                                                               Qt::SmoothTransformation));
                canvas.draw(0, 0, small);
            }
        }
    }
    return bitmap.image();
}

// The 16 x 16 footer icon, with its double-size variant for screens with more device pixels.
TBitmap FooterIconBitmap(TTaskDialogFooterIcon Icon, int IconId, TColor BackColor)
{
    TBitmap bitmap(FooterIconImage(Icon, IconId, BackColor, 1));
    bitmap.setImage2x(FooterIconImage(Icon, IconId, BackColor, 2));
    bitmap.setTransparentColorAuto();
    bitmap.setTransparent(true);
    return bitmap;
}

} // namespace

MarkupRenderInput TQorMessageForm::MarkupStyle(Qor::Canvas &ACanvas, const QRect &Bounds) const
{
    MarkupRenderInput in;
    in.Canvas = &ACanvas;
    in.MeasureCache = MarkupCache();
    in.Bounds = Bounds;
    in.FocusedAnchor = -1;
    in.HotAnchor = -1;
    in.ShadowDistance = 1;
    in.ScaleImages = false;
    in.HotUnderlineOnly = false;
    in.WrapWords = true;
    in.ImageScale = 1.0;
    in.AnchorColor = Colors.Link;
    in.HotAnchorBackColor = clNone;
    in.HotAnchorTextColor = clNone;
    in.DropShadowColor = ShadowColor;
    in.LineSpacing = 0;
    in.RightToLeft = IsRightToLeft();
    return in;
}

void TQorMessageForm::SystemBeep()
{
    QApplication::beep();
}

QRect TQorMessageForm::GetContentRect() const
{
    if (!DialogComponent || DialogComponent->Content().isEmpty())
        return NoArea;
    const int left = IconImage ? LogicalLeft(IconImage) + IconImage->width() + SpacingX : MarginX;
    const int top = InstructionLabel && !InstructionLabel->text().isEmpty()
        ? InstructionLabel->y() + InstructionLabel->height() + SpacingY
        : MarginY;
    return rectLTRB(left, top, width() - MarginX, top + ShownHeight(taContent, ContentHeight));
}

QRect TQorMessageForm::GetExpandedTextRect() const
{
    if (!Expanded)
        return NoArea;
    const int left = IconImage ? LogicalLeft(IconImage) + IconImage->width() + SpacingX : MarginX;
    return rectLTRB(left, ExpandedTop, width() - MarginX, ExpandedTop + ShownHeight(taExpanded, ExpandedHeight));
}

QRect TQorMessageForm::GetFooterRect() const
{
    if (!DialogComponent || DialogComponent->Footer().isEmpty())
        return NoArea;
    return rectLTRB(MarginX, height() - ShownHeight(taFooter, FooterHeight) - 10, width() - MarginX, height());
}

QScrollBar *TQorMessageForm::TextAreaScrollBar(TTextArea A) const
{
    return Area(A).bar;
}

int TQorMessageForm::ScrollBarRoom(TTextArea A) const
{
    return Area(A).limit < QWIDGETSIZE_MAX ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
}

int TQorMessageForm::ScrollOffset(TTextArea A) const
{
    const QScrollBar *bar = Area(A).bar;
    return bar && !bar->isHidden() ? bar->value() : 0;
}

int TQorMessageForm::TextHeight(TTextArea A) const
{
    switch (A) {
    case taContent: return ContentHeight;
    case taExpanded: return ExpandedHeight;
    case taFooter: return FooterHeight;
    }
    return 0;
}

int TQorMessageForm::TextWidth(TTextArea A) const
{
    switch (A) {
    case taContent: return ContentWidth;
    case taExpanded: return ExpandedWidth;
    case taFooter: return FooterWidth;
    }
    return 0;
}

const QString &TQorMessageForm::PreparedText(TTextArea A, const QString &Text, Qt::CaseSensitivity Cs)
{
    TextAreaState &a = Area(A);
    const bool same = a.source.constData() == Text.constData() && a.source.size() == Text.size();
    if (!same || a.prepared.isNull()) {
        a.source = Text;
        a.prepared = PrepareMarkup(Text, Qt::CaseSensitive);
        // Shared unless "\N", which only the hit test takes for a line break, makes them differ: the
        // hit test then uses the drawing's line index.
        a.lenient = ContainsAround(Text, u"\\N", 0) ? PrepareMarkup(Text, Qt::CaseInsensitive) : a.prepared;
        a.lines->clear();
    }
    return Cs == Qt::CaseSensitive ? a.prepared : a.lenient;
}

bool TQorMessageForm::TextAreaGeometry(TTextArea A, QString &Text, QRect &Bounds, QRect &Visible) const
{
    if (!DialogComponent)
        return false;
    switch (A) {
    case taContent:
        Text = DialogComponent->Content();
        Visible = GetContentRect();
        break;
    case taExpanded:
        Text = DialogComponent->ExpandedText();
        Visible = GetExpandedTextRect();
        break;
    case taFooter:
        Text = DialogComponent->Footer();
        Visible = GetFooterRect();
        if (FooterImage && AreaExists(Visible))
            Visible.setLeft(Visible.left() + FooterIconRoom);
        break;
    }
    if (!AreaExists(Visible) || Text.isEmpty())
        return false;
    Visible = rectLTRB(Visible.left(), Visible.top(), rectRight(Visible) - ScrollBarRoom(A), rectBottom(Visible));
    // The whole text: as tall as the shown part plus what is scrolled out of it.
    const int hidden = TextHeight(A) - ShownHeight(A, TextHeight(A));
    const int top = Visible.top() - ScrollOffset(A);
    Bounds = rectLTRB(Visible.left(), top, rectRight(Visible), top + Visible.height() + hidden);
    return true;
}

int TQorMessageForm::TextAreaAt(int X, int Y) const
{
    for (TTextArea a : {taFooter, taContent, taExpanded}) {
        const QRect r = a == taFooter ? GetFooterRect() : a == taContent ? GetContentRect() : GetExpandedTextRect();
        if (AreaContains(r, X, Y))
            return a;
    }
    return -1;
}

QString TQorMessageForm::AnchorAt(int X, int Y)
{
    if (!DialogComponent || !DrawingCanvas())
        return QString();
    // The face is laid out left to right and painted mirrored: so is the point.
    if (IsRightToLeft())
        X = width() - 1 - X;

    const int found = TextAreaAt(X, Y);
    if (found < 0)
        return QString();
    const auto area = TTextArea(found);
    QString text;
    QRect bounds, visible;
    if (!TextAreaGeometry(area, text, bounds, visible))
        return QString();

    // Hit-testing is lenient: a backslash followed by a capital N also breaks the line. Only the
    // line under the point is laid out, from the kept line index when the text is indexed.
    MarkupRenderInput in = MarkupStyle(*DrawingCanvas(), bounds);
    in.Markup = PreparedText(area, text, Qt::CaseInsensitive);
    in.LineIndex = Area(area).lines.get();
    in.VisibleTop = Y;
    in.VisibleBottom = Y == std::numeric_limits<int>::max() ? Y : Y + 1;
    in.HitX = X;
    in.HitY = Y;
    in.MeasureOnly = true;
    in.SizeOnly = false;
    in.KeepColors = true;
    in.BlinkVisible = true;
    MarkupRenderOutput out;
    if (RenderMarkup(in, out))
        return out.AnchorUnderPoint;
    return QString();
}

void TQorMessageForm::paintEvent(QPaintEvent *Event)
{
    QDialog::paintEvent(Event);
    Qor::Canvas *canvas = DrawingCanvas();
    if (!canvas)
        return;
    // The drawing surface is the form's canvas: over the widget it gets a painter for the paint;
    // a canvas put in by a test records the same steps.
    auto *qtCanvas = dynamic_cast<QPainterCanvas *>(canvas);
    if (!qtCanvas) {
        PaintOn(*canvas);
        return;
    }
    QPainter painter(this);
    qtCanvas->setPainter(&painter);
    PaintOn(*qtCanvas);
    qtCanvas->setPainter(nullptr);
}

void TQorMessageForm::PaintOn(Qor::Canvas &C)
{
    if (IsRightToLeft()) {
        MirroredCanvas mirror(C, width());
        PaintFace(mirror);
    } else {
        PaintFace(C);
    }
}

void TQorMessageForm::PaintFace(Qor::Canvas &C)
{
    // Texts without a colour of their own: plain texts, markup's default, the expand caption.
    CanvasFont textFont = C.font();
    textFont.color = Colors.Text;
    C.setFont(textFont);

    if (BandTop > 0) {
        QRect band = rect();
        band.setTop(BandTop - SpacingY / 2);
        C.setBrushColor(Colors.Band);
        C.fillRect(band);
        HorizontalLine(C, Colors.BandLine, band.left(), rectRight(band), band.top());
        C.setBrushColor(clNone); // all later text goes without a background

        C.setPenStyle(PlatformServices().OsMajorVersion() < 6 ? PenStyle::Solid : PenStyle::Clear);
        if (DrawLegacyFrame && !IsVistaOrLater()) {
            C.setPenColor(LegacyFrameColor);
            C.rectangle(rectLTRB(1, 1, width() - 1, height() - 1));
        }
        C.setPenStyle(PenStyle::Solid);
    }

    PaintContent(C);
    PaintExpandedText(C);

    if (DialogComponent && !DialogComponent->ExpandedText().isEmpty() && ExpandButton) {
        const QString caption = Expanded ? DialogComponent->ExpandControlText() : DialogComponent->CollapsControlText();
        QRect r = rectLTRB(LogicalLeft(ExpandButton) + ExpandButton->width() + SpacingX - 5, ExpandButton->y(), width(),
                           ExpandButton->y() + ExpandButton->height());
        C.setBrushColor(clNone);
        C.drawText(caption, r, dtSingleLine | dtVCenter);
    }

    PaintFooter(C);
}

void TQorMessageForm::PaintContent(Qor::Canvas &C)
{
    PaintTextArea(C, taContent);
}

void TQorMessageForm::PaintExpandedText(Qor::Canvas &C)
{
    PaintTextArea(C, taExpanded);
}

// The link the keyboard is on is framed while its area has the focus.
static int FramedLink(const TFaceTextArea *Keyboard)
{
    return Keyboard && Keyboard->hasFocus() ? Keyboard->FocusedLink() : -1;
}

// Draws the lines of an area's text that show. A text that scrolls, or is wider than its area (a
// word longer than a line), is clipped to the area.
void TQorMessageForm::PaintTextArea(Qor::Canvas &C, TTextArea A)
{
    QString text;
    QRect bounds, visible;
    if (!TextAreaGeometry(A, text, bounds, visible))
        return;
    const bool clip = bounds != visible || TextWidth(A) > visible.width();
    if (clip)
        C.setClipRect(visible);
    if (A == taFooter || DialogComponent->DialogFlags().contains(dfHyperlinks)) {
        MarkupRenderInput in = MarkupStyle(C, bounds);
        in.Markup = PreparedText(A, text, Qt::CaseSensitive);
        in.LineIndex = Area(A).lines.get();
        in.VisibleTop = visible.top();
        in.VisibleBottom = rectBottom(visible);
        in.FocusedAnchor = FramedLink(FaceTextArea(A));
        DrawMarkup(in);
    } else {
        PaintPlainText(C, A, text, bounds, visible);
    }
    if (clip)
        C.clearClip();
}

const QString &TQorMessageForm::PreparedPlainText(TTextArea A, const QString &Text)
{
    TextAreaState &a = Area(A);
    const bool same = a.plainSource.constData() == Text.constData() && a.plainSource.size() == Text.size();
    if (!same || a.plain.isNull()) {
        a.plainSource = Text;
        a.plain = Text;
        a.plain.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
    }
    return a.plain;
}

// Text without markup, "\n" breaking lines. A text that scrolls is drawn from the first paragraph
// that shows to the last.
void TQorMessageForm::PaintPlainText(Qor::Canvas &C, TTextArea A, const QString &Text, const QRect &Bounds,
                                     const QRect &Visible)
{
    const unsigned flags = dtWordBreak | dtExpandTabs | dtNoPrefix;
    const QString &plain = PreparedPlainText(A, Text);
    TPlainTextParagraphs::Span shown;
    if (Bounds.height() > Visible.height() && !IsRightToLeft()
        && Area(A).paragraphs->VisibleSpan(C, plain, Bounds.width(), flags, Bounds.height(),
                                           Visible.top() - Bounds.top(), rectBottom(Visible) - Bounds.top(), shown)) {
        QRect box = rectLTRB(Bounds.left(), Bounds.top() + shown.Top, rectRight(Bounds), Bounds.top() + shown.Bottom);
        C.drawText(plain.mid(shown.Start, shown.Length), box, flags);
        return;
    }
    QRect box = Bounds;
    C.drawText(plain, box, flags);
}

void TQorMessageForm::PaintFooter(Qor::Canvas &C)
{
    if (!DialogComponent || DialogComponent->Footer().isEmpty())
        return;
    const QRect r = GetFooterRect();
    const int y = r.top() - SpacingY;
    HorizontalLine(C, Colors.BandLine, 2, width() - 3, y);
    HorizontalLine(C, Colors.FooterLightLine, 2, width() - 3, y + 1);

    if (FooterImage) {
        const TBitmap icon = FooterIconBitmap(DialogComponent->FooterIcon(), FooterIconId, Colors.Band);
        C.draw(r.left(), r.top(), icon);
    }
    // The footer is always markup, whatever dfHyperlinks says.
    PaintTextArea(C, taFooter);
}
