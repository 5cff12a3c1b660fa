// Properties of the renderer on the real Qt canvas, over seeded random markup (every tag and
// attribute, nested and left open) in several base fonts, widths and both paragraph directions:
//
//   - bounds: nothing is drawn outside Bounds (turned text excepted: it leaves its line by design);
//   - extent: the ink lies within the measured extent (ExtentX, ExtentY from the text's start,
//     mirrored right to left), give or take inkTolerance: half the font's height and two pixels;
//   - links: every pixel of a link's ink hits that link, and no pixel outside the places its
//     pieces and images are drawn hits any link;
//   - index: a long text drawn scrolled from the kept line index equals it drawn from the start.
//
// CTest runs a short seeded set; TD_MARKUP_PROPERTY_CASES and TD_MARKUP_PROPERTY_SEED ask for more
// or others (scripts/markup-property.sh), TD_MARKUP_PROPERTY_MARKUP checks one markup. A failure
// prints the case's markup: a finding goes into kFindings with its fix, where it stays as a case of
// its own, or, while it is open, into kOpenFindings with what the properties leave out for it.

#include "taskdialog/platform/mirroredcanvas.h"
#include "taskdialog/qt/markupicons.h"
#include "tests/markup/qtink.h"

#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

using namespace Qor;
using namespace qtink;

namespace {

// ---- Random markup

// Words of several scripts, of both directions, with marks above and below, entities and digits.
const char *const kWords[] = {
    "alpha", "Bravo", "charlie,", "d\u00E9lta", "\u1EA4\u1EBE\u1ED0", "gjpqy", "W", "12.5", "(x)", "&amp;",
    "&lt;tag&gt;", "a&nbsp;b", "&copy;", "\u05E9\u05DC\u05D5\u05DD", "\u05E2\u05D5\u05DC\u05DD",
    "\u0645\u0631\u062D\u0628\u0627", "mixed\u05D0\u05D1c", "supercalifragilisticexpialidocious",
};
const char *const kColours[] = {"clred", "#008000", "clhighlight", "clinfobk", "#C0C0FF", "", "nosuchcolour"};
const char *const kFaces[] = {"DejaVu Serif", "DejaVu Sans Mono", "DejaVu Sans"};
const char *const kSizes[] = {"1", "3", "5", "7", "14", "20", "0", "-4", "x"};

class MarkupGenerator {
public:
    explicit MarkupGenerator(quint32 seed) : m_random(seed) {}

    QString markup()
    {
        m_text.clear();
        m_links = 0;
        if (chance(8))
            m_text += QStringLiteral("<body bgcolor=\"%1\"%2>")
                          .arg(pick(kColours), chance(2) ? QStringLiteral(" bgcolorto=\"#FFFFFF\"") : QString());
        const int count = 8 + int(m_random() % 30);
        for (int i = 0; i < count; ++i)
            element();
        return m_text;
    }

private:
    bool chance(int n) { return m_random() % unsigned(n) == 0; }
    template <size_t N> QString pick(const char *const (&from)[N]) { return QString::fromUtf8(from[m_random() % N]); }
    int number(int limit) { return int(m_random() % unsigned(limit)); }

    void words()
    {
        const int n = 1 + number(4);
        for (int i = 0; i < n; ++i)
            m_text += pick(kWords) + (chance(5) ? QString() : QStringLiteral(" "));
    }

