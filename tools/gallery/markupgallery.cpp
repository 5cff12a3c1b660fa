/*
 * Turns a fixed table of markup samples into PNG pictures, drawn through the same renderer
 * settings a dialog form uses. RenderMarkupGallery walks the table in order, has
 * RenderMarkupPicture draw each sample, saves the result and collects what it wrote. A picture
 * takes two renderer passes, one to learn the text height and one to paint, and both get their
 * input and canvas from the same helpers so that the measured height fits the painted text.
 * Colours come from the application palette and the font from the message box, so a QApplication
 * with its look already set must exist.
 */
#include "markupgallery.h"

#include "taskdialog/markup/markup.h"
#include "taskdialog/qt/dialogcolors.h"
#include "taskdialog/qt/markupicons.h"
#include "taskdialog/qt/qpaintercanvas.h"
#include "taskdialog/qt/qtcolor.h"
#include "taskdialog/qt/systemservices.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

#include <stdexcept>

using namespace Qor;

namespace {

// Short name that keeps the table readable. Examples about line breaking give a narrower width
// instead, 180 or 220, so that their text has to wrap.
constexpr int W = MarkupExampleWidth;

// The reference's examples, in its order. Each markup is shown verbatim in docs/markup.md.
const MarkupExample Examples[] = {
    // Text style
    {"bold", "Plain, <b>bold</b> and plain again.", W},
    {"italic", "Plain and <i>italic</i> text.", W},
    {"underline", "Plain and <u>underlined</u> text.", W},
    {"strikeout", "The price was <s>40 euros</s> 30 euros.", W},
    {"combined", "<b>Bold, <i>bold italic, <u>underlined too</u></i></b> and plain.", W},
    {"switches", "<b><b>Bold</b> not bold</b> not bold", W},
    {"subsup", "Water is H<sub>2</sub>O and energy is E = mc<sup>2</sup>.", W},
    {"shadow", "<sh>Text with a drop shadow</sh> and without.", W},
    {"highlight", "Find <hi>the match</hi> in this line.", W},
    {"error", "This word is <e>mispelled</e>.", W},
    {"hidden", "Shown, <z>not shown, </z>shown.", W},
    {"blink", "Shown, <bl>never shown,</bl> shown.", W},
    // Fonts and colours
    {"font-face",
     "<font face=\"DejaVu Serif\">DejaVu Serif</font>, <font face=\"DejaVu Sans Mono\">DejaVu Sans "
     "Mono</font> and the dialog's font.",
     W},
    {"font-size",
     "<font size=\"1\">size 1</font> <font size=\"3\">size 3</font> <font size=\"5\">size 5</font> "
     "<font size=\"20\">20 points</font>",
     W},
    {"font-color-name",
     "<font color=\"clred\">clred</font>, <font color=\"clgreen\">clgreen</font>, "
     "<font color=\"clnavy\">clnavy</font>, <font color=\"clgraytext\">clgraytext</font>",
     W},
    {"font-color-hex", "<font color=\"#C04000\">#C04000</font> and <font color=\"#0080c0\">#0080c0</font>", W},
    {"font-bgcolor", "Text on <font bgcolor=\"clyellow\">a yellow background</font> and on the face.", W},
    {"font-close", "<font face=\"DejaVu Serif\" size=\"4\" color=\"clmaroon\"><b>Bold serif</font> still bold</b>", W},
    // Lines
    {"line-breaks", "First line<br>Second line\\nThird line", W},
    {"word-wrap", "Lines break at blanks: a long sentence wraps at the width of the text area.", 180},
    {"nbsp", "The distance is exactly 10&nbsp;km, the nearest town 15 km.", 180},
    // Paragraphs
    {"p-align",
     "<p align=\"center\">Centred</p>Still centred<br><p align=\"right\">Right-aligned</p>"
     "<p align=\"left\">Left again</p>",
     W},
    {"p-indent",
     "<p indent=\"24\">An indented paragraph: each of its lines starts 24 pixels further right.</p>"
     "<p indent=\"0\">Back at the edge.</p>",
     W},
    {"p-bgcolor",
     "<p bgcolor=\"#FFE9B0\">A paragraph on a coloured band that runs over two lines of "
     "text.</p>After the paragraph.",
     W},
    {"p-gradient", "<p bgcolor=\"#FFD080\" bgcolorto=\"#FFFFFF\">A paragraph on a gradient</p>After the paragraph.", W},
    {"body-bgcolor", "<body bgcolor=\"clinfobk\">The whole text area on the tooltip colour.<br>Second line.", W},
    {"body-gradient",
     "<body bgcolor=\"#C0D8FF\" bgcolorto=\"#FFFFFF\">A horizontal gradient<br>behind the whole "
     "text area.",
     W},
    {"body-gradient-v",
     "<body bgcolor=\"#C0D8FF\" bgcolorto=\"#FFFFFF\" dir=\"v\">A vertical gradient<br>behind "
     "the whole text area.",
     W},
    {"body-icon",
     "<body bgcolor=\"clinfobk\" bgtopright=\"LSYS:9\">A tip with an icon<br>at the top right<br>of "
     "the text area.",
     W},
    // Rules, tab positions, offsets, turned text
    {"hr", "Above the rule<hr>Below the rule", W},
    {"tab", "Name:<in x=\"60\">Report.txt<br>Size:<in x=\"60\">12 KB", W},
    {"offset", "Folders:<of x=\"60\">Documents, Pictures, Music, Videos, Downloads and Templates</of>", 220},
    {"turn", "<br><br><r a=\"90\">Up</r> and <r a=\"30\">slanted</r> text", W},
    // Lists
    {"list", "Before the list<ul><li>First item</li><li>Second item</li></ul>After the list", W},
    {"list-nested", "Steps<ul><li>Build<ul><li>Compile</li><li>Link</li></ul><li>Test</li></ul>Done", W},
    // Links
    {"link",
     "Read the <a href=\"https://example.org/help\">online help</a> or <a href=\"app://settings\">change "
     "the settings</a>.",
     W},
    {"link-image", "<a href=\"app://open\"><img src=\"SSYS:21\"> Open the folder</a>", W},
    // Images
    {"img-stock",
     "<img src=\"SSYS:9\"> Information <img src=\"SSYS:10\"> Warning <img src=\"SSYS:11\"> Error "
     "<img src=\"SSYS:12\"> Question",
     W},
    {"img-file", "<img src=\"SSYS:/usr\"> a folder that exists, <img src=\"SSYS:notes.txt\"> a text file", W},
    {"img-large", "<img src=\"LSYS:9\"> Text stands on the icon's bottom edge.", W},
    {"img-align-top", "<img src=\"LSYS:9\" align=\"top\"> Text at the top of the icon", W},
    {"img-align-middle", "<img src=\"LSYS:9\" align=\"middle\"> Text in the middle of the icon", W},
    {"img-wrap",
     "<img src=\"LSYS:9\" wrap> With wrap the line is as tall as its text; the next lines run over "
     "the icon.",
     W},
    // Entities
    {"entities", "&copy; &reg; &trade; &euro; &sect; &para; &permil; &quot;quoted&quot;", W},
    {"entities-tags", "Write &lt;b&gt; for <b>bold</b>.", W},
    {"ampersand", "R&D, R&amp;D", W},
    {"ampersand-blank", "Tom & Jerry, R&D, R&amp;D", W},
    {"hash", "Issue <#42> is closed.", W},
    // Malformed markup
    {"unterminated", "a < b holds, and so does c &lt; d.", W},
    {"unknown-tags", "<q>Unknown</q> tags and <strong>forms</strong> are ignored.", W},
    {"unquoted",
     "<font color=clred>unquoted</font>, <font color=\"red\">not a name</font>, "
     "<font color=\"clred\">clred</font>",
     W},
};

// Markup line breaks for "\n" (backslash, n) and line feeds, as the dialog form prepares its texts.
QString withLineBreakTags(QString Text)
{
    // This matches the two characters backslash and n, not a line feed. "Second line\\nThird line"
    // in the table reaches here with a backslash in it and leaves as "Second line<br>Third line".
    Text.replace(QStringLiteral("\\n"), QStringLiteral("<br>"));
    Text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return Text;
}

// The settings the dialog form draws its texts with.
MarkupRenderInput dialogStyleInput(Canvas &C, const QString &Markup, const QRect &Bounds)
{
    // Both passes of RenderMarkupPicture start from this input and then set only the measuring,
    // colour and blink switches. A setting that affects layout belongs here, since changing it in
    // one pass alone would make the picture height disagree with the text.
    MarkupRenderInput in;
    in.Canvas = &C;
    in.Markup = withLineBreakTags(Markup);
    in.Bounds = Bounds;
    in.ShadowDistance = 1;
    in.WrapWords = true;
    in.AnchorColor = DialogColorsFor(QApplication::palette()).Link;
    // All three channels are equal, a mid grey, so the byte order of the colour does not matter.
    in.DropShadowColor = 0x00808080;
    in.ShellIcons = &TQtShellIcons::instance();
    return in;
}

// Gives a canvas the message-box font and the palette's text colour. The measuring canvas and the
// painting canvas both need this call, because a different font in one of them would change line
// breaks and heights.
void prepareCanvas(QPainterCanvas &C)
{
    C.setFont(QPainterCanvas::fromQFont(MessageBoxFont(), DialogColorsFor(QApplication::palette()).Text));
    C.setBrushColor(clNone); // texts are drawn without a background of their own
}

// Carries the message as UTF-8 in a std::runtime_error, which main prints before it returns 1.
[[noreturn]] void fail(const QString &message) { throw std::runtime_error(message.toStdString()); }

} // namespace

