#include "taskdialog/qt/fontmeasures.h"
#include "taskdialog/qt/qpaintercanvas.h"
#include "taskdialog/qt/qtcolor.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <random>

using namespace Qor;

namespace {

QFont unshapedFont(const CanvasFont &font)
{
    QFont f = QPainterCanvas::toQFont(font);
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setKerning(false);
    return f;
}

// Rightmost column with dark ink, or -1.
int rightmostInk(const QImage &image)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

} // namespace

TEST(QPainterCanvas, MeasuresLikeQFontMetrics)
{
    QImage image(200, 100, QImage::Format_RGB32);
    QPainterCanvas canvas(&image);
    CanvasFont font = canvas.font();
    font.size = 10;
    canvas.setFont(font);
    const QFontMetrics fm(unshapedFont(font), &image);
    EXPECT_EQ(canvas.textExtent(QStringLiteral("Hello")),
              QSize(fm.horizontalAdvance(QStringLiteral("Hello")), fm.height()));

    QRect r(0, 0, 1000, 100);
    canvas.drawText(QStringLiteral("&Hello"), r, dtCalcRect | dtSingleLine);
    EXPECT_EQ(r.width(), fm.horizontalAdvance(QStringLiteral("Hello")));
    QRect wrapped(0, 0, fm.horizontalAdvance(QStringLiteral("Hello")) + 2, 0);
    canvas.drawText(QStringLiteral("Hello Hello Hello"), wrapped, dtCalcRect | dtWordBreak);
    EXPECT_GE(wrapped.height(), 3 * fm.height()); // three lines
    EXPECT_LT(wrapped.height(), 4 * fm.height());
}

// Laid-out texts are measured once per font, text, options and width, and kept: what the canvas
// gives must be what Qt's layout gives for each of them, wherever the rectangle stands.
TEST(QPainterCanvas, KeptMeasuresOfLaidOutTextsAreQtsOwn)
{
    QImage image(200, 100, QImage::Format_RGB32);
    QPainterCanvas canvas(&image);
    const CanvasFont font = canvas.font();
    const QString texts[] = {
        QStringLiteral("Hello Hello Hello"),
        QStringLiteral("&Save && close"),
        QStringLiteral("one\ntwo\n\nfour"),
        QStringLiteral("a\tb\tc"),
        QStringLiteral("\u0645\u0631\u062D\u0628\u0627 Hello \u05E9\u05DC\u05D5\u05DD"),
        QStringLiteral("\u4F60\u597D\u4E16\u754C\u4F60\u597D"),
        QString(),
    };
    const unsigned options[] = {dtWordBreak | dtNoPrefix | dtExpandTabs, dtWordBreak, dtSingleLine | dtNoPrefix};
    const int widths[] = {40, 90, 1000};
    const QPoint places[] = {{0, 0}, {13, 7}, {-5, 1000}};
    for (int pass = 0; pass < 2; ++pass) // the second pass measures from what the first one kept
        for (const QString &text : texts)
            for (unsigned option : options)
                for (int width : widths)
                    for (QPoint at : places) {
                        SCOPED_TRACE(testing::Message()
                                     << text.toStdString() << " options " << option << " width " << width << " at "
                                     << at.x() << "," << at.y() << " pass " << pass);
                        const bool shaped = textShaping(text) == TextShaping::Shaped;
                        const QFontMetrics fm(shaped ? QPainterCanvas::toQFont(font) : unshapedFont(font), &image);
                        int qtFlags = Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop;
                        qtFlags |= (option & dtSingleLine) ? Qt::TextSingleLine : Qt::TextWordWrap;
                        if (option & dtExpandTabs)
                            qtFlags |= Qt::TextExpandTabs;
                        if (!(option & dtNoPrefix))
                            qtFlags |= Qt::TextShowMnemonic;
                        const int measureWidth = (option & dtWordBreak) ? width : 100000;
                        QRect expected = fm.boundingRect(QRect(at, QSize(measureWidth, 100000)), qtFlags, text);
                        if (text.isEmpty())
                            expected = QRect(at, QSize(0, fm.height()));

                        QRect r(at, QSize(width, 10));
                        canvas.drawText(text, r, dtCalcRect | option);
                        EXPECT_EQ(r.size(), expected.size());
                    }
}

