#include "tests/realwindow/dialogdriver.h"

#include "tests/support/focusstop.h"

#include "taskdialog/form/facetextarea.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace realwindow {

namespace {

// Ends a dialog the keys did not end, so that a failing test does not hang.
void endIfStillShown(QWidget *Form)
{
    if (QTest::qWaitFor([Form] { return !Form->isVisible(); }, 1000))
        return;
    ADD_FAILURE() << "the dialog is still shown";
    static_cast<QDialog *>(Form)->done(-1);
}

} // namespace

QString focusStop() { return FocusStop(); }

void runDialog(TCustomQorTaskDialog &Dialog, std::function<void(TQorMessageForm &, X11Window &)> Drive)
{
    // The checks run later, from the dialog's own loop: they keep their own copy of Drive.
    whenManaged([&Dialog] { return static_cast<QWidget *>(Dialog.EmulatedForm()); },
                [Drive = std::move(Drive)](QWidget *Form, X11Window &Window) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return Window.hasInputFocus(); }, 3000))
                        << "the window manager did not give the dialog the keyboard";
                    // Qt has seen the focus arrive.
                    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Form; }, 3000));
                    Drive(*static_cast<TQorMessageForm *>(Form), Window);
                    endIfStillShown(Form);
                });
}

} // namespace realwindow
