#pragma once

// One text the dialog form paints on its own face: the content, the expanded text or the footer.
// The form tells it the text, whether the text is markup, and where it lies; the text keeps what
// it derives from them (its preparations for the renderer, its line and paragraph indexes, its
// measured extents) until they change, and it measures, paints, scrolls and hit-tests itself and
// keeps its stand-in for the keyboard and screen readers up to date.

#include "taskdialog/platform/canvas.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollBar;

namespace Qor {

class MarkupLineIndex;
class MarkupMeasureCache;
class TFaceTextArea;
class TPlainTextParagraphs;
struct MarkupRenderInput;

// What the form's texts share, handed in with every call that measures or draws.
struct TFormTextStyle {
    Qor::Canvas *Canvas = nullptr;              // the form's drawing surface: measuring and hit tests
    MarkupMeasureCache *MeasureCache = nullptr; // the form's text widths, kept for its life
    TColor LinkColor = clNone;
    TColor ShadowColor = clNone;
    bool RightToLeft = false;
    // Size of a plain text word-wrapped in Width, as the form measures its plain texts.
    std::function<void(const QString &Text, int &Width, int &Height)> MeasurePlain;
};

class TFormText {
public:
    // Form is the widget the scroll bar is made on (named ScrollBarName) and repainted by.
    TFormText(QWidget *Form, const QString &ScrollBarName);
    ~TFormText();
    TFormText(const TFormText &) = delete;
    TFormText &operator=(const TFormText &) = delete;

    // --- what the form tells

    // The text as the component holds it, and whether it is markup (else plain text, "\n"
    // breaking lines). The preparations are kept while the same string is handed in again.
    void SetText(const QString &Text, bool Markup);
    const QString &Text() const { return FText; }
    // Where the text is shown: Area the part of the client it takes (hit tests and the scroll bar),
    // the text itself Indent pixels right of its left edge; Extent the size measured for the text.
    void Place(const QRect &Area, int Indent, QSize Extent);
    // The text is not shown.
    void Hide();
    // Whether there is a text and it is shown; whether the client point (X, Y) lies in its area.
    bool IsShown() const;
    bool Covers(int X, int Y) const;
    int FullHeight() const { return FExtent.height(); }

    // --- measuring

    // Extent of the text laid out in Bounds (plain text: word-wrapped in its width); SizeOnly
    // spares markup the second pass that is needed only beyond the bounds' height.
    void Measure(const TFormTextStyle &Style, const QRect &Bounds, bool SizeOnly, int &Width, int &Height);
    // Extents and line indexes measured on a surface that is gone no longer hold.
    void ForgetMeasures();
    // The text prepared for measuring and drawing without markup, kept until the text changes.
    const QString &PlainText();

    // --- shown height and scrolling

    // Tallest the text is shown; shorter texts take their own height.
    void SetHeightLimit(int Limit) { FLimit = Limit; }
    int ShownHeight(int Height) const { return qMin(Height, FLimit); }
    // Room the scroll bar takes from the text's width (0 while the whole text shows).
    int ScrollBarRoom() const;
    // The scroll bar; null or hidden while the whole text shows.
    QScrollBar *ScrollBar() const { return FBar; }
    // Shows the scroll bar at the right edge of the area while part of the text shows, scrolling
    // LineHeight per step; hides it otherwise.
    void PlaceScrollBar(int LineHeight);

    // --- painting, links and access

    // Draws the lines of the text that show on C.
    void Paint(Canvas &C, const TFormTextStyle &Style);
    // HREF of the link under the client point (X, Y) (logical positions), or empty.
    QString AnchorAt(const TFormTextStyle &Style, int X, int Y);
    // The stand-in that lies over the shown text for the keyboard and screen readers.
    void SetFaceArea(TFaceTextArea *Area) { FFaceArea = Area; }
    // Lays the stand-in over the part that shows and gives it the plain text and the links.
    void SyncFaceArea(const TFormTextStyle &Style);

private:
    // Extents of one markup measure, kept: a layout measures each text once or twice (without and
    // with room for a scroll bar), and every layout measures the same texts again.
    struct MeasuredMarkup {
        Qor::Canvas *canvas = nullptr;
        CanvasFont font;
        int width = 0;
        int height = 0; // of the bounds; matters only when measuring beyond the size
        bool sizeOnly = false;
        int extentX = 0;
        int extentY = 0;
    };

    // The whole text (moved up by the scroll position) and the part of the client it shows in.
    // False when there is no text or it is not shown.
    bool Geometry(QRect &Bounds, QRect &Visible) const;
    int ScrollOffset() const;
    // The text prepared for the renderer; the lenient preparation ("\N" breaks lines too) is the
    // hit test's.
    const QString &Prepared(Qt::CaseSensitivity Cs);
    MarkupRenderInput RenderInput(const TFormTextStyle &Style, Canvas &C, const QRect &Bounds) const;
    void MeasureMarkup(const TFormTextStyle &Style, const QRect &Bounds, bool SizeOnly, int &Width, int &Height);
    void PaintMarkup(Canvas &C, const TFormTextStyle &Style, const QRect &Bounds, const QRect &Visible);
    void PaintPlain(Canvas &C, const TFormTextStyle &Style, const QRect &Bounds, const QRect &Visible);
    void CreateScrollBar();

    QWidget *FForm;
    QString FScrollBarName;
    QString FText;
    bool FMarkup = false;
    bool FShown = false;
    QRect FArea;
    int FIndent = 0;
    QSize FExtent;
    int FLimit = QWIDGETSIZE_MAX;
    QScrollBar *FBar = nullptr;
    TFaceTextArea *FFaceArea = nullptr;

    QString FPreparedSource;                    // the text the preparations below were made of
    QString FPrepared;                          // ... for drawing
    QString FLenient;                           // ... for hit-testing
    std::unique_ptr<MarkupLineIndex> FLines;    // of the text prepared for drawing
    std::unique_ptr<MarkupLineIndex> FHitLines; // of the hit test's, when it is not drawn as markup
    QString FPlainSource;                       // the text the plain preparation was made of
    QString FPlain;
    std::unique_ptr<TPlainTextParagraphs> FParagraphs; // of the plain text
    QString FMeasuredSource;                           // the text FMeasured was measured of
    QList<MeasuredMarkup> FMeasured;
    // The plain text and the links last found for the stand-in, and what they were found in: a
    // layout made again (for the window's frame) syncs the stand-in with the same text in the same
    // bounds, and a pass over a long text costs about as much as laying it out.
    struct FoundFaceContents;
    std::unique_ptr<FoundFaceContents> FFaceFound;
};

} // namespace Qor
