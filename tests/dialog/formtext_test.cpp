// A shown text of the dialog form on its own: its kept extents belong to the text it was told.

#include "taskdialog/form/formtext.h"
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
