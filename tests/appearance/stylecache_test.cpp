// Buttons of a dialog paint with a palette identity shared by all dialogs of the same colours,
// so that the style's cached button pictures serve every dialog after the first; the pixels
// are those of a plain QPushButton.

#include "shownform.h"
#include "taskdialog/qt/stylecachedbutton.h"

#include <QApplication>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>

using namespace Qor;

namespace {

QPalette lightPalette()
{
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, QColor(0x1e, 0x39, 0x5b));
    return p;
}

// The same colours as lightPalette(), built separately: another palette identity.
QPalette lightPaletteAgain()
{
    QPalette p = QApplication::palette();
    p.setColor(QPalette::WindowText, QColor(0x1e, 0x39, 0x5b));
    p.setColor(QPalette::Window, Qt::white);
    return p;
}

QPalette greenPalette(int shade)
{
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Button, QColor(0, shade, 0));
    return p;
}

TEST(SharedPalette, EqualColoursShareOneIdentityAndDifferentColoursDoNot)
{
    const QPalette a = lightPalette();
    const QPalette b = lightPaletteAgain();
    ASSERT_NE(a.cacheKey(), b.cacheKey());
    ASSERT_EQ(a, b);

    const QPalette sharedA = SharedPalette(a);
    const QPalette sharedB = SharedPalette(b);
    EXPECT_EQ(sharedA.cacheKey(), sharedB.cacheKey());
    EXPECT_EQ(sharedA, a);

    const QPalette other = SharedPalette(greenPalette(200));
    EXPECT_NE(other.cacheKey(), sharedA.cacheKey());
    EXPECT_EQ(other.color(QPalette::Button), QColor(0, 200, 0));
    EXPECT_EQ(other, greenPalette(200));
}

TEST(SharedPalette, KeepsTheCurrentColourGroupOfEachRequest)
{
    const QPalette active = lightPalette();
    QPalette inactive = lightPaletteAgain();
    inactive.setColor(QPalette::Inactive, QPalette::Button, QColor(1, 2, 3));
    QPalette inactiveAgain = inactive;
    inactiveAgain.setCurrentColorGroup(QPalette::Inactive);

    const QPalette shared = SharedPalette(inactiveAgain);
    EXPECT_EQ(shared.currentColorGroup(), QPalette::Inactive);
    EXPECT_EQ(shared.color(QPalette::Button), QColor(1, 2, 3));
    EXPECT_EQ(SharedPalette(inactive).currentColorGroup(), QPalette::Active);
    EXPECT_EQ(SharedPalette(inactive).cacheKey(), shared.cacheKey());
    EXPECT_NE(SharedPalette(active).cacheKey(), shared.cacheKey());
}

TEST(SharedPalette, ManyDistinctPalettesEachComeBackWithTheirOwnColours)
{
    // More palettes than the set keeps: the oldest are dropped, never mixed up.
    for (int round = 0; round < 2; ++round) {
        for (int shade = 10; shade < 250; shade += 10) {
            SCOPED_TRACE(shade);
            const QPalette shared = SharedPalette(greenPalette(shade));
            EXPECT_EQ(shared.color(QPalette::Button), QColor(0, shade, 0));
            EXPECT_EQ(SharedPalette(greenPalette(shade)).cacheKey(), shared.cacheKey());
        }
    }
}

// Wraps the application's style and notes the palette identity every button panel is
// painted with.
class PanelKeyStyle : public QProxyStyle {
public:
    PanelKeyStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    void drawPrimitive(PrimitiveElement Element, const QStyleOption *Option, QPainter *Painter,
                       const QWidget *Widget) const override
    {
        if (Element == PE_PanelButtonCommand)
            keys.append(Option->palette.cacheKey());
        QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
    }
    mutable QList<qint64> keys;
};

// The palette identities the buttons of a shown dialog paint with, in child order.
QList<qint64> buttonPanelKeys(TCustomQorTaskDialog &Component)
{
    ShownForm shown(Component);
    PanelKeyStyle style;
    const QList<QPushButton *> buttons = shown.form->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        button->setStyle(&style);
    (void)shown.grab();
    for (QPushButton *button : buttons)
        button->setStyle(nullptr);
    return style.keys;
}

TEST(StyleCachedPushButton, SecondDialogPaintsItsButtonsWithTheFirstDialogsPaletteIdentity)
{
    TCustomQorTaskDialog d;
    d.SetTitle(QStringLiteral("Twice"));
    d.SetContent(QStringLiteral("Shown one dialog after another"));
    d.SetCommonButtons({cbOK, cbCancel});
    d.SetDefaultButton(0);

    const QList<qint64> first = buttonPanelKeys(d);
    const QList<qint64> second = buttonPanelKeys(d);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(second, first);
}

TEST(StyleCachedPushButton, PaintsTheSamePixelsAsAPlainPushButton)
{
    struct Case {
        const char *name;
        bool isDefault;
        bool enabled;
        bool down;
    };
    const Case cases[] = {
        {"plain", false, true, false},
        {"default", true, true, false},
        {"disabled", false, false, false},
        {"pressed", false, true, true},
    };
    QWidget face;
    face.setPalette(lightPalette());
    face.setAutoFillBackground(true);
    face.resize(200, 100);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPushButton plain(QStringLiteral("&Continue"), &face);
        StyleCachedPushButton cached(QStringLiteral("&Continue"), &face);
        for (QPushButton *b : {&plain, static_cast<QPushButton *>(&cached)}) {
            b->resize(90, 30);
            b->setDefault(c.isDefault);
            b->setEnabled(c.enabled);
            b->setDown(c.down);
        }
        // Twice each: the second paint comes from the style's cache where there is one.
        for (int paint = 0; paint < 2; ++paint)
            EXPECT_EQ(cached.grab().toImage(), plain.grab().toImage());
    }
}

} // namespace
