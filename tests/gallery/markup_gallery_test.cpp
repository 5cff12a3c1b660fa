// The markup reference and its pictures: docs/markup.md shows every example of the gallery's table
// verbatim with its picture, and each picture is what the renderer draws of that example now. The
// pictures themselves are checked for what their markup promises, pixel by pixel.
#include "tools/gallery/markupgallery.h"

#include "taskdialog/markup/markup.h"
#include "taskdialog/qt/dialogcolors.h"
#include "taskdialog/qt/qtcolor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPalette>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace Qor;

namespace {

// The folder holding markup.md and its "markup" subfolder of pictures, set by the build.
const QString DocsDir = QStringLiteral(MARKUP_DOCS_DIR);

// Gives an empty string when the file can't be read. The callers assert on that first, as
// otherwise each example would be reported as not shown.
QString readDoc()
{
    QFile file(DocsDir + QStringLiteral("/markup.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// How an example is shown in the reference: its markup in a code block, then its picture.
QString shownExample(const MarkupExample &example)
{
    // The text stops at the opening of the image, so the alternative text that follows is free to
    // be anything. There is only one arg call, so a percent sign inside the markup is left as it
    // is.
    return QStringLiteral("```html\n%1\n```\n![").arg(QString::fromUtf8(example.Markup));
}

QString pictureLink(const MarkupExample &example)
{
    return QStringLiteral("](markup/%1.png)").arg(QString::fromLatin1(example.Name));
}

TEST(MarkupReference, ShowsEveryExampleVerbatimWithItsPictureInTheTablesOrder)
{
    const QString doc = readDoc();
    ASSERT_FALSE(doc.isEmpty()) << qPrintable(DocsDir);
    // Starts below 0 so that an example at the very beginning of the document would still count as
    // in order.
    qsizetype last = -1;
    for (const MarkupExample &example : MarkupExamples()) {
        SCOPED_TRACE(example.Name);
        const QString shown = shownExample(example);
        // Finds the first place only. Two examples with the same markup would both land there, and
        // the second would then fail the order check below.
        const qsizetype at = doc.indexOf(shown);
        ASSERT_GE(at, 0) << "not shown verbatim: " << example.Markup;
        // The picture link closes the image line right after the code block.
        const qsizetype lineEnd = doc.indexOf(QLatin1Char('\n'), at + shown.size());
        // If the code block and "![" end at 100 and the line at 130, this takes the 30 characters
        // between. With no line break left, a length of -1 takes the rest of the document.
        const QString imageLine = doc.mid(at + shown.size(), lineEnd < 0 ? -1 : lineEnd - at - shown.size());
        EXPECT_TRUE(imageLine.endsWith(pictureLink(example))) << qPrintable(imageLine);
        EXPECT_GT(at, last) << "out of the table's order";
        last = at;
    }
}

TEST(MarkupReference, LinksOnlyPicturesOfExamplesAndEveryPictureIsOne)
{
    QStringList names;
    for (const MarkupExample &example : MarkupExamples())
        names << QString::fromLatin1(example.Name) + QStringLiteral(".png");
    const QString doc = readDoc();
    ASSERT_FALSE(doc.isEmpty());
    QStringList linked;
    // Captures the file name between "](markup/" and the closing bracket, extension included,
    // which is the form the names above have.
    const QRegularExpression link(QStringLiteral(R"(\]\(markup/([^)]+)\))"));
    for (const QRegularExpressionMatch &m : link.globalMatch(doc))
        linked << m.captured(1);
    // Compared as lists, so a picture linked twice or in another order fails as well as an unknown
    // one.
    EXPECT_EQ(linked, names);
    QStringList onDisk = QDir(DocsDir + QStringLiteral("/markup")).entryList(QDir::Files, QDir::Name);
    QStringList sorted = names;
    sorted.sort();
    // Catches pictures left behind after their example was renamed or removed.
    EXPECT_EQ(onDisk, sorted);
}

// The reference's two tables of system colours say which follow the palette and which are fixed:
// with a palette of other colours, a fixed one keeps the value the table gives, one that follows
// takes the palette's.
TEST(MarkupReference, SystemColoursAreFixedOrFollowThePaletteAsTheTablesSay)
{
    const QString doc = readDoc();
    ASSERT_FALSE(doc.isEmpty());
    // A value may be written "\#RRGGBB": the backslash keeps the API reference's generator from
    // reading "#" as a command; the page still shows "#".
    const QRegularExpression fixed(QStringLiteral(R"(`(cl[a-z0-9]+)` \| \\?#([0-9A-F]{6}))"));
    const QRegularExpression follows(QStringLiteral(R"(`(cl[a-z0-9]+)` \| [A-Z][A-Za-z ]+)"));
    const QPalette saved = QApplication::palette();
    QPalette odd;
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            odd.setColor(group, QPalette::ColorRole(role), QColor(1, 2 + role, 3));
    QApplication::setPalette(odd);
    QStringList seen;
    for (const QRegularExpressionMatch &m : fixed.globalMatch(doc)) {
        const TColor color = ColorFromName(m.captured(1));
        if (!isSystemColor(color))
            continue; // the table of plain colour names
        seen << m.captured(1);
        EXPECT_EQ(toQColor(color).name().toUpper(), QLatin1Char('#') + m.captured(2)) << qPrintable(m.captured(1));
    }
    for (const QRegularExpressionMatch &m : follows.globalMatch(doc)) {
        const TColor color = ColorFromName(m.captured(1));
        if (!isSystemColor(color))
            continue;
        seen << m.captured(1);
        EXPECT_EQ(toQColor(color).red(), 1) << qPrintable(m.captured(1)) << " does not follow the palette";
    }
    QApplication::setPalette(saved);
    seen.sort();
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 24) << qPrintable(seen.join(QLatin1Char(' ')));
}

// A picture that differs from what the renderer draws now was made by an older renderer: draw them
// again with taskdialog-gallery --markup docs/markup.
TEST(MarkupReference, EveryPictureIsWhatTheRendererDrawsNow)
{
    for (const MarkupExample &example : MarkupExamples()) {
        SCOPED_TRACE(example.Name);
        QImage stored;
        ASSERT_TRUE(stored.load(DocsDir + QStringLiteral("/markup/%1.png").arg(QString::fromLatin1(example.Name))));
        // Each example has its own width, and the stored picture only matches when drawn at that
        // width.
        const QImage now = RenderMarkupPicture(QString::fromUtf8(example.Markup), example.Width);
        ASSERT_EQ(stored.size(), now.size());
        // The PNG may load in another format than the renderer uses, and images of different
        // formats never compare equal. Both are converted first.
        EXPECT_TRUE(stored.convertToFormat(QImage::Format_RGB32) == now.convertToFormat(QImage::Format_RGB32));
    }
}

// ---- What the pictures show

QRgb faceColour() { return toQColor(DialogColorsFor(QApplication::palette()).Face).rgb(); }

// Bounding box of the pixels that are not the face.
QRect inkBox(const QImage &image)
{
    // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. Ink at (3,
    // 2) and (10, 8) gives a box from 3, 2 that is 8 wide and 7 high. With no ink the box stays
    // invalid, which the cases for undrawn text rely on.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != faceColour())
                box |= QRect(x, y, 1, 1);
    return box;
}

int countNear(const QImage &image, QRgb colour, int tolerance = 40, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance
                 && std::abs(qBlue(p) - qBlue(colour)) <= tolerance;
        }
    return n;
}

// Longest horizontal run of pixels near colour in one row.
int longestRun(const QImage &image, QRgb colour)
{
    int best = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The run starts anew in each row, so ink at the end of one row never joins ink at the
        // start of the next.
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            // Asks countNear about a single pixel, which gives 0 or 1. For the pixels near, near,
            // far, near the run goes 1, 2, 0, 1 and the best is 2.
            run = countNear(image, colour, 40, QRect(x, y, 1, 1)) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

// Converts each picture to the same format, so the cases below can compare two of them with "==".
QImage picture(const char *markup, int width = MarkupExampleWidth)
{
    return RenderMarkupPicture(QString::fromUtf8(markup), width).convertToFormat(QImage::Format_RGB32);
}

QRgb linkColour() { return toQColor(DialogColorsFor(QApplication::palette()).Link).rgb(); }

// The check is a function, not a ready result, because the table is built before main creates the
// QApplication. Pictures and palette may be used only once the test runs.
struct PixelCase {
    const char *Name;
    std::function<void()> Check;
};

// Lets GoogleTest print a case by its name rather than as raw bytes.
void PrintTo(const PixelCase &c, std::ostream *os) { *os << c.Name; }

class MarkupPictureTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(MarkupPictureTest, ShowsWhatTheMarkupSays) { GetParam().Check(); }

const PixelCase PixelCases[] = {
    {"BoldIsWiderThanPlain",
     [] {
         EXPECT_GT(inkBox(picture("<b>Word word word</b>")).width(), inkBox(picture("Word word word")).width() + 4);
     }},
    {"NamedColour",
     [] {
         EXPECT_GT(countNear(picture("<font color=\"clred\">WWWW</font>"), qRgb(255, 0, 0)), 20);
         // The control: plain text has no red pixel, so the red above comes from the tag.
         EXPECT_EQ(countNear(picture("WWWW"), qRgb(255, 0, 0)), 0);
     }},
    {"HexColour",
     [] { EXPECT_GT(countNear(picture("<font color=\"#0080c0\">WWWW</font>"), qRgb(0, 128, 192), 20), 20); }},
    {"UnquotedColourChangesNothing", [] { EXPECT_TRUE(picture("<font color=clred>WWWW</font>") == picture("WWWW")); }},
    {"LinkIsUnderlinedInTheLinkColour",
     [] {
         const QImage link = picture("<a href=\"x\">WWWW</a>");
         const int width = inkBox(picture("WWWW")).width();
         EXPECT_GT(countNear(link, linkColour()), 20);
         EXPECT_GE(longestRun(link, linkColour()), width - 2); // the underline
         EXPECT_LT(longestRun(picture("WWWW"), qRgb(0, 0, 0)), width / 2);
     }},
    {"ListItemHasABulletBeforeItsText",
     [] {
         const QImage item = picture("<ul><li>Item</li></ul>");
         const QImage plain = picture("Item");
         // The bullet stands where plain text starts; the item's text is 12 pixels further right.
         EXPECT_EQ(inkBox(item).left(), inkBox(plain).left());
         EXPECT_GE(inkBox(item).right(), inkBox(plain).right() + 12);
         EXPECT_GT(countNear(item, qRgb(0, 0, 0), 100, QRect(MarkupPictureMargin, 0, 8, item.height())), 2);
     }},
    {"RuleRunsAcrossTheTextArea",
     [] { EXPECT_GE(longestRun(picture("Above<hr>Below"), qRgb(0, 0, 0)), MarkupExampleWidth - 2); }},
    {"ParagraphBandRunsToTheRightEdge",
     [] {
         const QImage band = picture("<p bgcolor=\"#FFE9B0\">Short</p>After");
         EXPECT_EQ(band.pixel(MarkupPictureMargin + MarkupExampleWidth - 2, MarkupPictureMargin + 2),
                   qRgb(0xFF, 0xE9, 0xB0));
         // The line after the paragraph has no band.
         EXPECT_EQ(band.pixel(MarkupPictureMargin + MarkupExampleWidth - 2, band.height() - MarkupPictureMargin - 2),
                   faceColour());
     }},
    {"BodyColourFillsTheTextArea",
     [] {
         const QImage body = picture("<body bgcolor=\"#C0D8FF\">x");
         EXPECT_EQ(body.pixel(MarkupPictureMargin + MarkupExampleWidth - 1, body.height() - MarkupPictureMargin - 1),
                   qRgb(0xC0, 0xD8, 0xFF));
         EXPECT_EQ(body.pixel(1, 1), faceColour()); // the margin is outside the text area
     }},
    {"HighlightUsesThePalettesHighlight",
     [] {
         const QRgb highlight = QApplication::palette().color(QPalette::Highlight).rgb();
         EXPECT_GT(countNear(picture("<hi>WWWW</hi>"), highlight, 4), 40);
     }},
    {"HiddenAndBlinkingTextAreNotDrawn",
     [] {
         EXPECT_TRUE(picture("a<z>hidden</z>") == picture("a"));
         EXPECT_FALSE(inkBox(picture("<bl>blinking</bl>")).isValid());
     }},
    {"UnterminatedTagSwallowsTheRest",
     [] {
         EXPECT_TRUE(picture("a < b") == picture("a"));
         EXPECT_GT(inkBox(picture("a &lt; b")).width(), inkBox(picture("a")).width() + 10);
     }},
    {"LargerFontMakesATallerPicture",
     [] { EXPECT_GT(picture("<font size=\"5\">Word</font>").height(), picture("Word").height()); }},
    {"StockIconIsDrawn",
     [] {
         const QImage icon = picture("<img src=\"SSYS:11\">");
         EXPECT_GT(countNear(icon, qRgb(255, 0, 0), 90), 20);                        // the error icon is red
         EXPECT_FALSE(inkBox(picture("<img src=\"drive:picture.png\">")).isValid()); // no such source
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, MarkupPictureTest, ::testing::ValuesIn(PixelCases),
                         [](const ::testing::TestParamInfo<PixelCase> &info) { return std::string(info.param.Name); });

// ---- The command

struct MarkupCommandCase {
    // Used in the test's name, so letters, digits and underscores only.
    const char *Name;
    QStringList Arguments; // "<dir>" stands for a fresh folder
    int ExitCode;
};

void PrintTo(const MarkupCommandCase &c, std::ostream *os) { *os << c.Name; }

class MarkupCommandTest : public ::testing::TestWithParam<MarkupCommandCase> {};

TEST_P(MarkupCommandTest, WritesTheReferencesPicturesOrReportsWrongUse)
{
    const MarkupCommandCase c = GetParam();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // Only the path is made up here. The folder does not exist until the command makes it, which
    // the check after a failed run depends on.
    const QString dir = work.filePath(QStringLiteral("markup"));
    QStringList arguments = c.Arguments;
    arguments.replaceInStrings(QStringLiteral("<dir>"), dir);
    QProcess process;
    process.start(QStringLiteral(GALLERY_EXE), arguments);
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), c.ExitCode) << qPrintable(QString::fromLocal8Bit(process.readAllStandardError()));
    if (c.ExitCode != 0) {
        // Wrong use has to be noticed before anything is written.
        EXPECT_FALSE(QDir(dir).exists());
        return;
    }
    for (const MarkupExample &example : MarkupExamples()) {
        QImage written;
        EXPECT_TRUE(written.load(QDir(dir).filePath(QString::fromLatin1(example.Name) + QStringLiteral(".png"))))
            << example.Name;
    }
}

// "UnknownOption" passes a folder as well, so the exit code 2 there is due to the option's name
// and not to a missing argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupCommandTest,
    ::testing::Values(MarkupCommandCase{"Writes", {QStringLiteral("--markup"), QStringLiteral("<dir>")}, 0},
                      MarkupCommandCase{"NoFolder", {QStringLiteral("--markup")}, 2},
                      MarkupCommandCase{"UnknownOption", {QStringLiteral("--pictures"), QStringLiteral("<dir>")}, 2}),
    [](const ::testing::TestParamInfo<MarkupCommandCase> &info) { return std::string(info.param.Name); });

} // namespace
