// Colours of the dialog's face and texts on light, dark and unusual palettes: the light palette
// keeps the classic fixed colours, every other one gets readable texts, and colours that markup
// sets stay as set.

#include "shownform.h"
#include "taskdialog/qt/dialogcolors.h"
#include "taskdialog/qt/qtcolor.h"
#include "taskdialog/taskdialogbutton.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Qor;

namespace {

// Checks the dialog's colours at two levels: first the values DialogColorsFor and ReadableOn
// compute, then the pixels of a dialog really shown and grabbed. Both parameterised suites run
// over the same palettes(), and the plain tests pick the light and the dark entry from it by
// position. On the pixel side, colorsIn estimates a text's contrast from a region of the image and
// hasPixel looks for one exact colour. ScopedAppPalette must be in force before the dialog is
// built, because the palette is application-wide.
TColor rgbOf(const QColor &c) { return fromQColor(c); }

// A palette from its chief roles, the rest derived as QPalette does.
QPalette makePalette(QColor window, QColor windowText, QColor base, QColor text, QColor link)
{
    QPalette p(windowText, window, window.lighter(130), window.darker(200), window.darker(150), text, windowText, base,
               window);
    p.setColor(QPalette::Link, link);
    return p;
}

struct PaletteCase {
    const char *name;
    QPalette palette;
    // Found by argument-dependent lookup when googletest prints a parameter, so a failure shows
    // the palette's name.
    friend void PrintTo(const PaletteCase &c, std::ostream *os) { *os << c.name; }
};

QPalette fusionStandardPalette()
{
    // The factory hands ownership to the caller; the palette is returned by value and outlives the
    // style.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// Order matters: tests below take front() as the light palette and [1] as the dark one, so new
// entries belong at the end. The names become part of test names, so they must be unique and made
// of letters, digits or underscores.
std::vector<PaletteCase> palettes()
{
    return {
        {"FusionLight", fusionStandardPalette()},
        {"FusionDark", makePalette(QColor(53, 53, 53), QColor(230, 230, 230), QColor(35, 35, 35), QColor(230, 230, 230),
                                   QColor(42, 130, 218))},
        {"HighContrastWhiteOnBlack", makePalette(Qt::black, Qt::white, Qt::black, Qt::white, Qt::yellow)},
        {"DarkWithDarkLink", makePalette(QColor(40, 44, 52), QColor(200, 200, 200), QColor(30, 33, 39),
                                         QColor(200, 200, 200), QColor(0, 0, 160))},
        {"GreyOnGrey", makePalette(QColor(90, 90, 90), QColor(150, 150, 150), QColor(110, 110, 110),
                                   QColor(140, 140, 140), QColor(100, 100, 255))},
        {"LightWithPaleText", makePalette(QColor(235, 235, 235), QColor(160, 160, 160), Qt::white,
                                          QColor(180, 180, 180), QColor(120, 160, 255))},
    };
}

class DialogColorsOn : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(DialogColorsOn, EveryTextReadsOnWhatIsBehindIt)
{
    const TDialogColors c = DialogColorsFor(GetParam().palette);
    for (TColor back : {c.Face, c.Band}) {
        EXPECT_GE(ContrastRatio(c.Text, back), MinTextContrast);
        EXPECT_GE(ContrastRatio(c.Link, back), MinTextContrast);
    }
    EXPECT_GE(ContrastRatio(c.Instruction, c.Face), MinTextContrast);
    // The separators stand out from the band they are drawn on.
    EXPECT_GT(ContrastRatio(c.BandLine, c.Band), 1.15);
}

INSTANTIATE_TEST_SUITE_P(Palettes, DialogColorsOn, ::testing::ValuesIn(palettes()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DialogColors, LightPalettesKeepTheClassicColours)
{
    // Filled in the order TDialogColors declares its fields, so reordering those shifts the
    // values. TColor has blue in the high byte: 0x00C45300 is red 0x00, green 0x53, blue 0xC4.
    const TDialogColors classic{0x00FFFFFF, 0x00F0F0F0, 0x00DFDFDF, 0x00FFFFFF, clBlack, 0x00C45300, 0x00FF0000};
    EXPECT_EQ(DialogColorsFor(palettes().front().palette), classic);
    // A light palette with a tinted window still gets the white face and grey band.
    QPalette tinted = palettes().front().palette;
    tinted.setColor(QPalette::Window, QColor(212, 208, 200));
    EXPECT_EQ(DialogColorsFor(tinted), classic);
}

TEST(DialogColors, DarkPalettesTakeTheirFaceAndBandFromBaseAndWindow)
{
    const QPalette dark = palettes()[1].palette;
    const TDialogColors c = DialogColorsFor(dark);
    EXPECT_EQ(c.Face, rgbOf(dark.color(QPalette::Base)));
    EXPECT_EQ(c.Band, rgbOf(dark.color(QPalette::Window)));
    EXPECT_EQ(c.Text, rgbOf(dark.color(QPalette::Text))); // already readable: kept
    // The palette's link colour is too dark on the band: lightened, its hue kept.
    EXPECT_NE(c.Link, rgbOf(dark.color(QPalette::Link)));
    // Hue runs from 0 to 1 round the colour circle. The link (42, 130, 218) has hue 210 degrees,
    // or 0.583, so 0.563 to 0.603 passes, leaving room for rounding to 8-bit channels.
    EXPECT_NEAR(toQColor(c.Link).hslHueF(), dark.color(QPalette::Link).hslHueF(), 0.02);
    EXPECT_GT(toQColor(c.Link).lightnessF(), dark.color(QPalette::Link).lightnessF());
}

TEST(DialogColors, ReadableOnKeepsTheHueAndMovesOnlyAsFarAsNeeded)
{
    struct Case {
        const char *name;
        TColor color;
        TColor back;
    };
    const Case cases[] = {
        {"blue on near black", 0x00C45300, rgbColor(35, 35, 35)},
        {"dark blue on dark grey", rgbColor(0, 0, 160), rgbColor(53, 53, 53)},
        {"yellow on white", rgbColor(230, 230, 0), clWhite},
        {"grey on mid grey", rgbColor(140, 140, 140), rgbColor(110, 110, 110)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TColor readable = ReadableOn(c.color, {c.back}, MinTextContrast);
        EXPECT_GE(ContrastRatio(readable, c.back), MinTextContrast);
        const QColor before = toQColor(c.color), after = toQColor(readable);
        if (before.hslSaturationF() > 0.2f)
            EXPECT_NEAR(after.hslHueF(), before.hslHueF(), 0.03);
        // One step less would not be enough: the change is the smallest that reads.
        const float l = after.lightnessF();
        const float towardStart = l + (before.lightnessF() > l ? 1.0f : -1.0f) / 128;
        const TColor closer = fromQColor(
            QColor::fromHslF(after.hslHueF() < 0 ? 0 : after.hslHueF(), after.hslSaturationF(), towardStart));
        EXPECT_LT(ContrastRatio(closer, c.back), MinTextContrast);
    }
    EXPECT_EQ(ReadableOn(clBlack, {clWhite, rgbColor(240, 240, 240)}, MinTextContrast), clBlack);
    EXPECT_DOUBLE_EQ(ContrastRatio(clBlack, clWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(rgbColor(9, 99, 199), rgbColor(9, 99, 199)), 1.0);
}

// --- the shown dialog on the real canvas

// The colour most pixels of Area have, and the pixel colour that differs most from it in contrast.
struct AreaColors {
    // Equal defaults make an empty area report a contrast of 1, so a misplaced rectangle fails the
    // test instead of passing it.
    TColor background = 0;
    TColor strongest = 0;
    double contrast() const { return ContrastRatio(background, strongest); }
};

AreaColors colorsIn(const QImage &Image, const QRect &Area)
{
    std::map<QRgb, int> counts;
    // Clipped because QImage::pixel must not be asked for a position outside the image.
    const QRect r = Area.intersected(Image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[Image.pixel(x, y) & 0xFFFFFF];
    AreaColors found;
    int most = 0;
    // The map is sorted by colour and the comparison is strict, so on equal counts the lowest RGB
    // value becomes the background.
    for (auto [rgb, n] : counts)
        if (n > most) {
            most = n;
            found.background = rgbOf(QColor(rgb));
        }
    double best = 0;
    for (auto [rgb, n] : counts) {
        // Smoothed glyph edges are blends of text and background, so the pixel farthest in
        // contrast comes closest to the text's own colour.
        const double ratio = ContrastRatio(found.background, rgbOf(QColor(rgb)));
        if (ratio > best) {
            best = ratio;
            found.strongest = rgbOf(QColor(rgb));
        }
    }
    return found;
}

// The match is exact apart from alpha, so a blended glyph edge does not count; a pixel fully
// covered by the colour is needed.
bool hasPixel(const QImage &Image, const QRect &Area, QRgb Rgb)
{
    const QRect r = Area.intersected(Image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((Image.pixel(x, y) & 0xFFFFFF) == (Rgb & 0xFFFFFF))
                return true;
    return false;
}

// Sets the application palette for one test and puts the old one back.
struct ScopedAppPalette {
    // Member initialisers run before the constructor's body, so this reads the old palette before
    // setPalette replaces it.
    QPalette saved = QApplication::palette();
    explicit ScopedAppPalette(const QPalette &P) { QApplication::setPalette(P); }
    ~ScopedAppPalette() { QApplication::setPalette(saved); }
};

void setUpDialog(TCustomQorTaskDialog &d)
{
    d.SetTitle(QStringLiteral("Colours"));
    d.SetInstruction(QStringLiteral("Pick a colour scheme"));
    // The link and the red words are both searched for by colour in the shown content, so keep
    // them when editing this text.
    d.SetContent(QStringLiteral("Texts follow the palette. <a href=\"x\">A link</a> and "
                                "<font color=\"#FF0000\">red by markup</font>."));
    d.SetRadioCaptions({QStringLiteral("Follow the desktop"), QStringLiteral("Always light")});
    d.SetExpandedText(QStringLiteral("More about colours"));
    d.SetExpandControlText(QStringLiteral("Hide details"));
    d.SetCollapsControlText(QStringLiteral("Show details"));
    d.SetFooter(QStringLiteral("Footer text with a <a href=\"y\">footer link</a>"));
    d.SetDialogFlags({dfHyperlinks, dfExpandedByDefault});
    d.SetCommonButtons({cbOK});
}

class ShownDialogColorsOn : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(ShownDialogColorsOn, TextsCaptionsAndLinksAreReadable)
{
    ScopedAppPalette scoped(GetParam().palette);
    TCustomQorTaskDialog d;
    setUpDialog(d);
    ShownForm shown(d);
    TQorMessageForm &f = *shown.form;
    const QImage image = shown.grab();
    const TDialogColors colors = f.Colors;

    struct Area {
        const char *what;
        QRect rect;
    };
    const QWidget *radio = f.RadioButtonList.value(0);
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(f.ExpandButton, nullptr);
    const QRect expandCaption(f.ExpandButton->geometry().right() + 4, f.ExpandButton->y(), 120,
                              f.ExpandButton->height());
    const QRect footer = f.GetFooterRect().adjusted(20, 0, 0, 0);
    const Area areas[] = {
        {"instruction", f.InstructionLabel->geometry()},
        {"content", f.GetContentRect()},
        {"expanded text", f.GetExpandedTextRect()},
        {"radio caption", radio->geometry().adjusted(20, 0, 0, 0)},
        {"expand caption", expandCaption},
        {"footer", footer},
    };
    for (const Area &a : areas) {
        SCOPED_TRACE(a.what);
        const AreaColors found = colorsIn(image, a.rect);
        EXPECT_GE(found.contrast(), MinTextContrast)
            << std::hex << "background " << found.background << ", text " << found.strongest;
    }
    // The face and the band are the dialog's colours.
    EXPECT_EQ(rgbOf(image.pixelColor(3, 3)), colors.Face);
    EXPECT_EQ(rgbOf(image.pixelColor(3, image.height() - 3)), colors.Band);
    // The link is drawn in the dialog's link colour; the colour markup sets stays as set.
    EXPECT_TRUE(hasPixel(image, f.GetContentRect(), toQColor(colors.Link).rgb()));
    EXPECT_TRUE(hasPixel(image, f.GetContentRect(), qRgb(255, 0, 0)));
}

INSTANTIATE_TEST_SUITE_P(Palettes, ShownDialogColorsOn, ::testing::ValuesIn(palettes()),
                         [](const auto &info) { return std::string(info.param.name); });

class FocusFramesOn : public ::testing::TestWithParam<PaletteCase> {};

// The keyboard's place is seen: the frame of a focused command link and of the focused expand
// button stands out at least 3:1 from the face right beside it, and goes once the focus leaves.
TEST_P(FocusFramesOn, StandOutFromWhatIsAroundThem)
{
    ScopedAppPalette scoped(GetParam().palette);
    TCustomQorTaskDialog d;
    SetUpOneCommandLink(d);
    d.SetCustomButtons({QStringLiteral("Go on"), QStringLiteral("Stop")});
    d.SetExpandedText(QStringLiteral("More"));
    d.SetDialogFlags({dfCommandLinks, dfAllowCancel});
    ShownForm shown(d);
    TQorMessageForm &f = *shown.form;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QWidget *link = f.CustomButtonList.value(0);
    ASSERT_TRUE(link && f.ExpandButton);
    for (QWidget *control : {link, static_cast<QWidget *>(f.ExpandButton)}) {
        SCOPED_TRACE(control->objectName().toStdString());
        // The left edge halfway down, and the face one pixel outside it.
        const QPoint edge(control->x(), control->y() + control->height() / 2);
        const QPoint outside = edge - QPoint(1, 0);
        f.setFocus(Qt::OtherFocusReason);
        const TColor unfocused = rgbOf(shown.grab().pixelColor(edge));
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
        const QImage focused = shown.grab();
        const TColor frame = rgbOf(focused.pixelColor(edge)), around = rgbOf(focused.pixelColor(outside));
        EXPECT_GE(ContrastRatio(frame, around), MinFocusContrast) << std::hex << frame << " beside " << around;
        EXPECT_NE(frame, unfocused); // a mark of its own, not what the control shows anyway
        f.setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(rgbOf(shown.grab().pixelColor(edge)), unfocused);
    }
}

// The push buttons, radio buttons, check box and input control, whose styles show the focus
// faintly, are framed where the keyboard brings the focus: the frame lies just outside the
// control and stands out 3:1 from what was there before. A click brings no frame.
TEST_P(FocusFramesOn, FrameTheControlTheKeyboardBringsTheFocusTo)
{
    ScopedAppPalette scoped(GetParam().palette);
    TCustomQorTaskDialog d;
    d.SetInstruction(QStringLiteral("Choose"));
    d.SetRadioCaptions({QStringLiteral("One"), QStringLiteral("Two")});
    d.SetVerificationText(QStringLiteral("Ask again"));
    d.SetInputType(itEdit);
    d.SetCommonButtons({cbOK, cbCancel});
    ShownForm shown(d);
    TQorMessageForm &f = *shown.form;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Left of the control halfway down: inside the frame.
    const auto besideOf = [](const QWidget *W) { return QPoint(W->x() - 1, W->y() + W->height() / 2); };

    QWidget *radio = f.RadioButtonList.value(1);
    ASSERT_TRUE(radio);
    const TColor beforeClick = rgbOf(shown.grab().pixelColor(besideOf(radio)));
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    ASSERT_TRUE(radio->hasFocus());
    EXPECT_EQ(rgbOf(shown.grab().pixelColor(besideOf(radio))), beforeClick);

    QStringList framed;
    for (int i = 0; i < 6; ++i) {
        const QImage before = shown.grab();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *control = QApplication::focusWidget();
        while (control && control->parentWidget() != &f)
            control = control->parentWidget();
        ASSERT_TRUE(control);
        if (qobject_cast<TTaskDialogButton *>(control))
            continue; // frames itself
        SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
        const QPoint beside = besideOf(control);
        const TColor frame = rgbOf(shown.grab().pixelColor(beside));
        EXPECT_GE(ContrastRatio(frame, rgbOf(before.pixelColor(beside))), MinFocusContrast) << std::hex << frame;
        framed << QString::fromLatin1(control->metaObject()->className());
    }
    EXPECT_TRUE(framed.contains(QStringLiteral("QRadioButton"))) << framed.join(u' ').toStdString();
    EXPECT_TRUE(framed.contains(QStringLiteral("QLineEdit"))) << framed.join(u' ').toStdString();
    EXPECT_TRUE(framed.contains(QStringLiteral("QCheckBox"))) << framed.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Palettes, FocusFramesOn, ::testing::ValuesIn(palettes()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