// Word-wrapped text of words, blanks and ". , : ;" is measured from its advances: where the canvas
// tells the box so, it is the one Qt's layout gives, in every size and style and at every width;
// texts it cannot tell are left to Qt's layout.
TEST(FontMeasures, WrappedTextBoxesFromAdvancesAreQtsOwn)
{
    QImage image(10, 10, QImage::Format_RGB32);
    std::mt19937 random(11);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const QString punctuation = QStringLiteral(".,:;");
    QStringList texts = {
        QStringLiteral("Hello Hello Hello"),
        QStringLiteral("Line 12 of a long report: see entry 12 for details."),
        QStringLiteral("trailing blanks   "),
        QStringLiteral("two  blanks  between  words"),
        QStringLiteral("Averyveryverylongwordthatdoesnotfitanyline and more"),
        QStringLiteral("a.b c,d e:f g;h end."),
        QStringLiteral("x"),
    };
    for (int i = 0; i < 300; ++i) {
        QString text;
        const int words = 1 + int(random() % 40);
        for (int w = 0; w < words; ++w) {
            const int length = 1 + int(random() % 12);
            for (int k = 0; k < length; ++k)
                text += letters[int(random() % letters.size())];
            if (random() % 5 == 0)
                text += punctuation[int(random() % punctuation.size())];
            if (w + 1 < words || random() % 4 == 0)
                text += QString(1 + int(random() % 2), QLatin1Char(' '));
        }
        texts.append(text);
    }
    struct Face {
        int size;
        int style;
    };
    const Face faces[] = {{7, 0}, {9, 0}, {9, fsBold}, {12, fsItalic}, {16, fsBold | fsItalic}};
    const int widths[] = {1, 40, 123, 258, 400};
    int told = 0, toldInColumns = 0, columns = 0;
    for (const Face &face : faces) {
        CanvasFont font;
        font.family = QStringLiteral("Sans Serif");
        font.size = face.size;
        font.style = face.style;
        const QFont qfont = unshapedFont(font);
        FontMeasures measures(QPainterCanvas::toQFont(font), &image);
        const QFontMetrics fm(qfont, &image);
        for (const QString &text : std::as_const(texts))
            for (const int width : widths) {
                const std::optional<QRect> box = measures.wrappedRect(text, width);
                columns += width >= 123;
                if (!box)
                    continue;
                ++told;
                toldInColumns += width >= 123;
                const QRect expected =
                    fm.boundingRect(QRect(0, 0, width, 100000),
                                    Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
                ASSERT_EQ(*box, expected)
                    << text.toStdString() << " " << width << " wide, size " << face.size << " style " << face.style;
            }
    }
    EXPECT_GT(told, 1000);
    EXPECT_GT(toldInColumns * 2, columns) << "most texts in a dialog's columns were left to Qt's layout";
    // Texts whose lines may break elsewhere, or start with a blank, are not told.
    FontMeasures measures(QPainterCanvas::toQFont(CanvasFont{}), &image);
    for (const char *text : {" leading blank", "well-known words", "version 1.5 of it", "path/to/file", "(said) so",
                             "quoted \"words\"", "tab\there", "line\nbreak", "caf\u00e9", ". first"})
        EXPECT_FALSE(measures.wrappedRect(QString::fromUtf8(text), 100)) << text;
}

// Text that needs no shaping is measured from per-character advances; the sum must be what Qt's
// own layout of the whole text gives, rounding included, in every size and style.
TEST(QPainterCanvas, AdvanceSumsEqualQtLayoutOfTheWholeText)
{
    const QString texts[] = {
        QStringLiteral("The quick brown fox jumps over the lazy dog."),
        QStringLiteral("AVAWAYTo Ty Wa LT -- \u2014 \u201Cquoted\u201D \u2026"),
        QStringLiteral("\u00C4rger \u00FCber \u00E9t\u00E9 \u00F1and\u00FA, \u0141\u00F3d\u017A \u20AC 12,50 \u00A7 3"),
        QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"),
        QStringLiteral("non\u00A0breaking blanks\u00A0and  double  blanks "),
    };
    QImage image(10, 10, QImage::Format_RGB32);
    QPainterCanvas canvas(&image);
    for (const int size : {7, 9, 10, 11, 13, 20}) {
        for (const int style : {0, int(fsBold), int(fsItalic), int(fsBold | fsItalic)}) {
            CanvasFont font = canvas.font();
            font.family = QStringLiteral("DejaVu Sans");
            font.size = size;
            font.style = style;
            canvas.setFont(font);
            const QFontMetrics fm(unshapedFont(font), &image);
            for (const QString &text : texts) {
                EXPECT_EQ(canvas.textExtent(text).width(), fm.horizontalAdvance(text))
                    << text.toStdString() << " at " << size << " pt, style " << style;
            }
        }
    }
}

// Scripts drawn without shaping (Greek, Cyrillic, Hebrew, CJK, kana, Hangul, symbols) are measured from
// per-character advances too, also where their characters come from a fallback font: the sum must
// be what Qt's layout of the whole text gives, for random words of each script.
TEST(QPainterCanvas, AdvanceSumsEqualQtLayoutInScriptsDrawnUnshaped)
{
    const struct {
        char16_t first;
        int count;
    } ranges[] = {{0x3B1, 25},    {0x391, 25},      {0x1F00, 0x70}, {0x430, 32},    {0x400, 0x82},
                  {0x500, 0x30},  {0x4E00, 0x5000}, {0x3041, 0x56}, {0x30A1, 0x5A}, {0xAC00, 0x2BA4},
                  {0xFF01, 0x5F}, {0x2190, 0x170},  {0x2100, 0x50}, {0x3000, 0x2A}, {0x5D0, 27}};
    std::mt19937 random(26);
    QImage image(10, 10, QImage::Format_RGB32);
    QPainterCanvas canvas(&image);
    for (const int size : {7, 9, 10, 13, 20}) {
        for (const int style : {0, int(fsBold), int(fsItalic)}) {
            CanvasFont font = canvas.font();
            font.family = QStringLiteral("DejaVu Sans");
            font.size = size;
            font.style = style;
            canvas.setFont(font);
            const QFontMetrics fm(unshapedFont(font), &image);
            for (const auto &range : ranges) {
                QString text;
                for (int n = 0; n < 12; ++n) {
                    if (n % 4 == 3)
                        text += QLatin1Char(n % 8 == 3 ? ' ' : 'a');
                    else
                        text += QChar(char16_t(range.first + random() % unsigned(range.count)));
                }
                ASSERT_EQ(textShaping(text), TextShaping::Unshaped) << text.toStdString();
                EXPECT_EQ(canvas.textExtent(text).width(), fm.horizontalAdvance(text))
                    << text.toStdString() << " at " << size << " pt, style " << style;
            }
        }
    }
}

// Which texts are drawn without shaping: Hebrew letters are, as long as no point or mark sits on
// them and no bracket beside them could be drawn mirrored.
TEST(TextShaping, HebrewLettersNeedNoShapingUnlessPointedOrBracketed)
{
    const struct {
        const char *name;
        QString text;
        TextShaping expected;
    } cases[] = {
        {"Latin", QStringLiteral("(plain) text"), TextShaping::Advances},
        {"Hebrew letters", QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD."), TextShaping::Unshaped},
        {"Hebrew and Latin", QStringLiteral("Qt \u05D0\u05D1\u05D2 6, \u05F0\u05F3"), TextShaping::Unshaped},
        {"Hebrew with points", QStringLiteral("\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD"), TextShaping::Shaped},
        {"Hebrew with cantillation", QStringLiteral("\u05D0\u0591\u05D1"), TextShaping::Shaped},
        {"Hebrew in brackets", QStringLiteral("(\u05D0\u05D1\u05D2)"), TextShaping::Shaped},
        {"Hebrew beside a less-than sign", QStringLiteral("\u05D0 < \u05D1"), TextShaping::Shaped},
        {"Arabic", QStringLiteral("\u0645\u0631\u062D\u0628\u0627"), TextShaping::Shaped},
    };
    for (const auto &c : cases)
        EXPECT_EQ(textShaping(c.text), c.expected) << c.name;
}

// Hebrew letters drawn without shaping look as a full shaping draws them, right to left and left
// to right, in each style: the fonts' Hebrew has no kerning or substitution of unpointed letters.
TEST(QPainterCanvas, HebrewDrawnUnshapedLooksAsFullyShaped)
{
    const QString text = QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05DE\u05DC\u05DA "
                                        "\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5\u05D6\u05D7\u05D8\u05D9\u05DA\u05DB "
                                        "\u05DC\u05DD\u05DE\u05DF\u05E0\u05E1\u05E2\u05E3\u05E4\u05E5\u05E6\u05E7 "
                                        "\u05E8\u05E9\u05EA\u05F0\u05F1\u05F2.");
    ASSERT_EQ(textShaping(text), TextShaping::Unshaped);
    for (const char *family : {"DejaVu Sans", "DejaVu Serif"}) {
        for (const int size : {8, 10, 14}) {
            for (const int style : {0, int(fsBold), int(fsItalic)}) {
                for (const unsigned reading : {0u, unsigned(dtRtlReading)}) {
                    const auto drawn = [&](bool canvasDraws) {
                        QImage image(560, 40, QImage::Format_RGB32);
                        image.fill(Qt::white);
                        QPainter painter(&image);
                        QPainterCanvas canvas(&image, &painter);
                        CanvasFont font = canvas.font();
                        font.family = QString::fromLatin1(family);
                        font.size = size;
                        font.style = style;
                        font.color = clBlack;
                        canvas.setFont(font);
                        canvas.setBrushColor(clNone);
                        QRect cell(5, 5, 550, 30);
                        if (canvasDraws) {
                            canvas.drawText(text, cell, dtSingleLine | dtNoPrefix | reading);
                        } else {
                            painter.setFont(QPainterCanvas::toQFont(font));
                            painter.setPen(Qt::black);
                            painter.setLayoutDirection(reading ? Qt::RightToLeft : Qt::LeftToRight);
                            painter.drawText(cell, Qt::AlignAbsolute | Qt::AlignLeft | Qt::TextSingleLine, text);
                        }
                        return image;
                    };
                    const QImage byCanvas = drawn(true);
                    ASSERT_GE(rightmostInk(byCanvas), 5) << family;
                    EXPECT_EQ(byCanvas, drawn(false))
                        << family << " at " << size << " pt, style " << style << (reading ? ", right to left" : "");
                }
            }
        }
    }
}

// The canvas measures words and whole lines of any script and direction as Qt lays them out with
// the font it draws them with: the advance of a one-line QTextLayout, rounded as QFontMetrics
// rounds it. Words are measured with their trailing blank, as the markup engine cuts them.
TEST(QPainterCanvas, WordAndLineWidthsAreThoseOfQtsLayoutInEveryDirection)
{
    const QString lines[] = {
        // Arabic, joined letters and a lam-alef ligature.
        QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 \u0644\u0627 "
                       "\u0633\u0644\u0627\u0645"),
        // Hebrew, with final letters, a full stop and a pointed word.
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05DE\u05DC\u05DA. "
                       "\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD"),
        // CJK ideographs, kana and full-width punctuation from a fallback font.
        QStringLiteral("\u6F22\u5B57\u304B\u306A \u30AB\u30BF\u30AB\u30CA\u3002 \u4E2D\u6587\uFF0C\u6587\u5B57"),
        // Mixed directions: Hebrew and Arabic inside Latin, digits, brackets.
        QStringLiteral("Qt 6 \u05D0\u05D1\u05D2 (\u05D3\u05D4) and \u0633\u0644\u0627\u0645 42, AVAWAY"),
        QStringLiteral("\u05D0\u05D1\u05D2 abc \u05D3\u05D4\u05D5 123 \u0645\u0631\u062D\u0628\u0627 xyz"),
    };
    QImage image(10, 10, QImage::Format_RGB32);
    QPainterCanvas canvas(&image);
    // Qt's own layout of text in the font the canvas draws it with.
    const auto qtWidth = [&](const QString &text) {
        const bool shaped = textShaping(text) == TextShaping::Shaped;
        QFont font = QPainterCanvas::toQFont(canvas.font());
        if (!shaped)
            font = unshapedFont(canvas.font());
        QTextLayout layout(text, font, &image);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setNumColumns(int(text.size()));
        layout.endLayout();
        return qRound(line.horizontalAdvance());
    };
    for (const int size : {8, 10, 13}) {
        for (const int style : {0, int(fsBold), int(fsItalic)}) {
            CanvasFont font = canvas.font();
            font.family = QStringLiteral("DejaVu Sans");
            font.size = size;
            font.style = style;
            canvas.setFont(font);
            for (const QString &text : lines) {
                SCOPED_TRACE(text.toStdString() + " at " + std::to_string(size) + " pt, style "
                             + std::to_string(style));
                EXPECT_EQ(canvas.textExtent(text).width(), qtWidth(text));
                for (qsizetype start = 0; start < text.size();) {
                    const qsizetype blank = text.indexOf(QLatin1Char(' '), start);
                    const qsizetype end = blank < 0 ? text.size() : blank + 1;
                    const QString word = text.mid(start, end - start);
                    EXPECT_EQ(canvas.textExtent(word).width(), qtWidth(word)) << word.toStdString();
                    start = end;
                }
            }
        }
    }
}