    // A style switched on, some words, and (mostly) switched off again: nested, crossed or left open.
    void element()
    {
        static const char *const kSwitches[] = {"b", "i", "u", "s", "sh", "sub", "sup", "bl", "e", "hi", "z"};
        switch (number(16)) {
        case 0: case 1: case 2: words(); return;
        case 3: {
            const QString tag = pick(kSwitches);
            m_text += QLatin1Char('<') + tag + QLatin1Char('>');
            element();
            if (!chance(4))
                m_text += QStringLiteral("</") + tag + QLatin1Char('>');
            return;
        }
        case 4: {
            QString tag = QStringLiteral("<font");
            if (chance(2))
                tag += QStringLiteral(" size=\"%1\"").arg(pick(kSizes));
            if (chance(3))
                tag += QStringLiteral(" face=\"%1\"").arg(pick(kFaces));
            if (chance(2))
                tag += QStringLiteral(" color=\"%1\"").arg(pick(kColours));
            if (chance(3))
                tag += QStringLiteral(" bgcolor=\"%1\"").arg(pick(kColours));
            m_text += tag + QLatin1Char('>');
            element();
            if (!chance(4))
                m_text += QStringLiteral("</font>");
            return;
        }
        case 5: case 6:
            m_text += QStringLiteral("<a href=\"L%1\">").arg(++m_links);
            element();
            words();
            if (!chance(5))
                m_text += QStringLiteral("</a>");
            return;
        case 7: {
            static const char *const kAlign[] = {"left", "right", "center"};
            QString tag = QStringLiteral("<p");
            if (chance(2))
                tag += QStringLiteral(" align=\"%1\"").arg(pick(kAlign));
            if (chance(2))
                tag += QStringLiteral(" indent=\"%1\"").arg(number(40));
            if (chance(3))
                tag += QStringLiteral(" bgcolor=\"%1\"").arg(pick(kColours));
            if (chance(4))
                tag += QStringLiteral(" bgcolorto=\"#FFFFFF\"");
            m_text += tag + QLatin1Char('>');
            words();
            if (!chance(3))
                m_text += QStringLiteral("</p>");
            return;
        }
        case 8:
            m_text += QStringLiteral("<ul><li>");
            words();
            m_text += QStringLiteral("<li>");
            words();
            if (!chance(3))
                m_text += QStringLiteral("</ul>");
            return;
        case 9:
            m_text += chance(2) ? QStringLiteral("<li>") : QStringLiteral("</li>");
            return;
        case 10:
            m_text += QStringLiteral("<%1 x=\"%2\">").arg(chance(2) ? QStringLiteral("in") : QStringLiteral("of")).arg(number(90));
            words();
            if (chance(2))
                m_text += QStringLiteral("</of>");
            return;
        case 11: {
            static const char *const kImageOptions[] = {"", " align=\"top\"", " align=\"middle\"", " wrap",
                                                        " width=\"30\" height=\"12\""};
            m_text += QStringLiteral("<img src=\"IDX:%1\"%2>").arg(number(2)).arg(pick(kImageOptions));
            return;
        }
        case 12: m_text += chance(3) ? QStringLiteral("<hr>") : QStringLiteral("<br>"); return;
        case 13:
            m_text += QStringLiteral("<r a=\"%1\">").arg(chance(2) ? 90 : 270);
            words();
            if (!chance(4))
                m_text += QStringLiteral("</r>");
            return;
        case 14: {
            // A closing tag of anything, opened or not.
            static const char *const kClosings[] = {"b", "i", "u", "s", "sh", "sub", "bl", "e", "hi", "z",
                                                    "font", "a", "p", "ul", "li", "of", "r"};
            m_text += QStringLiteral("</") + pick(kClosings) + QLatin1Char('>');
            return;
        }
        default: words(); return;
        }
    }

    std::mt19937 m_random;
    QString m_text;
    int m_links = 0;
};

// ---- One case: markup in a font, a width and a direction

struct PropertyCase {
    QString markup;
    CanvasFont font;
    int width = 200;
    bool rightToLeft = false;
};

std::string describe(const PropertyCase &c)
{
    return QStringLiteral("width %1, %2, %3 %4 pt: %5")
        .arg(c.width)
        .arg(c.rightToLeft ? QStringLiteral("right to left") : QStringLiteral("left to right"))
        .arg(c.font.family)
        .arg(c.font.size)
        .arg(c.markup)
        .toStdString();
}

constexpr int kMargin = 24; // around the bounds in the drawn image

// Two equally sized images for IDX:0 and IDX:1.
TImageList &icons()
{
    static TImageList *list = [] {
        auto *l = new TImageList(16, 24);
        QImage a(16, 24, QImage::Format_RGB32);
        a.fill(QColor(200, 40, 40));
        l->add(a);
        QImage b(16, 24, QImage::Format_ARGB32);
        b.fill(QColor(40, 40, 200, 160));
        l->add(b);
        return l;
    }();
    return *list;
}

MarkupRenderOutput measured(const PropertyCase &c, const QRect &bounds)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainterCanvas canvas(&probe);
    canvas.setFont(c.font);
    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = c.markup;
    in.Bounds = bounds;
    in.IconList = &icons();
    in.RightToLeft = c.rightToLeft;
    in.MeasureOnly = in.SizeOnly = true;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    return out;
}

