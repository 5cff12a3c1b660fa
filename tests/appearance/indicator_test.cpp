// Radio buttons, the verification box and the hot command-link arrow on light and dark faces:
// every indicator keeps 3:1 against what is behind it on the grabbed picture, the verification
// box leaves no patch of its own on the band, and the hot arrow brings no light disc to a dark face.

#include "shownform.h"
#include "tests/support/dialogsweep.h"

#include "taskdialog/qt/dialogcolors.h"
#include "taskdialog/qt/qtcolor.h"
#include "taskdialog/taskdialogbutton.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

struct PaletteCase {
    const char *name;
    dialogsweep::PaletteKind kind;
    friend void PrintTo(const PaletteCase &c, std::ostream *os) { *os << c.name; }
};

class Indicators : public ::testing::TestWithParam<PaletteCase> {
protected:
    void SetUp() override
    {
        savedStyle = QApplication::style()->name();
        savedPalette = QApplication::palette();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(dialogsweep::PaletteOf(GetParam().kind));
    }
    void TearDown() override
    {
        QApplication::setStyle(QStyleFactory::create(savedStyle));
        QApplication::setPalette(savedPalette);
    }
    QString savedStyle;
    QPalette savedPalette;
};

TEST_P(Indicators, RadioButtonsAndTheVerificationBoxShowOnTheirBackground)
{
    TCustomQorTaskDialog d;
    d.SetInstruction(QStringLiteral("Choose how updates are installed"));
    d.SetRadioCaptions({QStringLiteral("Now"), QStringLiteral("Later"), QStringLiteral("Never")});
    d.SetVerificationText(QStringLiteral("Always do this"));
    d.SetCommonButtons({cbOK, cbCancel});
    ShownForm shown(d);
    EXPECT_EQ(dialogsweep::CheckColors(*shown.form, shown.grab()), QStringList());
}

// The arrow of the link under the pointer: on a dark face none of its pixels is near white.
TEST_P(Indicators, HotArrowHasNoLightDiscOnADarkFace)
{
    TCustomQorTaskDialog d;
    SetUpOneCommandLink(d);
    ShownForm shown(d);
    auto *link = qobject_cast<TTaskDialogButton *>(shown.form->CustomButtonList.at(0));
    ASSERT_TRUE(link);
    QTest::mouseMove(link, link->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return link->Hot(); }, 2000));
    const QImage picture = link->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture.devicePixelRatio();
    const QRect glyph(QPoint(4, (link->height() - 16) / 2) * ratio, QSize(16, 16) * ratio);
    int light = 0;
    for (int y = glyph.top(); y <= glyph.bottom(); ++y)
        for (int x = glyph.left(); x <= glyph.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            light += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
        }
    if (GetParam().kind != dialogsweep::PaletteKind::Light)
        EXPECT_EQ(light, 0) << "near-white pixels in the hot arrow";
    else
        EXPECT_GT(light, 0) << "the light face keeps the hot arrow's disc";
}

INSTANTIATE_TEST_SUITE_P(Palettes, Indicators,
                         ::testing::Values(PaletteCase{"light", dialogsweep::PaletteKind::Light},
                                           PaletteCase{"dark", dialogsweep::PaletteKind::Dark},
                                           PaletteCase{"black", dialogsweep::PaletteKind::Black}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