// Where the canvas says a text ends is where the next piece of the line is drawn. Drawing the text
// and a bar after it in one call must put the bar where drawing them apart, the bar at the
// measured width, puts it: for every script, whether it is shaped or not. The bar is a Latin
// letter, so that it keeps its own font in the text of any script.
TEST(QPainterCanvas, MeasuredWidthIsDrawnWidthInEveryScript)
{
    const struct {
        const char *script;
        QString text;
        bool rightToLeft = false;
    } cases[] = {
        {"Latin kerning pairs", QStringLiteral("AVAVAWAYTo Ty LT")},
        {"Latin accents", QStringLiteral("\u00C4rger \u00FCber \u00E9t\u00E9")},
        {"Greek",
         QStringLiteral("\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC \u03BA\u03B5\u03AF\u03BC\u03B5\u03BD\u03BF")},
        {"Cyrillic",
         QStringLiteral("\u041A\u0438\u0440\u0438\u043B\u043B\u0438\u0446\u0430 \u0422\u0435\u043A\u0441\u0442")},
        {"Hebrew", QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"), true},
        {"Arabic", QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"), true},
        {"Devanagari", QStringLiteral("\u0928\u092E\u0938\u094D\u0924\u0947 \u0939\u093F\u0928\u094D\u0926\u0940")},
        {"Thai", QStringLiteral("\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22")},
        {"CJK", QStringLiteral("\u6F22\u5B57\u304B\u306A\u30AB\u30CA\u3002\uD55C\uAE00")},
        {"emoji", QStringLiteral("\U0001F600\U0001F389\U0001F44D\U0001F3FD")},
        {"combining marks", QStringLiteral("e\u0301te\u0301 A\u030Angstro\u0308m")},
    };
    const QString bar = QStringLiteral("l");
    // Right-to-left text would take the bar to its left; a left-to-right mark keeps the line
    // left-to-right, so that the bar follows the text on its right as the next piece would.
    const QString leftToRight = QStringLiteral("\u200E");
    // Draws on a white image with a black 28-point font; returns the image.
    const auto drawn = [](const std::function<void(QPainterCanvas &)> &draw) {
        QImage image(600, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(&image, &painter);
        CanvasFont font = canvas.font();
        font.family = QStringLiteral("DejaVu Sans");
        font.size = 28;
        font.color = clBlack;
        canvas.setFont(font);
        canvas.setBrushColor(clNone);
        draw(canvas);
        return image;
    };
    for (const auto &c : cases) {
        const QImage together = drawn([&](QPainterCanvas &canvas) {
            canvas.textOut(10, 10, (c.rightToLeft ? leftToRight : QString()) + c.text + bar);
        });
        int measured = 0;
        const QImage apart = drawn([&](QPainterCanvas &canvas) {
            measured = canvas.textExtent(c.text).width();
            canvas.textOut(10, 10, c.text);
            canvas.textOut(10 + measured, 10, bar);
        });
        const int inkTogether = rightmostInk(together);
        ASSERT_GT(inkTogether, 10 + measured / 2) << c.script << ": nothing drawn";
        EXPECT_NEAR(rightmostInk(apart), inkTogether, 1) << c.script << ", measured " << measured;
    }
}

// Devices of other resolutions (other screens) are measured for their own resolution.
TEST(QPainterCanvas, MeasuresEachResolutionForItself)
{
    QImage normal(10, 10, QImage::Format_RGB32);
    QImage dense(10, 10, QImage::Format_RGB32);
    dense.setDotsPerMeterX(qRound(192 / 0.0254));
    dense.setDotsPerMeterY(qRound(192 / 0.0254));
    const QString text = QStringLiteral("Measured twice, \u041A\u0438\u0440\u0438\u043B\u043B\u0438\u0446\u0430");
    QPainterCanvas first(&normal);
    QPainterCanvas second(&dense);
    for (QPainterCanvas *canvas : {&first, &second}) {
        CanvasFont font = canvas->font();
        font.family = QStringLiteral("DejaVu Sans");
        font.size = 10;
        canvas->setFont(font);
    }
    const QSize small = first.textExtent(text);
    const QSize large = second.textExtent(text);
    EXPECT_EQ(large.width(), QFontMetrics(unshapedFont(second.font()), &dense).horizontalAdvance(text));
    EXPECT_EQ(large.height(), QFontMetrics(unshapedFont(second.font()), &dense).height());
    EXPECT_GT(large.width(), small.width() * 3 / 2);
    EXPECT_EQ(first.textExtent(text), small);
}

TEST(QPainterCanvas, DrawsRectanglesLinesAndText)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    canvas.setBrushColor(rgbColor(240, 240, 240));
    canvas.setPenColor(clRed);
    canvas.rectangle(rectLTRB(0, 0, 10, 10));
    canvas.setPenColor(clBlue);
    canvas.moveTo(0, 20);
    canvas.lineTo(10, 20);
    canvas.setBrushColor(clNone);
    CanvasFont font = canvas.font();
    font.color = clBlack;
    font.size = 12;
    canvas.setFont(font);
    QRect textRect(20, 0, 40, 40);
    canvas.drawText(QStringLiteral("X"), textRect, dtSingleLine | dtVCenter);
    painter.end();

    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0)); // outline
    EXPECT_EQ(image.pixel(9, 9), qRgb(255, 0, 0)); // right/bottom edge exclusive of 10
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 5), qRgb(240, 240, 240)); // fill
    EXPECT_EQ(image.pixel(9, 20), qRgb(0, 0, 255));    // line up to the end point
    EXPECT_EQ(image.pixel(10, 20), qRgb(255, 255, 255));
    bool dark = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 60; ++x)
            dark |= qGray(image.pixel(x, y)) < 100;
    EXPECT_TRUE(dark) << "text was drawn";
}