// The case as a scene: bounds as wide as the case and as tall as its text, in an image with a
// margin around them.
Scene sceneFor(const PropertyCase &c, MarkupRenderOutput *size)
{
    const MarkupRenderOutput sized = measured(c, rectLTRB(kMargin, kMargin, kMargin + c.width, 1 << 20));
    const int height = sized.ExtentY + 30;
    Scene scene = sceneOf(c.markup, QSize(c.width + 2 * kMargin, height + 2 * kMargin),
                          rectLTRB(kMargin, kMargin, kMargin + c.width, kMargin + height));
    scene.font = c.font;
    scene.in.IconList = &icons();
    scene.in.RightToLeft = c.rightToLeft;
    scene.mirrored = c.rightToLeft;
    if (size)
        *size = sized;
    return scene;
}

bool has(const PropertyCase &c, const char *tag) { return c.markup.contains(QLatin1String(tag), Qt::CaseInsensitive); }

// How far ink may lie beyond the measured extent: letters overhang their advance (italics, marks),
// a drop shadow lies a pixel right and down, and underlines run to the end of the exact advance.
int inkTolerance(const PropertyCase &c)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainterCanvas canvas(&probe);
    CanvasFont big = c.font;
    big.size = std::max(big.size, 20); // <font size> may reach 20 points
    canvas.setFont(big);
    return canvas.fontHeight() / 2 + 2;
}

// Property: bounds. Whatever a text draws stays inside its bounds.
void expectInkInsideTheBounds(const PropertyCase &c, const Scene &scene, const QImage &drawn)
{
    if (has(c, "<r ")) // turned text leaves its line by design
        return;
    const QRect bounds = scene.in.Bounds;
    QList<QPoint> outside;
    for (const QPoint &p : inkOf(drawn))
        if (!bounds.contains(p))
            outside.append(p);
    EXPECT_TRUE(outside.isEmpty()) << outside.size() << " pixels drawn outside the bounds, the first at ("
                                   << outside.value(0).x() << "," << outside.value(0).y() << ") for "
                                   << describe(c);
}

// Property: extent. The ink lies within the measured extent. Left out: backgrounds and rules, which
// cross the bounds by design, turned text, and aligned lines, which stand where the room puts them.
void expectInkWithinTheExtent(const PropertyCase &c, const Scene &scene, const MarkupRenderOutput &size,
                              const QImage &drawn)
{
    if (has(c, "<r ") || has(c, "<body") || has(c, "bgcolor") || has(c, "<hr") || has(c, "align=\"right")
        || has(c, "align=\"center"))
        return;
    const QList<QPoint> ink = inkOf(drawn);
    if (ink.isEmpty())
        return;
    QRect box = boxOf(ink);
    // Drawn through the mirror, the text starts at the right.
    if (scene.mirrored)
        box = rectLTRB(scene.size.width() - rectRight(box), box.top(), scene.size.width() - box.left(), rectBottom(box));
    const QRect bounds = scene.in.Bounds;
    const int tolerance = inkTolerance(c);
    const int right = bounds.left() + size.ExtentX;
    const int bottom = bounds.top() + size.ExtentY;
    EXPECT_LE(rectRight(box), right + tolerance) << describe(c);
    EXPECT_LE(rectBottom(box), bottom + tolerance) << describe(c);
}

