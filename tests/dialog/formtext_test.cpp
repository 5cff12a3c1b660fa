// A shown text of the dialog form on its own: its kept extents belong to the text it was told.

#include "taskdialog/form/formtext.h"
#include "taskdialog/form/facetextarea.h"
#include "taskdialog/markup/markup.h"
#include "tests/support/fakecanvas.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

struct MeasureCase {
    const char *name;
    bool markup;
};

class FormTextMeasure : public ::testing::TestWithParam<MeasureCase> {
protected:
    QWidget form;
    FakeCanvas canvas;
    MarkupMeasureCache cache;
    TFormText text{&form, QStringLiteral("Bar")};

    TFormTextStyle style()
    {
        auto measurePlain = [this](const QString &Text, int &Width, int &Height) {
            QRect r = rectLTRB(0, 0, Width, 100);
            canvas.drawText(Text, r, dtCalcRect | dtWordBreak | dtExpandTabs | dtNoPrefix);
            Width = rectRight(r);
            Height = rectBottom(r);
        };
        return {&canvas, &cache, clBlue, clGray, false, measurePlain};
    }

    QSize measure(const QString &Text)
    {
        text.SetText(Text, GetParam().markup);
        int width = 0, height = 0;
        text.Measure(style(), rectLTRB(0, 0, 300, 26), true, width, height);
        return QSize(width, height);
    }
};

} // namespace

// The same bounds, canvas and font measure again once the text is another string, and a string
// equal to the first measures as the first did.
TEST_P(FormTextMeasure, ExtentsFollowTheText)
{
    const QString one = QStringLiteral("one");
    const QSize first = measure(one);
    const QSize three = measure(QStringLiteral("one\\ntwo\\nthree"));
    EXPECT_EQ(first.height(), 15);
    EXPECT_EQ(three.height(), 3 * first.height());
    EXPECT_EQ(measure(QString(one.constData(), one.size())), first); // a copy, not the kept string
}

INSTANTIATE_TEST_SUITE_P(FormText, FormTextMeasure,
                         ::testing::Values(MeasureCase{"Markup", true}, MeasureCase{"Plain", false}),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {

class FormTextFaceArea : public ::testing::Test {
protected:
    QWidget form;
    FakeCanvas canvas;
    MarkupMeasureCache cache;
    TFormText text{&form, QStringLiteral("Bar")};
    TFaceTextArea area{&form};

    FormTextFaceArea() { text.SetFaceArea(&area); }

    TFormTextStyle style() { return {&canvas, &cache, clBlue, clGray, false, {}}; }

    // The stand-in's links once the text is told and placed in Area.
    const std::vector<TFaceTextArea::Link> &linksIn(const QString &Text, const QRect &Area)
    {
        text.SetText(Text, true);
        int width = 0, height = 0;
        text.Measure(style(), rectLTRB(0, 0, Area.width(), 1000), true, width, height);
        text.Place(Area, 0, QSize(width, height));
        text.SyncFaceArea(style());
        return area.Links();
    }
};

} // namespace

// The stand-in's links follow the text and where it is placed, also when the same text is synced
// again in the same place.
TEST_F(FormTextFaceArea, LinksFollowTheTextAndItsPlace)
{
    const QString linked = QStringLiteral("see the <a href=\"h\">long link here</a> now");
    const std::vector<TFaceTextArea::Link> wide = linksIn(linked, QRect(10, 20, 400, 100));
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].Text, QStringLiteral("long link here"));
    ASSERT_EQ(wide[0].Rects.size(), 1);
    EXPECT_EQ(area.PlainText(), QStringLiteral("see the long link here now"));

    const std::vector<TFaceTextArea::Link> again = linksIn(linked, QRect(10, 20, 400, 100));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Rects, wide[0].Rects);

    // Narrower, the link breaks over lines; the stand-in moved with the area.
    const QRect narrowArea(30, 60, 8 * canvas.textExtent(QStringLiteral("x")).width(), 100);
    const std::vector<TFaceTextArea::Link> narrow = linksIn(linked, narrowArea);
    ASSERT_EQ(narrow.size(), 1u);
    EXPECT_GT(narrow[0].Rects.size(), 1);
    EXPECT_EQ(area.geometry().topLeft(), narrowArea.topLeft());

    const std::vector<TFaceTextArea::Link> other =
        linksIn(QStringLiteral("<a href=\"o\">other</a>"), QRect(10, 20, 400, 100));
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].Href, QStringLiteral("o"));
    EXPECT_EQ(area.PlainText(), QStringLiteral("other"));
}