TEST(QtColor, ResolvesRgbSystemAndNone)
{
    EXPECT_EQ(toQColor(0x00C45300), QColor(0, 0x53, 0xC4));
    EXPECT_FALSE(toQColor(clNone).isValid());
    EXPECT_TRUE(toQColor(clBtnFace).isValid());
    EXPECT_EQ(fromQColor(QColor(1, 2, 3)), rgbColor(1, 2, 3));
}

// What one canvas measured serves every other canvas of the process on a device of the same
// resolution, and is dropped when the installed fonts or the application font change.
TEST(FontMeasureCache, SharedByCanvasesAndDroppedWhenFontsChange)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QImage sameResolution(20, 20, QImage::Format_ARGB32);
    QImage otherResolution(10, 10, QImage::Format_RGB32);
    otherResolution.setDotsPerMeterY(qRound(144 / 0.0254));
    CanvasFont font;
    font.family = QStringLiteral("DejaVu Sans");
    font.size = 10;

    // The measures compared stay alive, so equal addresses mean the same entry.
    const std::shared_ptr<FontMeasures> first = FontMeasureCache::measures(font, &image);
    EXPECT_EQ(FontMeasureCache::measures(font, &sameResolution).get(), first.get());
    EXPECT_NE(FontMeasureCache::measures(font, &otherResolution).get(), first.get());

    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_GE(id, 0);
    const std::shared_ptr<FontMeasures> afterAdding = FontMeasureCache::measures(font, &image);
    EXPECT_NE(afterAdding.get(), first.get());
    QFontDatabase::removeApplicationFont(id);
    const std::shared_ptr<FontMeasures> afterRemoving = FontMeasureCache::measures(font, &image);
    EXPECT_NE(afterRemoving.get(), afterAdding.get());

    const QFont applicationFont = QGuiApplication::font();
    QFont bigger = applicationFont;
    bigger.setPointSize(applicationFont.pointSize() + 3);
    QGuiApplication::setFont(bigger);
    EXPECT_NE(FontMeasureCache::measures(font, &image).get(), afterRemoving.get());
    QGuiApplication::setFont(applicationFont);
}

