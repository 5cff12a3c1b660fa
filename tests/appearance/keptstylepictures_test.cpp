// A line edit whose panel, a push button or a scroll bar, painted from a kept picture, paints the
// pixels of a plain QLineEdit, QPushButton or QScrollBar, and the picture is made again whenever
// what it shows may differ (colours, state, caption, font, position, style).

#include "shownform.h"
#include "taskdialog/qt/keptstylepictures.h"

#include <QApplication>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qor;

namespace {

// The stock style the kept pictures are made for, and a steady cursor (no blinking) so that a
// focused edit paints the same at any moment.
class KeptStylePictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFlashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        if (QApplication::style()->name() != QLatin1String("fusion"))
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    void TearDown() override { QApplication::setCursorFlashTime(savedFlashTime); }

    int savedFlashTime = 0;
};

// A window painted with a background that differs from pixel to pixel, so that the corners of
// the panel, blended over it, show any difference; its palette stays plain.
class GradientFace : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient gradient(0, 0, width(), height());
        gradient.setColorAt(0, QColor(250, 240, 200));
        gradient.setColorAt(1, QColor(40, 90, 160));
        p.fillRect(rect(), gradient);
    }
};

// Face rendered into an image at device pixel ratio Ratio.
QImage paintedFace(QWidget &Face, qreal Ratio)
{
    QImage image((QSizeF(Face.size()) * Ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Ratio);
    image.fill(Qt::transparent);
    Face.render(&image);
    return image;
}

// One edit in such a window.
struct EditWindow {
    GradientFace face;
    QLineEdit *edit;

    explicit EditWindow(bool Cached)
    {
        face.resize(260, 60);
        edit = new QLineEdit(&face);
        if (Cached)
            UseKeptStylePictures(edit);
        edit->setGeometry(17, 13, 220, 24);
        edit->setText(QStringLiteral("preset AV"));
    }

    QImage paint(qreal Ratio) { return paintedFace(face, Ratio); }
};

TEST_F(KeptStylePictures, PaintsThePixelsOfAPlainLineEdit)
{
    struct Case {
        const char *name;
        std::function<void(QLineEdit &)> set;
        bool focused;
        qreal ratio;
        bool kept; // painted from a picture
    };
    const auto ownColours = [](QLineEdit &e) {
        QPalette p = e.palette();
        p.setColor(QPalette::Base, QColor(255, 255, 225));
        p.setColor(QPalette::Window, QColor(90, 30, 30));
        p.setColor(QPalette::Highlight, QColor(200, 20, 120));
        e.setPalette(p);
    };
    const Case cases[] = {
        {"plain", [](QLineEdit &) {}, false, 1, true},
        {"disabled", [](QLineEdit &e) { e.setEnabled(false); }, false, 1, true},
        {"read only", [](QLineEdit &e) { e.setReadOnly(true); }, false, 1, true},
        {"right to left", [](QLineEdit &e) { e.setLayoutDirection(Qt::RightToLeft); }, false, 1, true},
        {"own colours", ownColours, false, 1, true},
        {"no frame", [](QLineEdit &e) { e.setFrame(false); }, false, 1, true},
        {"focused", [](QLineEdit &) {}, true, 1, true},
        {"own colours, focused", ownColours, true, 1, true},
        {"device pixel ratio 2", [](QLineEdit &) {}, false, 2, false},
        {"device pixel ratio 1.5", [](QLineEdit &) {}, false, 1.5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int madeBefore = StylePicturesMade();
        EditWindow plain(false), cached(true);
        ASSERT_NE(cached.edit->style(), plain.edit->style()) << "the cached edit paints through its own style";
        for (EditWindow *w : {&plain, &cached}) {
            c.set(*w->edit);
            w->face.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w->face));
        }
        // Twice: the second paint finds the picture the first one made.
        for (int paint = 0; paint < 2; ++paint) {
            QImage expected, actual;
            for (EditWindow *w : {&plain, &cached}) {
                if (c.focused) {
                    w->face.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&w->face));
                    w->edit->setFocus();
                    ASSERT_TRUE(w->edit->hasFocus());
                } else {
                    w->edit->clearFocus();
                    ASSERT_FALSE(w->edit->hasFocus());
                }
                const int made = StylePicturesMade();
                (w == &plain ? expected : actual) = w->paint(c.ratio);
                if (w == &cached && (paint == 1 || !c.kept)) {
                    EXPECT_EQ(StylePicturesMade(), made) << "paint " << paint;
                }
            }
            EXPECT_EQ(actual, expected) << "paint " << paint;
        }
        // Where pictures are used, the cached edit's panel came from one.
        if (c.kept) {
            EXPECT_GT(StylePicturesMade(), madeBefore);
        }
    }
}

// A dialog as a run shows it, with an input line and two buttons, then changed and painted again;
// the number of pictures made to paint it.
int picturesMadeFor(TCustomQorTaskDialog &Component, const std::function<void(QLineEdit &)> &Change = {})
{
    const int before = StylePicturesMade();
    ShownForm shown(Component);
    auto *edit = shown.form->findChild<QLineEdit *>();
    if (!edit) {
        ADD_FAILURE() << "the dialog has no input line";
        return -1;
    }
    if (Change)
        Change(*edit);
    (void)shown.grab();
    return StylePicturesMade() - before;
}

