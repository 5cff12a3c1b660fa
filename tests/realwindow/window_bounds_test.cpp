// A dialog with a text far taller than the screen, as the window manager frames it: the whole
// frame lies in the screen's available area, the OK button on it.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/support/realwindow.h"

#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace Qor;

namespace {

using realwindow::X11Window;

// About 1 MB of text with a link on each line.
QString megabyteOfLines()
{
    QString text;
    for (int i = 0; text.size() < (1 << 20); ++i)
        text += QStringLiteral("Line %1 of a long report: see <a href=\"L%1\">entry %1</a> for details.\\n").arg(i);
    return text;
}

TEST(DialogBounds, FrameOfAMegabyteContentLiesInTheAvailableArea)
{
    TQorInputTaskDialog dialog;
    dialog.SetTitle(QStringLiteral("Report"));
    dialog.SetInstruction(QStringLiteral("The whole report"));
    dialog.SetContent(megabyteOfLines());
    dialog.SetCommonButtons(TCommonButtons{cbOK});
    dialog.SetDialogFlags({dfHyperlinks});
    QRect frame, available, ok;
    realwindow::whenManaged([&] { return static_cast<QWidget *>(dialog.EmulatedForm()); },
                            [&](QWidget *form, X11Window &window) {
                                available = form->screen()->availableGeometry();
                                frame = window.frameRectOnScreen();
                                auto *button = form->findChild<QPushButton *>(QStringLiteral("OK"));
                                if (button) {
                                    ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
                                    QTest::mouseClick(button, Qt::LeftButton);
                                } else {
                                    static_cast<QDialog *>(form)->reject();
                                }
                            });
    EXPECT_EQ(dialog.Execute(), 1);
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_GT(frame.height(), available.height() / 2) << "the text takes the room it is given";
    EXPECT_TRUE(available.contains(frame))
        << "frame " << testing::PrintToString(frame) << " available " << testing::PrintToString(available);
    EXPECT_TRUE(frame.contains(ok)) << testing::PrintToString(ok);
}

} // namespace