// Frames drawn by the canvas are pixel for pixel those of a QPainter stroking the rectangle
// with the canvas's pen (flat caps, mitred joins), filled first with the brush.
TEST(QPainterCanvas, RectangleFramesAreThoseOfTheStrokedPen)
{
    struct Case {
        const char *name;
        QRect rect;
        int penWidth;
        PenStyle style;
        TColor brush;
        bool antialiased;
        qreal pixelRatio;
    };
    const Case cases[] = {
        {"one pixel", QRect(3, 4, 40, 20), 1, PenStyle::Solid, clNone, false, 1},
        {"cosmetic", QRect(3, 4, 40, 20), 0, PenStyle::Solid, clNone, false, 1},
        {"filled", QRect(0, 0, 50, 30), 1, PenStyle::Solid, rgbColor(200, 220, 240), false, 1},
        {"two by two", QRect(5, 5, 2, 2), 1, PenStyle::Solid, clNone, false, 1},
        {"three high", QRect(5, 5, 9, 3), 1, PenStyle::Solid, clNone, false, 1},
        {"one wide", QRect(5, 5, 1, 9), 1, PenStyle::Solid, clNone, false, 1},
        {"one high", QRect(5, 5, 9, 1), 1, PenStyle::Solid, clNone, false, 1},
        {"wide pen", QRect(6, 6, 30, 20), 3, PenStyle::Solid, clNone, false, 1},
        {"dotted", QRect(3, 4, 40, 20), 1, PenStyle::Dot, clNone, false, 1},
        {"antialiased", QRect(3, 4, 40, 20), 1, PenStyle::Solid, clNone, true, 1},
        {"double resolution", QRect(3, 4, 40, 20), 1, PenStyle::Solid, clNone, false, 2},
        {"one and a half", QRect(3, 4, 40, 20), 1, PenStyle::Solid, clNone, false, 1.5},
    };
    const auto blank = [](qreal ratio) {
        QImage image(qRound(60 * ratio), qRound(40 * ratio), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        return image;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage drawn = blank(c.pixelRatio);
        {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing, c.antialiased);
            QPainterCanvas canvas(&drawn, &painter);
            canvas.setBrushColor(c.brush);
            canvas.setPenColor(rgbColor(200, 0, 0));
            canvas.setPenWidth(c.penWidth);
            canvas.setPenStyle(c.style);
            canvas.rectangle(c.rect);
        }
        QImage stroked = blank(c.pixelRatio);
        {
            QPainter painter(&stroked);
            painter.setRenderHint(QPainter::Antialiasing, c.antialiased);
            if (c.brush != clNone)
                painter.fillRect(c.rect, toQColor(c.brush));
            QPen pen(QColor(200, 0, 0));
            pen.setWidth(c.penWidth);
            pen.setStyle(c.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.drawRect(c.rect.adjusted(0, 0, -1, -1));
        }
        EXPECT_EQ(drawn, stroked);
    }
}

namespace {

// A text cell as the canvas draws it, with the canvas's own judgement whether to clip, or with the
// painter already clipped to the cell: what drawing clipped to the cell, as it always was, gives.
struct TextCell {
    QString text;
    QRect rect;
    unsigned flags = dtSingleLine | dtBottom | dtNoPrefix;
};

struct CellFont {
    QString family = QStringLiteral("DejaVu Sans");
    int size = 10;
    int style = 0;
    int orientation = 0;
    TColor brush = clNone;
};

enum class Clip { Unclipped, Clipped };

QImage drawnCells(const CellFont &cellFont, const QList<TextCell> &cells, QSize size, Clip clip)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    CanvasFont font = canvas.font();
    font.family = cellFont.family;
    font.size = cellFont.size;
    font.style = cellFont.style;
    font.orientation = cellFont.orientation;
    font.color = clBlack;
    canvas.setFont(font);
    canvas.setBrushColor(cellFont.brush);
    for (const TextCell &cell : cells) {
        if (clip == Clip::Clipped)
            painter.setClipRect(cell.rect);
        QRect rect = cell.rect;
        canvas.drawText(cell.text, rect, cell.flags);
        painter.setClipping(false);
    }
    return image;
}

} // namespace