TEST_F(KeptStylePictures, SecondDialogUsesTheKeptPictureAndChangesMakeANewOne)
{
    TQorInputTaskDialog d;
    d.SetTitle(QStringLiteral("Kept"));
    d.SetContent(QStringLiteral("Enter value here"));
    d.SetInputType(itEdit);
    d.SetInputText(QStringLiteral("preset"));
    d.SetCommonButtons({cbOK, cbCancel});

    (void)picturesMadeFor(d);
    EXPECT_EQ(picturesMadeFor(d), 0) << "the same panel and buttons again";

    // Other colours: a new picture, then kept for the next dialog with them.
    const auto yellowBase = [](QLineEdit &e) {
        QPalette p = e.palette();
        p.setColor(QPalette::Base, QColor(250, 250, 160));
        e.setPalette(p);
    };
    EXPECT_EQ(picturesMadeFor(d, yellowBase), 1);
    EXPECT_EQ(picturesMadeFor(d, yellowBase), 0);
    // Another state: the panel's, and the focus passes from the edit to the default button.
    EXPECT_EQ(picturesMadeFor(d, [](QLineEdit &e) { e.setEnabled(false); }), 2) << "another state";

    // A new application style: pictures of the old one are not used (panel and both buttons).
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_EQ(picturesMadeFor(d), 3);
    EXPECT_EQ(picturesMadeFor(d), 0);
}

TEST_F(KeptStylePictures, EditsUnderStyleSheetsOrAStyleOfTheirOwnAreLeftAlone)
{
    QWidget sheeted;
    sheeted.setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
    auto *underSheet = new QLineEdit(&sheeted);
    const QStyle *before = underSheet->style();
    UseKeptStylePictures(underSheet);
    EXPECT_EQ(underSheet->style(), before);

    QWidget styled;
    std::unique_ptr<QStyle> own(QStyleFactory::create(QStringLiteral("Windows")));
    styled.setStyle(own.get());
    auto *underStyle = new QLineEdit(&styled);
    before = underStyle->style();
    UseKeptStylePictures(underStyle);
    EXPECT_EQ(underStyle->style(), before);
}

// Shows the windows of a plain and a kept widget side by side (so that the pointer is over one at
// a time) and paints each twice, after Set each time: the kept one must paint the plain one's
// pixels, the second time from the picture the first paint made.
template <typename Window>
void expectKeptPaintsPlainPixels(Window &Plain, Window &Kept, const std::function<void(Window &)> &Set)
{
    Plain.face.move(0, 0);
    Kept.face.move(200, 0);
    for (Window *w : {&Plain, &Kept}) {
        w->face.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w->face));
    }
    for (int paint = 0; paint < 2; ++paint) {
        QImage expected, actual;
        for (Window *w : {&Plain, &Kept}) {
            Set(*w);
            const int made = StylePicturesMade();
            (w == &Plain ? expected : actual) = w->paint();
            if (w == &Kept && paint == 1) {
                EXPECT_EQ(StylePicturesMade(), made) << "paint " << paint;
            }
        }
        EXPECT_EQ(actual, expected) << "paint " << paint;
    }
}

// One push button in a window with a gradient face.
struct ButtonWindow {
    GradientFace face;
    QPushButton *button;

    explicit ButtonWindow(bool Kept)
    {
        face.resize(140, 50);
        button = new QPushButton(QStringLiteral("OK"), &face);
        if (Kept)
            UseKeptStylePictures(button);
        button->setGeometry(31, 13, 75, 23);
    }

    QImage paint() { return paintedFace(face, 1); }
};

