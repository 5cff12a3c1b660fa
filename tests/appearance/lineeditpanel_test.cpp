// A line edit whose panel is painted from a kept picture paints the pixels of a plain QLineEdit,
// and the picture is made again whenever what it shows may differ (colours, state, style).

#include "lineeditpanel.h"
#include "shownform.h"

#include <QApplication>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qor;

namespace {

// The stock style the kept pictures are made for, and a steady cursor (no blinking) so that a
// focused edit paints the same at any moment.
class LineEditPanel : public ::testing::Test {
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

// One edit in such a window.
struct EditWindow {
    GradientFace face;
    QLineEdit *edit;

    explicit EditWindow(bool Cached)
    {
        face.resize(260, 60);
        edit = new QLineEdit(&face);
        if (Cached)
            UseCachedPanel(edit);
        edit->setGeometry(17, 13, 220, 24);
        edit->setText(QStringLiteral("preset AV"));
    }

    QImage paint(qreal Ratio)
    {
        QImage image((QSizeF(face.size()) * Ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(Ratio);
        image.fill(Qt::transparent);
        face.render(&image);
        return image;
    }
};

TEST_F(LineEditPanel, PaintsThePixelsOfAPlainLineEdit)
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
        const int madeBefore = PanelPicturesMade();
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
                const int made = PanelPicturesMade();
                (w == &plain ? expected : actual) = w->paint(c.ratio);
                if (w == &cached && (paint == 1 || !c.kept)) {
                    EXPECT_EQ(PanelPicturesMade(), made) << "paint " << paint;
                }
            }
            EXPECT_EQ(actual, expected) << "paint " << paint;
        }
        // Where pictures are used, the cached edit's panel came from one.
        if (c.kept) {
            EXPECT_GT(PanelPicturesMade(), madeBefore);
        }
    }
}

// A dialog as a run shows it, with an input line, then changed and painted again; the number of
// panel pictures made to paint it.
int picturesMadeFor(TCustomQorTaskDialog &Component, const std::function<void(QLineEdit &)> &Change = {})
{
    const int before = PanelPicturesMade();
    ShownForm shown(Component);
    auto *edit = shown.form->findChild<QLineEdit *>();
    if (!edit) {
        ADD_FAILURE() << "the dialog has no input line";
        return -1;
    }
    if (Change)
        Change(*edit);
    (void)shown.grab();
    return PanelPicturesMade() - before;
}

TEST_F(LineEditPanel, SecondDialogUsesTheKeptPictureAndChangesMakeANewOne)
{
    TQorInputTaskDialog d;
    d.SetTitle(QStringLiteral("Kept"));
    d.SetContent(QStringLiteral("Enter value here"));
    d.SetInputType(itEdit);
    d.SetInputText(QStringLiteral("preset"));
    d.SetCommonButtons({cbOK, cbCancel});

    (void)picturesMadeFor(d);
    EXPECT_EQ(picturesMadeFor(d), 0) << "the same panel again";

    // Other colours: a new picture, then kept for the next dialog with them.
    const auto yellowBase = [](QLineEdit &e) {
        QPalette p = e.palette();
        p.setColor(QPalette::Base, QColor(250, 250, 160));
        e.setPalette(p);
    };
    EXPECT_EQ(picturesMadeFor(d, yellowBase), 1);
    EXPECT_EQ(picturesMadeFor(d, yellowBase), 0);
    EXPECT_EQ(picturesMadeFor(d, [](QLineEdit &e) { e.setEnabled(false); }), 1) << "another state";

    // A new application style: pictures of the old one are not used.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_EQ(picturesMadeFor(d), 1);
    EXPECT_EQ(picturesMadeFor(d), 0);
}

TEST_F(LineEditPanel, EditsUnderStyleSheetsOrAStyleOfTheirOwnAreLeftAlone)
{
    QWidget sheeted;
    sheeted.setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
    auto *underSheet = new QLineEdit(&sheeted);
    const QStyle *before = underSheet->style();
    UseCachedPanel(underSheet);
    EXPECT_EQ(underSheet->style(), before);

    QWidget styled;
    std::unique_ptr<QStyle> own(QStyleFactory::create(QStringLiteral("Windows")));
    styled.setStyle(own.get());
    auto *underStyle = new QLineEdit(&styled);
    before = underStyle->style();
    UseCachedPanel(underStyle);
    EXPECT_EQ(underStyle->style(), before);
}

} // namespace
