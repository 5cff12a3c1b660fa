// A scrolled text paints inside its area only: the lines cut by the area's top and bottom edges
// are clipped there, so nothing bleeds into the gaps above and below it. Real Qt canvas.

#include "QorMessageForm.h"
#include "QorTaskDialog.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qor;

namespace {

struct ClipCase {
    const char *name;
    bool expanded; // the tall text is the expanded text, not the content
    bool hyperlinks; // drawn as markup, or as plain text
    friend void PrintTo(const ClipCase &c, std::ostream *os) { *os << c.name; }
};

class ScrolledText : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ScrolledText, PaintsNothingAboveOrBelowItsArea)
{
    const ClipCase c = GetParam();
    QString tall;
    for (int i = 0; i < 400; ++i)
        tall += QStringLiteral("Line %1 of a tall text, with <a href=\"x\">a link</a> in it.\\n").arg(i);
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Read this"));
    d.SetCommonButtons(TCommonButtons{cbOK});
    TDialogFlags flags;
    if (c.hyperlinks)
        flags.include(dfHyperlinks);
    if (c.expanded) {
        d.SetContent(QStringLiteral("Short content."));
        d.SetExpandedText(tall);
        flags.include(dfExpandedByDefault);
    } else {
        d.SetContent(tall);
    }
    d.SetDialogFlags(flags);
    std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&d));
    form->ApplyFaceColors();
    form->show();
    (void)QTest::qWaitForWindowExposed(form.get());

    const auto area = c.expanded ? TQorMessageForm::taExpanded : TQorMessageForm::taContent;
    QScrollBar *bar = form->TextAreaScrollBar(area);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    const QRect rect = c.expanded ? form->GetExpandedTextRect() : form->GetContentRect();
    const int gap = qMin(2, form->SpacingY);
    ASSERT_GT(gap, 0);

    // Offsets that cut a line at the top edge, and one that cuts it at the bottom.
    const int line = bar->singleStep();
    for (const int value : {line / 2, line + 3, bar->maximum() / 2 + line / 3, bar->maximum()}) {
        SCOPED_TRACE(value);
        bar->setValue(value);
        const QImage image = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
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

INSTANTIATE_TEST_SUITE_P(Areas, ScrolledText,
                         ::testing::Values(ClipCase{"PlainContent", false, false},
                                           ClipCase{"MarkupContent", false, true},
                                           ClipCase{"MarkupExpanded", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