TEST_F(KeptStylePictures, PushButtonPaintsThePixelsOfAPlainPushButton)
{
    struct Case {
        const char *name;
        std::function<void(ButtonWindow &)> set; // run before each paint
    };
    // Each case differs from an earlier one in one thing only, so that a key that misses it
    // would bring back the earlier picture.
    const Case cases[] = {
        {"plain", [](ButtonWindow &) {}},
        {"another caption", [](ButtonWindow &w) { w.button->setText(QStringLiteral("No")); }},
        {"accelerator", [](ButtonWindow &w) { w.button->setText(QStringLiteral("&No")); }},
        {"bold font",
         [](ButtonWindow &w) {
             QFont bold = w.button->font();
             bold.setBold(true);
             w.button->setFont(bold);
         }},
        {"default", [](ButtonWindow &w) { w.button->setDefault(true); }},
        {"disabled", [](ButtonWindow &w) { w.button->setEnabled(false); }},
        {"held down", [](ButtonWindow &w) { w.button->setDown(true); }},
        {"right to left", [](ButtonWindow &w) { w.button->setLayoutDirection(Qt::RightToLeft); }},
        {"own colours",
         [](ButtonWindow &w) {
             QPalette p = w.button->palette();
             p.setColor(QPalette::Button, QColor(200, 230, 250));
             p.setColor(QPalette::ButtonText, QColor(120, 20, 20));
             w.button->setPalette(p);
         }},
        {"icon",
         [](ButtonWindow &w) {
             QPixmap icon(16, 16);
             icon.fill(QColor(20, 160, 60));
             if (w.button->icon().isNull())
                 w.button->setIcon(QIcon(icon));
         }},
        {"pointer over it", [](ButtonWindow &w) { QTest::mouseMove(w.button, w.button->rect().center()); }},
        {"focused",
         [](ButtonWindow &w) {
             w.face.activateWindow();
             (void)QTest::qWaitForWindowActive(&w.face);
             w.button->setFocus();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int madeBefore = StylePicturesMade();
        ButtonWindow plain(false), kept(true);
        ASSERT_NE(kept.button->style(), plain.button->style()) << "the kept button paints through its own style";
        expectKeptPaintsPlainPixels(plain, kept, c.set);
        EXPECT_GT(StylePicturesMade(), madeBefore);
        QTest::mouseMove(&kept.face, QPoint(kept.face.width() - 2, kept.face.height() - 2));
    }
}

// One vertical scroll bar, as tall as a text area's, in a window with a gradient face.
struct BarWindow {
    GradientFace face;
    QScrollBar *bar;

    explicit BarWindow(bool Kept)
    {
        face.resize(60, 420);
        bar = new QScrollBar(Qt::Vertical, &face);
        if (Kept)
            UseKeptStylePictures(bar);
        bar->setGeometry(23, 9, 17, 400);
        bar->setRange(0, 5000);
        bar->setPageStep(400);
        bar->setSingleStep(15);
    }

    QImage paint() { return paintedFace(face, 1); }

    QPoint sliderCentre() const
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
    }
};

TEST_F(KeptStylePictures, ScrollBarPaintsThePixelsOfAPlainScrollBar)
{
    struct Case {
        const char *name;
        std::function<void(BarWindow &)> set; // run before each paint
        bool kept;
    };
    const Case cases[] = {
        {"at the top", [](BarWindow &) {}, true},
        {"in the middle", [](BarWindow &w) { w.bar->setValue(2345); }, true},
        {"at the end", [](BarWindow &w) { w.bar->setValue(w.bar->maximum()); }, true},
        {"disabled", [](BarWindow &w) { w.bar->setEnabled(false); }, true},
        {"right to left", [](BarWindow &w) { w.bar->setLayoutDirection(Qt::RightToLeft); }, true},
        {"pointer over the slider", [](BarWindow &w) { QTest::mouseMove(w.bar, w.sliderCentre()); }, true},
        {"slider held down",
         [](BarWindow &w) {
             QTest::mouseRelease(w.bar, Qt::LeftButton, Qt::NoModifier, w.sliderCentre());
             QTest::mousePress(w.bar, Qt::LeftButton, Qt::NoModifier, w.sliderCentre());
         },
         true},
        {"focused",
         [](BarWindow &w) {
             w.bar->setFocusPolicy(Qt::StrongFocus);
             w.face.activateWindow();
             (void)QTest::qWaitForWindowActive(&w.face);
             w.bar->setFocus();
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int madeBefore = StylePicturesMade();
        BarWindow plain(false), kept(true);
        ASSERT_NE(kept.bar->style(), plain.bar->style()) << "the kept bar paints through its own style";
        expectKeptPaintsPlainPixels(plain, kept, c.set);
        EXPECT_EQ(StylePicturesMade() > madeBefore, c.kept);
        QTest::mouseRelease(kept.bar, Qt::LeftButton, Qt::NoModifier, kept.sliderCentre());
        QTest::mouseRelease(plain.bar, Qt::LeftButton, Qt::NoModifier, plain.sliderCentre());
        // Off the bars, so that the next windows do not open under the pointer.
        QTest::mouseMove(&kept.face, QPoint(kept.face.width() - 2, kept.face.height() - 2));
    }
}

// A dialog whose content scrolls: its bar is painted from a picture, made again when the text is
// scrolled and kept while it is not.
TEST_F(KeptStylePictures, TextAreaScrollBarIsKeptUntilItScrolls)
{
    TQorInputTaskDialog d;
    QString tall;
    for (int i = 0; i < 2000; ++i)
        tall += QStringLiteral("Line %1 of a tall text.\\n").arg(i);
    d.SetContent(tall);
    d.SetCommonButtons({cbOK});
    ShownForm shown(d);
    QScrollBar *bar = shown.form->TextAreaScrollBar(TQorMessageForm::taContent);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    (void)shown.grab();
    int before = StylePicturesMade();
    (void)shown.grab();
    EXPECT_EQ(StylePicturesMade(), before) << "a repaint at the same place";
    QTest::keyClick(bar, Qt::Key_PageDown);
    ASSERT_GT(bar->value(), 0);
    before = StylePicturesMade();
    (void)shown.grab();
    EXPECT_EQ(StylePicturesMade(), before + 1) << "scrolled: the slider moved";
}

} // namespace
