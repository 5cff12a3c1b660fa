// The instruction label on the real canvas shows all of its text: long instructions wrap within
// the dialog, "&" takes the room it is drawn in, and the rows below start under the last line.

#include "shownform.h"
#include "taskdialog/qt/qtcolor.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// Bounding box of the pixels of Image inside Area that differ from Background, in Area's
// coordinates; empty when there are none.
QRect inkBox(const QImage &Image, const QRect &Area, QRgb Background)
{
    QRect box;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (Image.pixel(x, y) != Background)
                box |= QRect(x - Area.left(), y - Area.top(), 1, 1);
    return box;
}

// The label's whole text as a label draws it wrapped at Width, on Background, with room to spare
// below: what the dialog's label must show.
QImage wholeText(const QLabel &Label, int Width, const QColor &Background)
{
    QLabel reference;
    reference.setTextFormat(Qt::PlainText);
    reference.setWordWrap(true);
    reference.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    reference.setFont(Label.font());
    reference.setText(Label.text());
    QPalette palette = Label.palette();
    palette.setColor(QPalette::Window, Background);
    reference.setPalette(palette);
    reference.setAutoFillBackground(true);
    reference.resize(Width, Label.height() + 400);
    QImage image(reference.size(), QImage::Format_RGB32);
    image.fill(Background);
    reference.render(&image);
    return image;
}

struct InstructionCase {
    const char *name;
    QString instruction;
    TTaskDialogIcon icon;
    bool wraps;
    friend void PrintTo(const InstructionCase &c, std::ostream *os) { *os << c.name; }
};

class InstructionLabelShows : public ::testing::TestWithParam<InstructionCase> {};

TEST_P(InstructionLabelShows, AllOfItsTextInsideTheDialog)
{
    const InstructionCase c = GetParam();
    TCustomQorTaskDialog d;
    d.SetTitle(QStringLiteral("Instruction"));
    d.SetIcon(c.icon);
    d.SetInstruction(c.instruction);
    d.SetContent(QStringLiteral("Content below the instruction."));
    d.SetCommonButtons({cbOK});
    ShownForm shown(d);
    TQorMessageForm &form = *shown.form;
    QLabel *label = form.InstructionLabel;
    ASSERT_NE(label, nullptr);
    const QRect area = label->geometry();
    const QColor face = toQColor(form.Colors.Face);

    // The whole text, wrapped at the label's width, fits in the label ...
    const QImage reference = wholeText(*label, area.width(), face);
    const QRect needed = inkBox(reference, reference.rect(), face.rgb());
    ASSERT_FALSE(needed.isEmpty());
    EXPECT_TRUE(QRect(QPoint(0, 0), area.size()).contains(needed))
        << "text needs " << needed.width() << "x" << needed.height() << " at " << needed.x() << "," << needed.y()
        << "; the label is " << area.width() << "x" << area.height();
    // ... and is what the dialog shows there, nothing of it cut.
    const QRect drawn = inkBox(shown.grab(), area, face.rgb());
    EXPECT_EQ(drawn, needed);
    const int lineHeight = label->fontMetrics().height();
    EXPECT_EQ(needed.height() > lineHeight, c.wraps);

    // The label lies within the dialog's margins, and the content starts below its last line.
    EXPECT_GE(area.left(), form.MarginX);
    EXPECT_LE(area.right() + 1, form.width() - form.MarginX);
    EXPECT_LE(area.bottom() + 1 + form.SpacingY, form.GetContentRect().top());
}

QString manyWords(int Count)
{
    QStringList words;
    for (int i = 0; i < Count; ++i)
        words.append(QStringLiteral("instruction"));
    return words.join(QLatin1Char(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Instructions, InstructionLabelShows,
    ::testing::Values(InstructionCase{"OneLine", QStringLiteral("Save the changes to the report?"), tiNotUsed, false},
                      InstructionCase{"Ampersands", QStringLiteral("Tom & Jerry && Sons & Daughters & Co"), tiNotUsed,
                                      false},
                      InstructionCase{"LongerThanHalfTheScreen", manyWords(40), tiNotUsed, true},
                      InstructionCase{"LongBesideTheIcon", manyWords(40), tiWarning, true},
                      InstructionCase{"LineBreak", QStringLiteral("First line\nSecond line"), tiInformation, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