// The canvas clips a text to its cell only where the clip cuts something: ink that reaches past
// the cell (overhangs, accents, wide text, short cells, shaped scripts, turned text) is cut as
// before, and text whose ink lies inside is left unclipped. Either way each pixel is what
// drawing clipped to the cell gives.
TEST(QPainterCanvas, TextIsClippedToItsCellExactlyWhereTheClipCuts)
{
    // Nothing: the clip cuts nothing, and the canvas judges so from the text alone. NothingSeen:
    // the clip cuts nothing, but more than the text is judged (an elided text, a fill, a prefix).
    enum class Cut { Nothing, NothingSeen, Something };
    struct Case {
        const char *name;
        CellFont font;
        TextCell cell;
        Cut cut;
    };
    const unsigned line = dtSingleLine | dtNoPrefix;
    const CellFont sans;
    const CellFont italic{QStringLiteral("DejaVu Serif"), 20, fsItalic};
    const CellFont underlined{QStringLiteral("DejaVu Sans"), 10, fsUnderline};
    const CellFont struck{QStringLiteral("DejaVu Sans"), 10, fsStrikeOut};
    const CellFont filled{QStringLiteral("DejaVu Sans"), 10, 0, 0, rgbColor(255, 200, 0)};
    const Case cases[] = {
        {"plain Latin in a roomy cell",
         sans,
         {QStringLiteral("Plain text, 42 pieces."), QRect(10, 10, 300, 30)},
         Cut::Nothing},
        {"descenders in a cell as tall as the font",
         sans,
         {QStringLiteral("gjpqy |_ Ag"), QRect(10, 10, 200, 15)},
         Cut::Nothing},
        {"top aligned", sans, {QStringLiteral("gjpqy Ag"), QRect(10, 10, 200, 15), line}, Cut::Nothing},
        {"centred both ways",
         sans,
         {QStringLiteral("Centred gy"), QRect(10, 10, 200, 16), line | dtCenter | dtVCenter},
         Cut::Nothing},
        {"right aligned",
         sans,
         {QStringLiteral("Right gq"), QRect(10, 10, 200, 15), line | dtRight | dtBottom},
         Cut::Nothing},
        {"elided",
         sans,
         {QStringLiteral("A text too long for its cell"), QRect(10, 10, 90, 15), line | dtBottom | dtEndEllipsis},
         Cut::NothingSeen},
        {"italic overhang at the right edge",
         italic,
         {QStringLiteral("Self"), QRect(10, 10, 150, 40), line | dtRight},
         Cut::Something},
        {"italic overhang at the left edge", italic, {QStringLiteral("jam"), QRect(30, 10, 100, 40)}, Cut::Something},
        {"accent above the ascent",
         {QStringLiteral("Nimbus Sans"), 10},
         {QStringLiteral("\u01FA\u01FA"), QRect(10, 10, 60, 19), line},
         Cut::Something},
        {"dotted S below, shaped",
         {QStringLiteral("DejaVu Sans"), 10},
         {QStringLiteral("\u1E68\u1E68"), QRect(10, 10, 60, 12)},
         Cut::Something},
        {"combining marks",
         sans,
         {QStringLiteral("A\u030A\u0301 e\u0301\u0300"), QRect(10, 10, 60, 12)},
         Cut::Something},
        {"Arabic",
         sans,
         {QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"),
          QRect(10, 10, 40, 13), line | dtRtlReading | dtRight},
         Cut::Something},
        {"Hebrew",
         sans,
         {QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"), QRect(10, 10, 30, 15),
          line | dtRtlReading},
         Cut::Something},
        {"emoji", sans, {QStringLiteral("\U0001F600\U0001F389 ok"), QRect(10, 10, 20, 10)}, Cut::Something},
        {"wider than its cell", sans, {QStringLiteral("Wider than the cell"), QRect(10, 10, 50, 15)}, Cut::Something},
        {"cell shorter than the font", sans, {QStringLiteral("Short Ag"), QRect(10, 10, 200, 9)}, Cut::Something},
        {"underline in a cell as tall as the font",
         underlined,
         {QStringLiteral("Link text"), QRect(10, 10, 200, 15)},
         Cut::Nothing},
        {"underline below a short cell",
         underlined,
         {QStringLiteral("Link text"), QRect(10, 10, 200, 12), line},
         Cut::Something},
        {"underline right aligned",
         underlined,
         {QStringLiteral("Linked"), QRect(10, 10, 60, 15), line | dtRight | dtBottom},
         Cut::Nothing},
        {"strike-out", struck, {QStringLiteral("Struck out"), QRect(10, 10, 200, 15)}, Cut::Nothing},
        {"strike-out of blanks wider than the cell",
         struck,
         {QStringLiteral("a          "), QRect(10, 10, 20, 15)},
         Cut::Something},
        {"turned text",
         {QStringLiteral("DejaVu Sans"), 10, 0, 900},
         {QStringLiteral("Turned"), QRect(20, 60, 100, 15)},
         Cut::Something},
        {"tabs laid out by the canvas",
         sans,
         {QStringLiteral("a\tb\tc"), QRect(10, 10, 40, 15), line | dtExpandTabs},
         Cut::Something},
        {"tabs drawn by Qt", sans, {QStringLiteral("Tab\there"), QRect(10, 10, 35, 15)}, Cut::Something},
        {"mnemonic underline",
         sans,
         {QStringLiteral("&gap"), QRect(10, 10, 200, 14), dtSingleLine | dtBottom},
         Cut::NothingSeen},
        {"filled cell wider than the text",
         filled,
         {QStringLiteral("Filled"), QRect(10, 10, 200, 17)},
         Cut::NothingSeen},
        {"filled cell narrower than the text",
         filled,
         {QStringLiteral("Filled text"), QRect(10, 10, 30, 15)},
         Cut::Something},
    };
    const QSize size(320, 100);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage clipped = drawnCells(c.font, {c.cell}, size, Clip::Clipped);
        EXPECT_EQ(drawnCells(c.font, {c.cell}, size, Clip::Unclipped), clipped);
        // The case shows what it is about: the clip cuts ink, or the text would be left unclipped.
        TextCell unclipped = c.cell;
        unclipped.flags |= dtNoClip;
        const bool cuts = drawnCells(c.font, {unclipped}, size, Clip::Unclipped) != clipped;
        EXPECT_EQ(cuts, c.cut == Cut::Something);
        if (c.cut == Cut::Nothing) {
            QImage image(size, QImage::Format_RGB32);
            QPainter painter(&image);
            CanvasFont font;
            font.family = c.font.family;
            font.size = c.font.size;
            font.style = c.font.style;
            EXPECT_FALSE(textMayLeaveCell(*FontMeasureCache::measures(font, &image), painter, font, c.cell.text,
                                          c.cell.rect, c.cell.flags))
                << "clipped for nothing";
        }
    }
}

