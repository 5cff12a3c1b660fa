// A dialog whose only buttons are command links has no button band: read back from the X server
// once the window manager has framed the window, its face reaches down to the client's bottom
// edge, before and after a live update lays it out again.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/qtcolor.h"
#include "taskdialog/taskdialogbutton.h"
#include "tests/support/realwindow.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace Qor;

namespace {

using realwindow::X11Window;

// Rows at the bottom of Image, below the last command link, with a pixel that is not Face. The
// outer two rows and columns are left out: the legacy frame runs one pixel inside the edge.
int rowsOffTheFace(const QImage &Image, int BelowY, QRgb Face)
{
    int rows = 0;
    for (int y = qMax(0, BelowY); y < Image.height() - 2; ++y) {
        for (int x = 2; x < Image.width() - 2; ++x) {
            if ((Image.pixel(x, y) | 0xFF000000) != (Face | 0xFF000000)) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST(DialogBand, OnlyCommandLinksLeaveTheWholeFaceToTheBottomEdge)
{
    for (const bool withIcon : {false, true}) {
        SCOPED_TRACE(withIcon ? "with a main icon" : "without a main icon");
        TCustomQorTaskDialog dialog;
        dialog.SetTitle(QStringLiteral("Band"));
        dialog.SetIcon(withIcon ? tiInformation : tiNotUsed);
        dialog.SetInstruction(QStringLiteral("How do you want to go on?"));
        dialog.SetCustomButtons(
            {QStringLiteral("Go on\\nThe work goes on where it stopped"), QStringLiteral("Stop here")});
        dialog.SetDialogFlags({dfCommandLinks});
        dialog.SetCommonButtons({});
        int offFace[2] = {-1, -1};
        realwindow::whenManaged([&] { return static_cast<QWidget *>(dialog.EmulatedForm()); },
                                [&](QWidget *widget, X11Window &window) {
                                    auto *form = static_cast<TQorMessageForm *>(widget);
                                    const QRgb face = toQColor(form->Colors.Face).rgb();
                                    for (int pass = 0; pass < 2; ++pass) {
                                        QTest::qWait(100); // the last paint reaches the server
                                        const QImage shown = window.grabFromServer();
                                        const QWidget *last = form->CustomButtonList.last();
                                        offFace[pass] = rowsOffTheFace(shown, last->geometry().bottom() + 3, face);
                                        // A live update lays the framed window out again.
                                        dialog.SetContent(QStringLiteral("Your work is saved."));
                                    }
                                    QTest::mouseClick(form->CustomButtonList.first(), Qt::LeftButton);
                                });
        EXPECT_EQ(dialog.Execute(), CustomButtonIdBase);
        EXPECT_EQ(offFace[0], 0) << "built, then framed";
        EXPECT_EQ(offFace[1], 0) << "after a live update";
    }
}

} // namespace
