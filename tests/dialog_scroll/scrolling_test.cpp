// Texts taller than the screen: the form stays on the screen's available area and the text areas
// scroll inside it, by the wheel, the keys and their scroll bars; links hit where they are drawn,
// and text never paints outside its area. Real Qt canvas, real events.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/markup/markup.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/qtcolor.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qor;

namespace {

// Lines of text, each with one link whose HREF names its line.
QString linkedLines(int Count)
{
    QString text;
    for (int i = 0; i < Count; ++i)
        text += QStringLiteral("Line %1 of the text: see <a href=\"L%1\">link %1</a> for more.\\n").arg(i);
    return text;
}

struct Shown {
    std::unique_ptr<TQorMessageForm> form;
    explicit Shown(TCustomQorTaskDialog &Component) : form(CreateEmulatedForm(&Component))
    {
        form->ApplyFaceColors();
        form->show();
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form.get());
    }
    QImage grab() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

QRect areaRect(TQorMessageForm &form, TQorMessageForm::TTextArea area)
{
    switch (area) {
    case TQorMessageForm::taContent: return form.GetContentRect();
    case TQorMessageForm::taExpanded: return form.GetExpandedTextRect();
    case TQorMessageForm::taFooter: return form.GetFooterRect();
    }
    return {};
}

// Sends a wheel turn to the widget under the form's client point P, as the application would.
void turnWheel(QWidget *form, QPoint P, int Notches)
{
    QWidget *target = form->childAt(P) ? form->childAt(P) : form;
    const QPoint local = target->mapFrom(form, P);
    QWheelEvent wheel(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, -120 * Notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

struct AreaCase {
    const char *name;
    TQorMessageForm::TTextArea area;
    bool hyperlinks;
    friend void PrintTo(const AreaCase &c, std::ostream *os) { *os << c.name; }
};

// A dialog whose content or expanded text is many screens tall.
void setUpTall(TQorInputTaskDialog &d, const AreaCase &c, int Lines)
{
    d.SetTitle(QStringLiteral("Tall"));
    d.SetInstruction(QStringLiteral("Read this"));
    d.SetCommonButtons(TCommonButtons{cbOK});
    TDialogFlags flags;
    if (c.hyperlinks)
        flags.include(dfHyperlinks);
    if (c.area == TQorMessageForm::taExpanded) {
        d.SetContent(QStringLiteral("Short content."));
        d.SetExpandedText(linkedLines(Lines));
        flags.include(dfExpandedByDefault);
    } else {
        d.SetContent(linkedLines(Lines));
    }
    d.SetFooter(QStringLiteral("A footer"));
    d.SetDialogFlags(flags);
}

class TallText : public ::testing::TestWithParam<AreaCase> {};

TEST_P(TallText, FormStaysOnTheScreenAndTheAreaScrollsWithItsBar)
{
    const AreaCase c = GetParam();
    TQorInputTaskDialog d;
    setUpTall(d, c, 3000);
    Shown shown(d);
    TQorMessageForm &form = *shown.form;
    const QRect available = form.screen()->availableGeometry();

    EXPECT_LE(form.height(), form.MaxClientHeight());
    EXPECT_LE(form.MaxClientHeight(), available.height());
    EXPECT_GE(form.y(), available.top());
    EXPECT_LE(form.y() + form.height(), available.bottom() + 1);
    // Everything below the text is still on the form.
    QPushButton *ok = form.findChild<QPushButton *>(QStringLiteral("OK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(form.rect().contains(ok->geometry())) << ok->y() << " in " << form.height();

    QScrollBar *bar = form.TextAreaScrollBar(c.area);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    const QRect area = areaRect(form, c.area);
    EXPECT_TRUE(area.contains(bar->geometry())) << "the bar sits inside its area";
    EXPECT_EQ(bar->pageStep(), area.height());
    EXPECT_GT(bar->maximum(), 50 * area.height());

    // Scrolling shows other lines of the text.
    const QImage top = shown.grab().copy(area);
    bar->setValue(bar->maximum() / 2);
    const QImage middle = shown.grab().copy(area);
    EXPECT_NE(top, middle);
}

TEST_P(TallText, WheelAndKeysScrollTheArea)
{
    const AreaCase c = GetParam();
    TQorInputTaskDialog d;
    setUpTall(d, c, 400);
    Shown shown(d);
    TQorMessageForm &form = *shown.form;
    QScrollBar *bar = form.TextAreaScrollBar(c.area);
    ASSERT_NE(bar, nullptr);
    const QRect area = areaRect(form, c.area);
    const QPoint inText = area.center() - QPoint(area.width() / 4, 0);

    // The wheel over the text (not over the bar) scrolls it by the usual lines per notch.
    ASSERT_EQ(bar->value(), 0);
    turnWheel(&form, inText, 1);
    EXPECT_EQ(bar->value(), QApplication::wheelScrollLines() * bar->singleStep());
    turnWheel(&form, inText, -1);
    EXPECT_EQ(bar->value(), 0);
    // The wheel elsewhere on the form does not.
    turnWheel(&form, QPoint(2, form.height() - 2), 1);
    EXPECT_EQ(bar->value(), 0);

    // A click in the text puts the focus there; then the keys scroll as in a text view.
    QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, inText);
    ASSERT_EQ(form.focusWidget(), bar);
    struct KeyStep {
        Qt::Key key;
        int expected;
    };
    const KeyStep steps[] = {
        {Qt::Key_PageDown, bar->pageStep()}, {Qt::Key_Down, bar->pageStep() + bar->singleStep()},
        {Qt::Key_Up, bar->pageStep()},       {Qt::Key_PageUp, 0},
        {Qt::Key_End, bar->maximum()},       {Qt::Key_Home, 0},
    };
    for (const KeyStep &step : steps) {
        QTest::keyClick(form.focusWidget(), step.key);
        EXPECT_EQ(bar->value(), step.expected) << QKeySequence(step.key).toString().toStdString();
    }
}

// The lines cut by the area's top and bottom edges are clipped there: nothing bleeds into the
// gaps above and below a scrolled text.
TEST_P(TallText, PaintsNothingAboveOrBelowItsArea)
{
    const AreaCase c = GetParam();
    TQorInputTaskDialog d;
    setUpTall(d, c, 400);
    Shown shown(d);
    TQorMessageForm &form = *shown.form;
    QScrollBar *bar = form.TextAreaScrollBar(c.area);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    const QRect rect = areaRect(form, c.area);
    const int gap = qMin(2, form.SpacingY);
    ASSERT_GT(gap, 0);

    // Offsets that cut a line at the top edge, and one that cuts it at the bottom.
    const int line = bar->singleStep();
    for (const int value : {line / 2, line + 3, bar->maximum() / 2 + line / 3, bar->maximum()}) {
        SCOPED_TRACE(value);
        bar->setValue(value);
        const QImage image = shown.grab();
        const QRgb face = image.pixel(rect.left() + 1, rect.top() - 1);
        int bled = 0;
        for (int x = rect.left(); x < rect.right() - bar->width(); ++x)
            for (int i = 1; i <= gap; ++i)
                bled += (image.pixel(x, rect.top() - i) != face) + (image.pixel(x, rect.bottom() + i) != face);
        EXPECT_EQ(bled, 0) << "pixels drawn within " << gap << " px above or below the area";
        // The text itself is drawn.
        int inside = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x < rect.right() - bar->width(); ++x)
                inside += image.pixel(x, y) != face;
        EXPECT_GT(inside, 0);
    }
}

class TallLinkedText : public ::testing::TestWithParam<AreaCase> {};

TEST_P(TallLinkedText, LinksHitWhereTheyAreDrawnAfterScrolling)
{
    const AreaCase c = GetParam();
    TQorInputTaskDialog d;
    setUpTall(d, c, 400);
    QStringList clicked;
    d.OnDialogLinkClick = [&](QObject *, const QString &href) { clicked << href; };
    Shown shown(d);
    TQorMessageForm &form = *shown.form;
    QScrollBar *bar = form.TextAreaScrollBar(c.area);
    ASSERT_NE(bar, nullptr);
    const QRect area = areaRect(form, c.area);
    const QRgb link = toQColor(form.Colors.Link).rgb();
    const QString text = c.area == TQorMessageForm::taContent ? d.Content() : d.ExpandedText();

    for (const int value : {0, 1000, bar->maximum() / 2 + 7, bar->maximum()}) {
        SCOPED_TRACE(value);
        bar->setValue(value);
        const QImage image = shown.grab();
        // The first link pixel drawn in the lower half of the area.
        QPoint drawn(-1, -1);
        for (int y = area.center().y(); y < area.bottom() && drawn.x() < 0; ++y)
            for (int x = area.left(); x < area.right() - bar->width() && drawn.x() < 0; ++x)
                if (image.pixel(x, y) == link)
                    drawn = QPoint(x, y);
        ASSERT_GE(drawn.x(), 0) << "no link drawn";

        // The link the whole text has at that place, laid out from its start.
        MarkupRenderInput in;
        in.Canvas = form.DrawingCanvas();
        QString markup = text;
        in.Markup = markup.replace(QStringLiteral("\\n"), QStringLiteral("<br>"));
        in.Bounds = QRect(area.left(), area.top() - value, area.width() - bar->width(), 1 << 24);
        in.HitX = drawn.x();
        in.HitY = drawn.y();
        in.MeasureOnly = true;
        in.AnchorColor = form.Colors.Link;
        MarkupRenderOutput out;
        ASSERT_TRUE(RenderMarkup(in, out));

        QTest::mouseMove(&form, drawn);
        EXPECT_EQ(form.cursor().shape(), Qt::PointingHandCursor);
        clicked.clear();
        QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, drawn);
        EXPECT_EQ(clicked, QStringList{out.AnchorUnderPoint});
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, TallText,
                         ::testing::Values(AreaCase{"Content", TQorMessageForm::taContent, false},
                                           AreaCase{"ContentWithLinks", TQorMessageForm::taContent, true},
                                           AreaCase{"ExpandedWithLinks", TQorMessageForm::taExpanded, true}),
                         [](const auto &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Areas, TallLinkedText,
                         ::testing::Values(AreaCase{"Content", TQorMessageForm::taContent, true},
                                           AreaCase{"Expanded", TQorMessageForm::taExpanded, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A word longer than the widest form: it is cut at its area's edge, nothing is drawn in the
// margin beside it.
TEST(WideWord, IsClippedToItsArea)
{
    for (const bool hyperlinks : {false, true}) {
        SCOPED_TRACE(hyperlinks);
        TQorInputTaskDialog d;
        d.SetInstruction(QStringLiteral("Wide"));
        d.SetContent(QStringLiteral("a ") + QString(5000, QLatin1Char('W')));
        d.SetCommonButtons(TCommonButtons{cbOK});
        if (hyperlinks)
            d.SetDialogFlags({dfHyperlinks});
        Shown shown(d);
        TQorMessageForm &form = *shown.form;
        const QRect area = form.GetContentRect();
        const QImage image = shown.grab();
        const QRgb face = image.pixel(area.right() + 2, 1 + form.MarginY / 2);
        int painted = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.right() + 1; x < form.width() - 2; ++x)
                painted += image.pixel(x, y) != face;
        EXPECT_EQ(painted, 0) << "pixels drawn right of the content area";
        // The word itself is drawn up to the edge.
        int inside = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            inside += image.pixel(area.right() - 3, y) != face;
        EXPECT_GT(inside, 0);
    }
}

// An ordinary dialog does not scroll and keeps its natural height.
TEST(ShortText, HasNoScrollBar)
{
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Short"));
    d.SetContent(linkedLines(3));
    d.SetExpandedText(linkedLines(2));
    d.SetFooter(linkedLines(1));
    d.SetDialogFlags({dfHyperlinks, dfExpandedByDefault});
    Shown shown(d);
    for (auto area : {TQorMessageForm::taContent, TQorMessageForm::taExpanded, TQorMessageForm::taFooter}) {
        QScrollBar *bar = shown.form->TextAreaScrollBar(area);
        EXPECT_TRUE(!bar || bar->isHidden()) << area;
    }
    EXPECT_EQ(shown.form->GetContentRect().height(), shown.form->ContentHeight);
    EXPECT_EQ(shown.form->GetExpandedTextRect().height(), shown.form->ExpandedHeight);
}

} // namespace
