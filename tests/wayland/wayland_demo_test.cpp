// The demo under a Wayland compositor, used as a person would with the compositor's pointer and
// keyboard: a click on its button opens the input dialog, the dialog's minimise and maximise
// buttons leave it on screen, the typed value is confirmed with Enter and the demo shows it.

#include "app/uqorinputtaskdialogdemo.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/wayland/compositorhost.h"
#include "ui_uqorinputtaskdialogdemo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace Qor;
using wayland::CompositorHost;
using wayland::ShownWindow;

namespace {

constexpr uint32_t KeyReturn = 0xff0d;
constexpr uint32_t KeyControlL = 0xffe3;

} // namespace

TEST(WaylandDemo, InputRoundTripWithTheDecorationsButtons)
{
    const CompositorHost host;
    ASSERT_TRUE(host.isOpen()) << "TD_WAYLAND_HOST_DISPLAY names no X server";
    TForm1 form1;
    form1.SetRadioGroup1ItemIndex(0); // a line edit
    form1.ui()->Edit1->setText(QStringLiteral("draft"));
    form1.show();
    ShownWindow demo;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            demo = host.find(form1);
            return demo.isShown();
        },
        5000))
        << "the demo is not on the compositor's screen";

    TQorInputTaskDialog *component = form1.QorInputTaskDialog1;
    QString shownText;
    bool cameBack = false;
    // Drives the dialog from inside its run, once it is on screen.
    QTimer driver;
    driver.setInterval(100);
    QObject::connect(&driver, &QTimer::timeout, &form1, [&] {
        QPointer<TQorMessageForm> form = component->EmulatedForm();
        if (!form || !form->isVisible())
            return;
        driver.stop();
        ShownWindow dialog;
        const auto onScreen = [&] {
            return QTest::qWaitFor(
                [&] {
                    dialog = host.find(*form);
                    return dialog.isShown() && !dialog.minimise.isNull();
                },
                3000);
        };
        if (onScreen()) {
            shownText = form->InputEdit ? form->InputEdit->text() : QString();
            host.click(dialog.minimise);
            cameBack = onScreen();
            if (cameBack)
                host.click(dialog.maximise);
            cameBack = cameBack && onScreen();
        }
        host.typeKey('a', {KeyControlL});
        host.typeText(QStringLiteral("final.txt"));
        host.typeKey(KeyReturn);
        QTest::qWait(200);
        if (form && form->isVisible())
            form->done(-5); // the keys did not end it
    });
    driver.start();

    QPushButton *button1 = form1.ui()->Button1;
    host.click(demo.client.topLeft() + button1->mapTo(&form1, button1->rect().center()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form1.ui()->Edit2->text() == QStringLiteral("final.txt"); }, 10000))
        << "the demo shows " << form1.ui()->Edit2->text().toStdString();
    EXPECT_EQ(shownText, QStringLiteral("draft"));
    EXPECT_TRUE(cameBack) << "the dialog did not come back on screen after minimise and maximise";
    EXPECT_EQ(component->EmulatedForm(), nullptr);
}
