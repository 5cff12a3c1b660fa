// Painting of the dialog form's own face (band, frame, content, expanded text, expand caption,
// footer), the rectangles of its text areas, what it tells its texts, and the link hit-test.

#include "taskdialog/form/qormessageform.h"

#include "taskdialog/platform/canvas.h"
#include "taskdialog/platform/mirroredcanvas.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/bitmap.h"
#include "taskdialog/qt/qpaintercanvas.h"
#include "taskdialog/qt/systemservices.h"
#include "taskdialog/taskdialogbutton.h"

#include <QIcon>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

using namespace Qor;

namespace {

constexpr TColor LegacyFrameColor = 0x00808080;
constexpr TColor ShadowColor = 0x00808080;
constexpr int FooterIconSize = 16;
constexpr int FooterIconRoom = 20; // the footer text starts this far right of an icon

const QRect NoArea = rectLTRB(-1, -1, -1, -1);

bool AreaExists(const QRect &R)
{
    return !(R.left() == -1 && R.top() == -1 && rectRight(R) == -1 && rectBottom(R) == -1);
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
                const TBitmap small(icon.pixmap(size, size)
                                        .toImage()
                                        .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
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

// The double line over the footer, and the footer's icon.
void PaintFooterRule(Qor::Canvas &C, const TQorMessageForm &Form)
{
    const QRect r = Form.GetFooterRect();
    const int y = r.top() - Form.SpacingY;
    HorizontalLine(C, Form.Colors.BandLine, 2, Form.width() - 3, y);
    HorizontalLine(C, Form.Colors.FooterLightLine, 2, Form.width() - 3, y + 1);

    if (Form.FooterImage) {
        const TBitmap icon = FooterIconBitmap(Form.DialogComponent->FooterIcon(), Form.FooterIconId, Form.Colors.Band);
        C.draw(r.left(), r.top(), icon);
    }
}

} // namespace

TFormTextStyle TQorMessageForm::TextStyle()
{
    auto measurePlain = [this](const QString &Text, int &Width, int &Height) {
        MeasurePlainText(DrawingCanvas(), Text, Width, Height);
    };
    return {DrawingCanvas(), FMarkupCache.get(), Colors.Link, ShadowColor, IsRightToLeft(), measurePlain};
}

void TQorMessageForm::TellTexts()
{
    const bool hyperlinks = DialogComponent->DialogFlags().contains(dfHyperlinks);
    FTexts[taContent].SetText(DialogComponent->Content(), hyperlinks);
    FTexts[taExpanded].SetText(DialogComponent->ExpandedText(), hyperlinks);
    // The footer is always markup, whatever dfHyperlinks says.
    FTexts[taFooter].SetText(DialogComponent->Footer(), true);
}

// Places a text in Area (after an Indent), or hides it when the area does not exist.
static void PlaceText(TFormText &Text, const QRect &Area, int Indent, QSize Extent)
{
    if (AreaExists(Area))
        Text.Place(Area, Indent, Extent);
    else
        Text.Hide();
}

void TQorMessageForm::PlaceTexts()
{
    if (!DialogComponent) {
        for (TFormText &text : FTexts)
            text.Hide();
        return;
    }
    TellTexts();
    PlaceText(FTexts[taContent], GetContentRect(), 0, QSize(ContentWidth, ContentHeight));
    PlaceText(FTexts[taExpanded], GetExpandedTextRect(), 0, QSize(ExpandedWidth, ExpandedHeight));
    PlaceText(FTexts[taFooter], GetFooterRect(), FooterImage ? FooterIconRoom : 0, QSize(FooterWidth, FooterHeight));
}

QRect TQorMessageForm::GetContentRect() const
{
    if (!DialogComponent || DialogComponent->Content().isEmpty())
        return NoArea;
    const int left = IconImage ? FLogical.LogicalLeft(IconImage) + IconImage->width() + SpacingX : MarginX;
    const int top = InstructionLabel && !InstructionLabel->text().isEmpty()
                        ? InstructionLabel->y() + InstructionLabel->height() + SpacingY
                        : MarginY;
    return rectLTRB(left, top, width() - MarginX, top + FTexts[taContent].ShownHeight(ContentHeight));
}

QRect TQorMessageForm::GetExpandedTextRect() const
{
    if (!Expanded)
        return NoArea;
    const int left = IconImage ? FLogical.LogicalLeft(IconImage) + IconImage->width() + SpacingX : MarginX;
    return rectLTRB(left, ExpandedTop, width() - MarginX, ExpandedTop + FTexts[taExpanded].ShownHeight(ExpandedHeight));
}

QRect TQorMessageForm::GetFooterRect() const
{
    if (!DialogComponent || DialogComponent->Footer().isEmpty())
        return NoArea;
    return rectLTRB(MarginX, height() - FTexts[taFooter].ShownHeight(FooterHeight) - 10, width() - MarginX, height());
}

QScrollBar *TQorMessageForm::TextAreaScrollBar(TTextArea A) const { return FTexts[A].ScrollBar(); }

QString TQorMessageForm::AnchorAt(int X, int Y)
{
    if (!DialogComponent || !DrawingCanvas())
        return QString();
    // The face is laid out left to right and painted mirrored: so is the point.
    if (IsRightToLeft())
        X = width() - 1 - X;

    PlaceTexts();
    const int found = FTexts.At(X, Y);
    if (found < 0)
        return QString();
    return FTexts[found].AnchorAt(TextStyle(), X, Y);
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
        // A dialog without a button row has its band below the client (BandTop is the outer
        // height, which is the client's own height until the window manager frames the window):
        // none of it shows.
        if (BandTop < height()) {
            QRect band = rect();
            band.setTop(BandTop - SpacingY / 2);
            C.setBrushColor(Colors.Band);
            C.fillRect(band);
            HorizontalLine(C, Colors.BandLine, band.left(), rectRight(band), band.top());
        }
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
        const int left = FLogical.LogicalLeft(ExpandButton) + ExpandButton->width() + SpacingX - 5;
        QRect r = rectLTRB(left, ExpandButton->y(), width(), ExpandButton->y() + ExpandButton->height());
        C.setBrushColor(clNone);
        C.drawText(caption, r, dtSingleLine | dtVCenter);
    }

    PaintFooter(C);
}

void TQorMessageForm::PaintContent(Qor::Canvas &C) { PaintText(C, taContent); }

void TQorMessageForm::PaintExpandedText(Qor::Canvas &C) { PaintText(C, taExpanded); }

void TQorMessageForm::PaintFooter(Qor::Canvas &C)
{
    if (!DialogComponent || DialogComponent->Footer().isEmpty())
        return;
    PaintFooterRule(C, *this);
    PaintText(C, taFooter);
}

void TQorMessageForm::PaintText(Qor::Canvas &C, TTextArea A)
{
    PlaceTexts();
    FTexts[A].Paint(C, TextStyle());
}