// Every character the canvas may leave unclipped, alone in a cell as wide as its advance and as
// tall as the font, in several faces, sizes and alignments, underlined and struck out: the
// canvas's pixels are those of drawing clipped to the cell. Cells lie apart, so that ink a
// missing clip lets out lands on the blank between them.
TEST(QPainterCanvas, UnclippedCharactersDrawAsClippedOnes)
{
    QString characters;
    for (char16_t c = 0x20; c < 0x250; ++c)
        if (c < 0x7F || c >= 0xA0)
            characters += QChar(c);
    for (char16_t c = 0x2010; c <= 0x205E; ++c)
        characters += QChar(c);
    const struct {
        QString family;
        int size;
        int style;
    } faces[] = {
        {QStringLiteral("DejaVu Sans"), 9, 0},
        {QStringLiteral("DejaVu Sans"), 10, fsUnderline},
        {QStringLiteral("DejaVu Sans"), 13, fsItalic | fsStrikeOut},
        {QStringLiteral("DejaVu Serif"), 11, fsBold | fsItalic | fsUnderline},
        {QStringLiteral("Nimbus Roman"), 12, fsItalic},
        {QStringLiteral("Nimbus Sans"), 10, fsUnderline | fsStrikeOut},
    };
    // Alignments and changes to the cell's height: odd and even room around the line.
    const struct {
        unsigned alignment;
        std::initializer_list<int> heightChanges;
    } placements[] = {{dtBottom, {0, -1}}, {0, {0, 1}}, {dtVCenter | dtCenter, {0, -1, 1}}, {dtRight, {0}}};
    QImage image(10, 10, QImage::Format_RGB32);
    QPainterCanvas measuring(&image);
    for (const auto &face : faces) {
        CanvasFont font = measuring.font();
        font.family = face.family;
        font.size = face.size;
        font.style = face.style;
        measuring.setFont(font);
        const int height = measuring.textExtent(QStringLiteral("x")).height();
        for (const auto &[alignment, heightChanges] : placements) {
            for (const int heightChange : heightChanges) {
                SCOPED_TRACE(QStringLiteral("%1 %2 pt, style %3, alignment %4, height %5")
                                 .arg(face.family)
                                 .arg(face.size)
                                 .arg(face.style)
                                 .arg(alignment)
                                 .arg(heightChange)
                                 .toStdString());
                const int pitch = 3 * height;
                constexpr int kColumns = 32;
                QList<TextCell> cells;
                int leftUnclipped = 0;
                for (qsizetype i = 0; i < characters.size(); ++i) {
                    const QString text = characters.mid(i, 1);
                    const QPoint at(pitch / 2 + int(i % kColumns) * pitch, pitch / 2 + int(i / kColumns) * pitch);
                    const QRect cell(at, QSize(measuring.textExtent(text).width(), height + heightChange));
                    cells.append({text, cell, dtSingleLine | dtNoPrefix | alignment});
                    QPainter painter(&image);
                    leftUnclipped += !textMayLeaveCell(*FontMeasureCache::measures(font, &image), painter, font, text,
                                                       cell, dtSingleLine | dtNoPrefix | alignment);
                }
                const QSize size(kColumns * pitch + pitch, int(characters.size() / kColumns + 2) * pitch);
                const CellFont cellFont{face.family, face.size, face.style};
                EXPECT_EQ(drawnCells(cellFont, cells, size, Clip::Unclipped),
                          drawnCells(cellFont, cells, size, Clip::Clipped));
                // Many characters fit cells like those of marked-up lines (bottom aligned, as tall
                // as the font): the sweep is worth nothing if all are clipped.
                if (alignment == dtBottom && heightChange == 0)
                    EXPECT_GT(leftUnclipped, characters.size() / 4);
            }
        }
    }
}