// Property: links. Sampled: every pixel of each link's ink, and a grid over the rest.
void expectLinksHitWhereDrawn(const PropertyCase &c, const Scene &scene, const MarkupRenderOutput &size,
                              MarkupMeasureCache &cache)
{
    if (has(c, "<r ")) // turned text is hit in its line, not where it is turned to
        return;
    if (c.rightToLeft || has(c, "<of ")) // open: see kOpenFindings
        return;
    // The link's pixels are found by its colour: where another colour wins inside it (a highlight,
    // a FONT COLOR, hidden blinking text), they cannot be, and the case is left out.
    if (has(c, "<hi>") || has(c, " color=") || has(c, "<bl>"))
        return;
    // The references in the order of the links (the generator writes them as <a href="...">).
    QStringList hrefs;
    static const QRegularExpression kHref(QStringLiteral("<a href=\"([^\"]*)\">"));
    for (const QRegularExpressionMatch &m : kHref.globalMatch(c.markup))
        hrefs.append(m.captured(1));
    QList<QRect> cells;
    for (int k = 1; k <= size.AnchorCount && k <= hrefs.size(); ++k) {
        cells += linkCells(scene, k);
        const QList<QRect> own = linkCells(scene, k, false);
        const QString href = hrefs[k - 1];
        const QList<QPoint> ink = linkInk(scene, k);
        int missed = 0;
        QPoint first;
        QString found;
        for (qsizetype i = 0; i < ink.size(); i += 1 + ink.size() / 150) {
            // Ink beyond the link's cells is left out: see kOpenFindings.
            if (!std::any_of(own.begin(), own.end(), [&](const QRect &r) { return r.contains(ink[i]); }))
                continue;
            const QString hit = linkAt(scene, ink[i], &cache);
            if (hit != href && missed++ == 0) {
                first = ink[i];
                found = hit;
            }
        }
        EXPECT_EQ(missed, 0) << "pixels of link " << k << " miss it, the first at (" << first.x() << ","
                             << first.y() << ") finds \"" << found.toStdString() << "\" for " << describe(c);
    }
    const auto inCells = [&](QPoint p) {
        for (const QRect &cell : cells)
            if (cell.contains(p))
                return true;
        return false;
    };
    int stray = 0;
    QPoint first;
    for (int y = 0; y < scene.size.height(); y += 3)
        for (int x = 0; x < scene.size.width(); x += 5) {
            const QPoint p(x, y);
            if (!inCells(p) && !linkAt(scene, p, &cache).isEmpty() && stray++ == 0)
                first = p;
        }
    EXPECT_EQ(stray, 0) << "pixels beside every link hit one, the first at (" << first.x() << "," << first.y()
                        << ") for " << describe(c);
}

