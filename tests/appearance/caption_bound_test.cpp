// Captions and instructions longer than the screen: each control stays inside the client and
// shows what fits, ending in "…"; the whole text is in the tooltip and the accessible name, and
// Ctrl+C copies it whole. Real Qt canvas.

#include "shownform.h"
#include "tests/support/dialogsweep.h"

#include "taskdialog/qortaskdialog.h"
#include "taskdialog/taskdialogbutton.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// Compared with the last character of a shown text: finding it there means the text was cut at its
// end, not in the middle or at the start.
const QChar Ellipsis(0x2026);

// An empty list joins to "", so comparing with "" passes when a sweep finds nothing, and otherwise
// prints each fault on its own line.
std::string faults(const QStringList &Found) { return Found.join(QLatin1Char('\n')).toStdString(); }

// Returns exactly Size characters: 15-character phrases are added until the text is long enough,
// then the surplus is cut. For 400 characters, "Install" and 27 phrases make 412, of which 400
// stay, so the text may end inside a word.
QString longText(int Size, const QString &Start = QStringLiteral("Install"))
{
    QString text = Start;
    while (text.size() < Size)
        text += QStringLiteral(" the update now");
    return text.left(Size);
}

struct CaptionCase {
    const char *name;
    // Characters of the caption without its leading "&"; the caption set on the dialog is one
    // longer.
    int size;
    // Adds OK and Cancel to the row, and leaves out the check of the whole client at the end of
    // the test.
    bool commonButtons;
    friend void PrintTo(const CaptionCase &c, std::ostream *os) { *os << c.name; }
};

class LongPushButton : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(LongPushButton, IsElidedInsideTheClientWithItsWholeCaptionReachable)
{
    const QString caption = QStringLiteral("&") + longText(GetParam().size);
    TCustomQorTaskDialog d;
    d.SetInstruction(QStringLiteral("Choose"));
    d.SetCustomButtons({caption});
    if (GetParam().commonButtons)
        d.SetCommonButtons({cbOK, cbCancel});
    ShownForm shown(d);
    auto *button = qobject_cast<QPushButton *>(shown.form->CustomButtonList.at(0));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->text().startsWith(QStringLiteral("&Install the"))) << "the accelerator is kept";
    EXPECT_TRUE(button->text().endsWith(Ellipsis));
    // Matters for the captions of 1 << 20 (1048576) characters: the button must hold only a short
    // piece of them, not a long text that is merely clipped when painted.
    EXPECT_LT(button->text().size(), 1000);
    // The tooltip, the accessible name and the copied text are plain texts, so they are expected
    // without the accelerator mark.
    const QString whole = caption.mid(1);
    EXPECT_EQ(button->toolTip(), whole);
    EXPECT_EQ(button->accessibleName(), whole);
    EXPECT_EQ(faults(dialogsweep::CheckCaptions(*shown.form)), "");
    EXPECT_TRUE(shown.form->BuildCopyText().contains(whole)) << "Ctrl+C copies the whole caption";
    // Every control of a single row that fits stays inside the client.
    if (!GetParam().commonButtons)
        EXPECT_EQ(faults(dialogsweep::CheckClient(*shown.form)), "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LongPushButton,
                         ::testing::Values(CaptionCase{"screen_wide", 400, false},
                                           CaptionCase{"one_megabyte", 1 << 20, false},
                                           CaptionCase{"one_megabyte_with_common_buttons", 1 << 20, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LongInstruction, TakesAThirdOfTheScreenAtMostAndKeepsItsWholeText)
{
    const QString instruction = longText(4 << 20, QStringLiteral("Read"));
    TCustomQorTaskDialog d;
    d.SetInstruction(instruction);
    d.SetContent(QStringLiteral("The rest of the dialog stays in view."));
    d.SetCommonButtons({cbOK});
    ShownForm shown(d);
    QLabel *label = shown.form->InstructionLabel;
    ASSERT_TRUE(label);
    EXPECT_LE(label->height(), shown.form->MaxClientHeight() / 3);
    EXPECT_TRUE(label->text().endsWith(Ellipsis));
    EXPECT_EQ(label->toolTip(), instruction);
    EXPECT_EQ(label->accessibleName(), instruction);
    EXPECT_EQ(faults(dialogsweep::CheckClient(*shown.form)), "");
    EXPECT_TRUE(shown.form->BuildCopyText().contains(instruction));

    // A short instruction set live shows whole and takes the tooltip back.
    d.SetInstruction(QStringLiteral("Done"));
    // The label is read again through the pointer taken before the update, so the refresh has to
    // reuse the label, not replace it.
    shown.form->RefreshTexts();
    EXPECT_EQ(label->text(), QStringLiteral("Done"));
    EXPECT_TRUE(label->toolTip().isEmpty());
}

TEST(LongCommandLink, IsElidedInsideTheClientWithItsWholeCaptionReachable)
{
    // The doubled backslash puts a backslash and an "n" in the caption, not a line break; they
    // part the link's heading of 3000 characters from its description.
    const QString caption = longText(3000) + QStringLiteral("\\nand a description");
    TCustomQorTaskDialog d;
    d.SetInstruction(QStringLiteral("Choose"));
    d.SetDialogFlags({dfCommandLinks});
    d.SetCustomButtons({caption, QStringLiteral("Later")});
    ShownForm shown(d);
    QWidget *link = shown.form->CustomButtonList.at(0);
    // geometry() is in the parent's coordinates, so this comparison holds only while the link is a
    // direct child of the form.
    EXPECT_TRUE(shown.form->rect().contains(link->geometry()));
    EXPECT_TRUE(link->toolTip().startsWith(QStringLiteral("Install the update now")));
    EXPECT_EQ(link->accessibleName(), link->toolTip());
    EXPECT_TRUE(shown.form->CustomButtonList.at(1)->toolTip().isEmpty()) << "a link that fits is not marked";
    EXPECT_EQ(faults(dialogsweep::CheckClient(*shown.form)), "");
}

} // namespace
