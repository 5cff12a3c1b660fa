// The dialog on a real X server with a window manager, driven by the pointer the server moves and
// clicks (XTest): a pointer resting where the dialog opens, and double clicks on links.

#include "taskdialog/form/facetextarea.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/realwindow/dialogdriver.h"
#include "tests/support/realwindow.h"

#include <QApplication>
#include <QStyleHints>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <ostream>

using namespace Qor;

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using realwindow::clickPointer;
using realwindow::focusStop;
using realwindow::movePointer;
using realwindow::runDialog;
using realwindow::typeKey;
using realwindow::X11Window;
namespace ks = realwindow::keysym;

QPoint globalCentre(const QWidget *W) { return W->mapToGlobal(W->rect().center()); }

TEST(RealPointer, ARestingPointerDoesNotPickACommandLink)
{
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Save the changes?"));
    d.SetInputType(itNone);
    d.SetDialogFlags({dfCommandLinks, dfAllowCancel});
    d.SetCustomButtons({QStringLiteral("Save"), QStringLiteral("Don't save")});
    d.SetDefaultButton(CustomButtonIdBase);
    // Where "Don't save" appears: the same dialog opens at the same place each time.
    QPoint dontSave;
    runDialog(d, [&](TQorMessageForm &f, X11Window &) {
        dontSave = globalCentre(f.CustomButtonList.at(1));
        typeKey(ks::Escape);
    });
    ASSERT_EQ(d.Execute(), idCancel);

    movePointer(dontSave);
    QString atOpen;
    runDialog(d, [&](TQorMessageForm &, X11Window &) {
        atOpen = focusStop();
        typeKey(ks::Return);
    });
    EXPECT_EQ(d.Execute(), CustomButtonIdBase);
    EXPECT_EQ(atOpen, QStringLiteral("Button0"));

    // A pointer that moves over the link while the dialog is shown takes the keyboard there.
    QString afterMove;
    runDialog(d, [&](TQorMessageForm &, X11Window &) {
        movePointer(dontSave + QPoint(5, 1));
        afterMove = focusStop();
        typeKey(ks::Return);
    });
    EXPECT_EQ(d.Execute(), CustomButtonIdBase + 1);
    EXPECT_EQ(afterMove, QStringLiteral("Button1"));
}

TEST(RealPointer, ADoubleClickOnALinkFollowsItOnce)
{
    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Links"));
    d.SetInputType(itNone);
    d.SetContent(QStringLiteral("Read the <a href=\"guide\">installation guide</a> first."));
    d.SetDialogFlags({dfHyperlinks, dfAllowCancel});
    d.SetCommonButtons({cbOK, cbCancel});
    QStringList followed;
    d.OnDialogLinkClick = [&](QObject *, const QString &Href) { followed << Href; };
    QStringList afterDoubleClick;
    runDialog(d, [&](TQorMessageForm &f, X11Window &) {
        ASSERT_FALSE(f.ContentArea->Links().empty());
        const QRect link = f.ContentArea->Links().front().Rects.value(0);
        movePointer(f.ContentArea->mapToGlobal(link.center()));
        clickPointer(1, 2);
        afterDoubleClick = followed;
        // A click of its own, after the double-click time, follows it again.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        clickPointer(1, 1);
        typeKey(ks::Escape);
    });
    EXPECT_EQ(d.Execute(), idCancel);
    EXPECT_EQ(afterDoubleClick, QStringList{QStringLiteral("guide")});
    EXPECT_EQ(followed, (QStringList{QStringLiteral("guide"), QStringLiteral("guide")}));
}

} // namespace