// The span points straight at the static table, so nothing is copied and it stays valid for the
// whole run.
std::span<const MarkupExample> MarkupExamples() { return Examples; }

// Measures the text first, then creates an image of exactly that height plus margins and draws
// into it. The text wraps at Width in both passes.
QImage RenderMarkupPicture(const QString &Markup, int Width)
{
    // The right edge is fixed but the bottom, at 1048576, is far below any sample, so only the
    // width limits the layout. With Width 300 and margin 6 the text area runs from x 6 to 306.
    const QRect wide = rectLTRB(MarkupPictureMargin, MarkupPictureMargin, MarkupPictureMargin + Width, 1 << 20);
    int height = 0;
    {
        // Measuring needs a paint device for its font metrics but no room to draw, so one pixel is
        // enough. The image is declared before its canvas and therefore outlives it.
        QImage probe(1, 1, QImage::Format_RGB32);
        QPainterCanvas measure(&probe);
        prepareCanvas(measure);
        MarkupRenderInput in = dialogStyleInput(measure, Markup, wide);
        in.MeasureOnly = true;
        in.SizeOnly = true;
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        // Only the height is taken from the measuring pass. The width stays the requested one even
        // when the text is narrower.
        height = out.ExtentY;
    }

    // The margin counts on both sides: a text area 300 wide and 40 high gives a picture of 312 by
    // 52.
    QImage image(Width + 2 * MarkupPictureMargin, height + 2 * MarkupPictureMargin, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill has to come before any drawing. It also
    // supplies the margin and the ground behind text that has no background of its own.
    image.fill(toQColor(DialogColorsFor(QApplication::palette()).Face));
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    prepareCanvas(canvas);
    MarkupRenderInput in = dialogStyleInput(
        canvas, Markup,
        rectLTRB(MarkupPictureMargin, MarkupPictureMargin, MarkupPictureMargin + Width, MarkupPictureMargin + height));
    // As the dialog draws: colours applied, blinking text in its hidden phase.
    in.MeasureOnly = false;
    // The input starts afresh from dialogStyleInput, so both measuring switches are set off here
    // to make this pass paint.
    in.SizeOnly = false;
    in.KeepColors = false;
    in.BlinkVisible = false;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    // Painting has to be finished before the image is handed to the caller, as a paint device
    // should not be passed on with a painter still active on it.
    painter.end();
    return image;
}

// Stops at the first failure by throwing. Pictures saved before that remain in the folder, and
// files from earlier runs are overwritten only where the names match.
QList<GalleryShot> RenderMarkupGallery(const QString &OutDir)
{
    // Making the path "." inside the folder creates the folder itself along with missing parents,
    // and succeeds when it already exists.
    QDir dir(OutDir);
    if (!dir.mkpath(QStringLiteral(".")))
        fail(QStringLiteral("cannot make the folder %1").arg(OutDir));
    QList<GalleryShot> shots;
    for (const MarkupExample &example : Examples) {
        const QImage image = RenderMarkupPicture(QString::fromUtf8(example.Markup), example.Width);
        // The table name becomes the file name, "bold" giving bold.png. Names must therefore be
        // unique, or a later example would overwrite an earlier picture, and must contain only
        // characters a file name may have.
        const QString fileName = QString::fromLatin1(example.Name) + QStringLiteral(".png");
        const QString path = dir.filePath(fileName);
        // The format is named explicitly, so it does not depend on the file extension.
        if (!image.save(path, "PNG"))
            fail(QStringLiteral("cannot write %1").arg(path));
        // The caption is the markup as it stands in the table, before line breaks are replaced.
        // The size includes the margins, so the example with width 180 is listed as 192 wide.
        shots.append({fileName, QString::fromUtf8(example.Markup), image.size()});
    }
    return shots;
}