// Text drawn without a clip leaves its font and pen on the painter for the next text: what the
// canvas draws next must not depend on it. A run of drawings on one painter gives the pixels of
// the same drawings each made on a fresh painter.
TEST(QPainterCanvas, DrawingDoesNotDependOnWhatWasDrawnBefore)
{
    const auto setText = [](QPainterCanvas &canvas, TColor color, int style) {
        CanvasFont font = canvas.font();
        font.family = QStringLiteral("DejaVu Sans");
        font.size = 10;
        font.color = color;
        font.style = style;
        canvas.setFont(font);
    };
    const std::function<void(QPainterCanvas &)> steps[] = {
        [&](QPainterCanvas &canvas) {
            setText(canvas, clBlack, fsUnderline);
            QRect r(5, 5, 150, 16);
            canvas.drawText(QStringLiteral("Underlined, unclipped"), r, dtSingleLine | dtBottom | dtNoPrefix);
        },
        [&](QPainterCanvas &canvas) {
            setText(canvas, clRed, 0);
            QRect r(5, 25, 150, 16);
            canvas.drawText(QStringLiteral("(right to left) text."), r,
                            dtSingleLine | dtRtlReading | dtRight | dtNoPrefix);
        },
        [&](QPainterCanvas &canvas) {
            setText(canvas, clBlue, fsItalic);
            QRect r(5, 45, 150, 16);
            canvas.drawText(QStringLiteral("Tab\tstops (after)."), r, dtSingleLine | dtExpandTabs | dtNoPrefix);
        },
        [&](QPainterCanvas &canvas) {
            QRect r(5, 65, 150, 16);
            canvas.drawText(QStringLiteral("Qt's own (tabs)\t!"), r, dtSingleLine | dtNoPrefix);
        },
        [&](QPainterCanvas &canvas) {
            canvas.setPenColor(clGreen);
            canvas.setPenStyle(PenStyle::Dot);
            canvas.moveTo(5, 90);
            canvas.lineTo(150, 100);
            canvas.setPenStyle(PenStyle::Solid);
            canvas.setPenWidth(2);
            canvas.rectangle(QRect(160, 5, 30, 30));
            canvas.roundRect(QRect(160, 40, 30, 30), 8, 8);
            canvas.drawFocusRect(QRect(160, 75, 30, 20));
        },
        [&](QPainterCanvas &canvas) {
            setText(canvas, clBlack, fsStrikeOut);
            canvas.textOut(5, 105, QStringLiteral("Struck, (after all)"));
            QRect r(5, 125, 180, 40);
            canvas.drawText(QStringLiteral("Several lines of text, wrapped at words"), r, dtWordBreak | dtNoPrefix);
        },
    };
    QImage together(200, 170, QImage::Format_RGB32);
    together.fill(Qt::white);
    QImage apart = together;
    // A right-to-left painter (that of a mirrored widget) stays so for the tab-expanded line.
    {
        QPainter painter(&together);
        painter.setLayoutDirection(Qt::RightToLeft);
        QPainterCanvas canvas(&together, &painter);
        canvas.setBrushColor(clNone);
        for (const auto &step : steps)
            step(canvas);
    }
    QPainterCanvas canvas(&apart);
    canvas.setBrushColor(clNone);
    for (const auto &step : steps) {
        QPainter painter(&apart);
        painter.setLayoutDirection(Qt::RightToLeft);
        canvas.setPainter(&painter);
        step(canvas);
        canvas.setPainter(nullptr);
    }
    EXPECT_EQ(together, apart);
}

// Clearing the measure table holds for a canvas's current font too: after a font substitution
// and a clear, the canvas measures with the font its family now stands for.
TEST(FontMeasureCache, ClearingReachesTheCanvasesCurrentFont)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainterCanvas canvas(&image);
    CanvasFont font;
    font.family = QStringLiteral("TdCanvasStandInFamily");
    font.size = 10;
    canvas.setFont(font);
    const QString text = QStringLiteral("iiii WWWW llll");
    const int before = canvas.textExtent(text).width();

    QFont::insertSubstitution(font.family, QStringLiteral("DejaVu Sans Mono"));
    QPainterCanvas::clearMeasureCache();
    const int expected = QFontMetrics(unshapedFont(font), &image).horizontalAdvance(text);
    ASSERT_NE(expected, before) << "the substitution changes nothing to measure";
    EXPECT_EQ(canvas.textExtent(text).width(), expected);
    QFont::removeSubstitutions(font.family);
    QPainterCanvas::clearMeasureCache();
}

// Text the canvas leaves out because the clip it set hides the text's cell draws what drawing it
// would: rows of cells inside, across and outside the clip, plain, filled and underlined, drawn
// once with the clip set through the canvas and once with the same clip set on the painter alone.
TEST(QPainterCanvas, TextOutsideItsClipDrawsWhatDrawingItWould)
{
    const QRect view(40, 30, 150, 60);
    const auto draw = [&](bool throughCanvas, QPoint shift) {
        QImage image(240, 130, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(&image, &painter);
        if (throughCanvas)
            canvas.setClipRect(view);
        else
            painter.setClipRect(view);
        painter.translate(shift);
        CanvasFont font = canvas.font();
        font.family = QStringLiteral("DejaVu Sans");
        font.size = 10;
        for (int row = 0; row < 9; ++row) {
            font.style = row % 3 == 1 ? fsUnderline : 0;
            canvas.setFont(font);
            canvas.setBrushColor(row % 3 == 2 ? clYellow : clNone);
            for (int column = 0; column < 12; ++column) {
                QRect cell(column * 21 - 10, row * 14 - 4, 24, 14);
                canvas.drawText(QStringLiteral("Wg\u00C9y"), cell, dtSingleLine | dtBottom | dtNoPrefix);
            }
        }
        return image;
    };
    for (const QPoint shift : {QPoint(0, 0), QPoint(7, 5)}) {
        const QImage expected = draw(false, shift);
        EXPECT_EQ(draw(true, shift), expected) << shift.x() << "," << shift.y();
    }
}