// Property: index. The markup many times over, scrolled in steps that fall inside lines, drawn
// clipped to a view as the dialog draws it, from the index and from the start.
void expectTheIndexDrawsAsTheStart(const PropertyCase &c)
{
    if (has(c, "<r ")) // open: see kOpenFindings
        return;
    constexpr int ViewHeight = 70;
    MarkupRenderInput in;
    in.IconList = &icons();
    in.RightToLeft = c.rightToLeft;
    for (int i = 0; i < 8; ++i)
        in.Markup += c.markup + QStringLiteral("<br>");
    const auto view = [&](int scroll, MarkupLineIndex *index) {
        QImage image(c.width, ViewHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(&image, &painter);
        canvas.setFont(c.font);
        canvas.setBrushColor(clNone);
        canvas.setClipRect(QRect(0, 0, c.width, ViewHeight));
        MirroredCanvas mirror(canvas, c.width);
        MarkupRenderInput shown = in;
        shown.Canvas = c.rightToLeft ? static_cast<Canvas *>(&mirror) : &canvas;
        shown.Bounds = rectLTRB(0, -scroll, c.width, 1 << 20);
        shown.VisibleTop = 0;
        shown.VisibleBottom = ViewHeight;
        shown.LineIndex = index;
        MarkupRenderOutput out;
        RenderMarkup(shown, out);
        return image;
    };
    MarkupLineIndex index;
    for (int scroll = 0; scroll < 600; scroll += 29) {
        const QList<QPoint> diff = differences(view(scroll, &index), view(scroll, nullptr));
        ASSERT_TRUE(diff.isEmpty()) << diff.size() << " pixels differ scrolled by " << scroll << ", the first at ("
                                    << diff[0].x() << "," << diff[0].y() << ") for " << describe(c);
    }
}

void checkProperties(const PropertyCase &c, MarkupMeasureCache &cache)
{
    MarkupRenderOutput size;
    const Scene scene = sceneFor(c, &size);
    const QImage drawn = draw(scene);
    expectInkInsideTheBounds(c, scene, drawn);
    expectInkWithinTheExtent(c, scene, size, drawn);
    expectLinksHitWhereDrawn(c, scene, size, cache);
    expectTheIndexDrawsAsTheStart(c);
}

int environmentNumber(const char *name, int fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

CanvasFont baseFont(const char *family, int size)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    CanvasFont font = QPainterCanvas(&probe).font();
    font.family = QString::fromUtf8(family);
    font.size = size;
    font.color = clBlack;
    return font;
}

// Findings of this test, each with what was wrong; each runs in every font, width and direction
// of the random cases.
const struct Finding {
    const char *markup;
    const char *wrong;
} kFindings[] = {
    {"<p indent=\"30\">Words of an indented paragraph", "ExtentX left out the indent"},
    {"<of x=\"40\">words after an offset that wrap onto the lines below it",
     "ExtentX left out the offset of the lines after the first"},
    {"<a href=\"L3\"><li>", "a bullet drawn in a link's colour was not hit"},
    {"<a href=\"L2\">&lt;tag&gt; <a href=\"L3\">\u1EA4\u1EBE\u1ED0 ",
     "marks reaching out of one piece took the point in the next piece's cell"},
    {"<p align=\"right\" indent=\"21\"><img src=\"IDX:1\" width=\"30\" height=\"12\">",
     "a right-aligned line was moved past the right edge by the indent"},
    {"<p align=\"left\" indent=\"37\" bgcolor=\"#008000\">gjpqy d\u00E9lta <li>",
     "a bullet past the line's room was drawn beyond the bounds"},
    {"<p align=\"right\">a&nbsp;b <li>", "a blank before a bullet was taken off the line's width"},
    {"<p align=\"right\" bgcolor=\"#008000\">W <img src=\"IDX:0\" wrap>",
     "a blank before an image was taken off the line's width"},
    {"<p align=\"right\"><of x=\"71\"><ul><li>mixed\u05D0\u05D1c ",
     "a right-aligned line after an offset was placed without it"},
    {"<a href=\"L1\"></hi>W ", "a </hi> without <hi> turned a link's text black"},
    {"<of x=\"34\">\u1EA4\u1EBE\u1ED0 W <li><p align=\"right\" indent=\"15\">",
     "an indent met after the line's pieces pushed them past the right edge"},
    {"<a href=\"L1\">alpha<a href=\"L3\"><li>", "a bullet's marks took the point in the link before it"},
    {"<a href=\"L4\"><font size=\"14\" face=\"DejaVu Serif\"><li>", "a bullet taller than its line was hit in the line's rows alone"},
    {"<p indent=\"39\"><of x=\"74\"><li>", "a bullet past the room of an indented offset line was drawn beyond the bounds"},
    {"<p indent=\"29\" bgcolor=\"#008000\"><of x=\"86\"><img src=\"IDX:0\" width=\"30\" height=\"12\">",
     "an image wider than the room of an indented offset line was drawn beyond the bounds"},
};

// Findings not fixed yet, and what the properties leave out for them.
//   - Marks above letters that reach up into the rows of the line above are not hit there: each
//     row belongs to one line, and a hit test lays out the line under the point alone. The link
//     property looks at the ink inside the link's cells only.
//   - Turned text with a drop shadow over paragraph backgrounds, the markup many times over, drawn
//     from the line index misses part of a band that reaches into the view from the line above;
//     not found yet why. The index property leaves out turned text.
//   - Found by longer runs (scripts/markup-property.sh, seeds 23 and 29), not analysed yet and not
//     left out of any property, so that those runs report them until they are fixed: a point
//     beside a link that mixes directions and is followed by a bullet hits it; a pixel of a link
//     wrapped over several lines in DejaVu Sans Mono 8 at width 120 hits no link.
//   - An offset behind the pen moves it back, so that the text after it is drawn over the text
//     before it, of another link or not. The link property leaves out cases with an offset.
//   - Right to left, a left-to-right run whose pieces hold brackets or punctuation is shown with
//     its pieces overlapping by a few pixels (here "ẤẾỐ" starts 3 pixels inside "tag> "), so
//     where a link meets the next piece its pixels hit the other one. The link property runs on
//     left-to-right cases only.
[[maybe_unused]] const Finding kOpenFindings[] = {
    {"gjpqyalpha12.5 <a href=\"L1\">mixed\u05D0\u05D1c </font><li><a href=\"L2\">",
     "a point beside a link that mixes directions, before a bullet, hits it"},
    {"<a href=\"L7\">12.5 charlie,gjpqy &lt;tag&gt; charlie, d\u00E9lta gjpqy \u1EA4\u1EBE\u1ED0 ",
     "in DejaVu Sans Mono 8 at width 120, a pixel of the wrapped link hits nothing"},
    {"<sh><r a=\"90\"><p align=\"left\" indent=\"25\" bgcolor=\"clhighlight\">&amp; </p>charlie, 12.5&amp; d\u00E9lta",
     "turned, shadowed text over a paragraph band: drawn from the index, a band above the view is missing"},
    {"<a href=\"L1\">Bravo <a href=\"L2\"><of x=\"11\">gjpqy ", "an offset behind the pen draws one link over another"},
    {"alpha <a href=\"L3\">\u1EA4\u1EBE\u1ED0 \u1EA4\u1EBE\u1ED0 ",
     "the marks above the second line reach into the first one's rows and are not hit"},
    {"<a href=\"L2\">&lt;tag&gt; <a href=\"L3\">\u1EA4\u1EBE\u1ED0 ",
     "right to left, the pieces of a left-to-right run overlap"},
};

// Case i of a run: the fonts, the widths and the directions in turn.
PropertyCase caseAt(int i, const QString &markup)
{
    const struct {
        const char *family;
        int size;
    } fonts[] = {{"DejaVu Sans", 9}, {"DejaVu Serif", 12}, {"DejaVu Sans Mono", 8}};
    const int widths[] = {120, 210, 330};
    return {markup, baseFont(fonts[i % 3].family, fonts[i % 3].size), widths[(i / 3) % 3], (i / 9) % 2 != 0};
}

} // namespace

TEST(MarkupProperties, FindingsStayFixed)
{
    MarkupMeasureCache cache;
    for (const Finding &f : kFindings) {
        SCOPED_TRACE(f.wrong);
        for (int i = 0; i < 18; ++i)
            checkProperties(caseAt(i, QString::fromUtf8(f.markup)), cache);
    }
}

TEST(MarkupProperties, HoldForRandomMarkup)
{
    const QString given = qEnvironmentVariable("TD_MARKUP_PROPERTY_MARKUP");
    // One markup given (to study a finding): checked in every font, width and direction.
    const int cases = given.isEmpty() ? environmentNumber("TD_MARKUP_PROPERTY_CASES", 24) : 18;
    MarkupGenerator generator(quint32(environmentNumber("TD_MARKUP_PROPERTY_SEED", 26)));
    MarkupMeasureCache cache;
    for (int i = 0; i < cases; ++i) {
        SCOPED_TRACE(i);
        checkProperties(caseAt(i, given.isEmpty() ? generator.markup() : given), cache);
        if (HasFatalFailure())
            return;
    }
}
