// Pointer over links and link clicks, the click handlers, the timer and the focus on show.

#include "formfixture.h"
#include "tests/component/fakeservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// Content with two links on the line at y 15..30: "here" at x 35..63, "there" at x 91..126.
struct LinkForm : FormFixture {
    LinkForm()
    {
        // On the fixed-metrics font each character is 7 pixels wide, so "here" is 28 wide and the
        // " or " after it another 28. The second link therefore starts 56 pixels right of the
        // first. Changing this text moves both links and the points below.
        component.SetContent(R"(Go <a href="http://one.example/">here</a> or <a href="two">there</a>)");
        component.SetDialogFlags({dfHyperlinks});
        // The height is set by hand because it bounds the area searched for links: from y 15 it
        // reaches to 30, so the points at y 20 lie inside.
        form.ContentHeight = 15;
    }
};

// x 40 is 5 pixels into "here", x 100 is 9 pixels into "there", and x 20 falls on the plain "Go ".
const QPoint OnFirstLink(40, 20);
const QPoint OnSecondLink(100, 20);
const QPoint OffLinks(20, 20);

} // namespace

TEST(FormMouse, LinkClickGoesToTheHandlerOrOpensTheLink)
{
    // The last three fields are the possible destinations of a click: the handler, the system's
    // link opening, and a started program with its arguments.
    struct Case {
        const char *name;
        Qt::MouseButton button;
        QPoint at;
        bool handler;
        bool vista;
        QStringList handled;
        QStringList opened;
        QList<QStringList> started;
    };
    const Case cases[] = {
        {"left click, no handler: the link opens",
         Qt::LeftButton,
         OnFirstLink,
         false,
         false,
         {},
         {"http://one.example/"},
         {}},
        {"right click behaves alike", Qt::RightButton, OnFirstLink, false, false, {}, {"http://one.example/"}, {}},
        {"newer system: the program opens it",
         Qt::LeftButton,
         OnFirstLink,
         false,
         true,
         {},
         {},
         {{"iexplore.exe", "http://one.example/"}}},
        {"handler assigned: only the handler",
         Qt::LeftButton,
         OnFirstLink,
         true,
         false,
         {"http://one.example/"},
         {},
         {}},
        {"right click with handler", Qt::RightButton, OnSecondLink, true, false, {"two"}, {}, {}},
        {"link without :// and no handler: nothing", Qt::LeftButton, OnSecondLink, false, false, {}, {}, {}},
        {"off the links: nothing", Qt::LeftButton, OffLinks, true, false, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declaration order matters: the form is destroyed first, then the scope, then the fake
        // services it points to. Fresh objects for each case keep the recorded lists from carrying
        // over.
        FakeServices services;
        // This switch alone decides between the two ways of opening: false records the link in
        // opened, true records a program start in started.
        services.hasGetLocaleInfoEx = c.vista;
        ScopedServices scoped(&services);
        LinkForm fx;
        QStringList handled;
        // Having a handler at all is what suppresses the opening, so the other cases must leave it
        // unassigned.
        if (c.handler)
            fx.component.OnDialogLinkClick = [&](QObject *Sender, const QString &Href) {
                EXPECT_EQ(Sender, &fx.component);
                handled.append(Href);
            };
        fx.show();
        QTest::mouseClick(&fx.form, c.button, {}, c.at);
        // All three lists are compared in every case, so a link that was both handled and opened
        // would fail.
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(services.opened, c.opened);
        EXPECT_EQ(services.started, c.started);
        // Following a link does not end the dialog.
        EXPECT_TRUE(fx.form.isVisible());
    }
}

TEST(FormMouse, HandCursorOverLinks)
{
    LinkForm fx;
    fx.show();
    EXPECT_EQ(fx.form.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(&fx.form, OnFirstLink);
    EXPECT_EQ(fx.form.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(fx.form.LastHoverAnchor, "http://one.example/");
    QTest::mouseMove(&fx.form, OnSecondLink);
    EXPECT_EQ(fx.form.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(fx.form.LastHoverAnchor, "two");
    QTest::mouseMove(&fx.form, OffLinks);
    EXPECT_EQ(fx.form.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(fx.form.LastHoverAnchor, "two"); // kept until the next link
    // Returns to the link that LastHoverAnchor still holds. The cursor must become a hand although
    // the remembered link has not changed, so comparing with that field alone is not enough to
    // decide the shape.
    QTest::mouseMove(&fx.form, OnSecondLink + QPoint(5, 0));
    EXPECT_EQ(fx.form.cursor().shape(), Qt::PointingHandCursor);
}

TEST(FormClicks, CustomButtonRaisesItsIdAndEndsTheDialog)
{
    FormFixture fx;
    QList<int> ids;
    fx.component.OnDialogButtonClick = [&](QObject *Sender, int Id) {
        EXPECT_EQ(Sender, &fx.component);
        EXPECT_TRUE(fx.form.isVisible()); // the dialog ends after the handler
        ids.append(Id);
    };
    fx.addCustomPushButton("One");
    // Custom button ids count from 100 in the order of adding, so the second one reports 101, both
    // to the handler and as the form's result.
    QPushButton *two = fx.addCustomPushButton("Two");
    fx.show();
    QTest::mouseClick(two, Qt::LeftButton);
    fx.settle();
    EXPECT_EQ(ids, QList<int>{101});
    EXPECT_FALSE(fx.form.isVisible());
    EXPECT_EQ(fx.form.result(), 101);

    // A sender that is not one of the custom buttons raises nothing.
    fx.form.CustomButtonClick(&fx.form);
    EXPECT_EQ(ids, QList<int>{101});
}

TEST(FormClicks, RadioVerificationAndTimer)
{
    FormFixture fx;
    QList<int> radios;
    QList<bool> checks;
    int ticks = 0;
    fx.component.OnDialogRadioSelect = [&](QObject *, int Id) { radios.append(Id); };
    fx.component.OnDialogVerifyClick = [&](QObject *, bool Checked) { checks.append(Checked); };
    fx.component.OnDialogTick = [&](QObject *Sender) {
        EXPECT_EQ(Sender, &fx.component);
        ++ticks;
    };

    // Handlers without their controls do nothing.
    fx.form.VerificationClick(nullptr);
    EXPECT_TRUE(checks.isEmpty());

    for (int n = 0; n < 3; ++n) {
        QRadioButton *radio = fx.component.CreateRadioButton(&fx.form);
        fx.form.RadioButtonList.append(radio);
        TQorMessageForm *f = &fx.form;
        // The pointers are captured by value because radio is local to the loop body and the click
        // comes long after it has ended.
        QObject::connect(radio, &QRadioButton::clicked, &fx.form, [f, radio] { f->RadioButtonClick(radio); });
    }
    fx.form.VerificationCheckBox = new QCheckBox("Don't ask", &fx.form);
    TQorMessageForm *f = &fx.form;
    QObject::connect(fx.form.VerificationCheckBox, &QCheckBox::clicked, &fx.form,
                     [f] { f->VerificationClick(f->VerificationCheckBox); });
    fx.show();

    // The geometries are set by hand and keep the two clicked controls apart: this one covers y
    // 100 to 119, the check box y 130 to 149.
    fx.form.RadioButtonList[2]->setGeometry(20, 100, 100, 20);
    QTest::mouseClick(fx.form.RadioButtonList[2], Qt::LeftButton, {}, QPoint(6, 10)); // on the indicator
    // Radio ids count from 200 by position in the list, so index 2 gives 202.
    EXPECT_EQ(fx.component.ChosenRadioId(), 202);
    EXPECT_EQ(radios, QList<int>{202});

    fx.form.VerificationCheckBox->setGeometry(20, 130, 100, 20);
    // Two clicks switch the box on and off again, hence true then false, and a cleared final
    // state.
    QTest::mouseClick(fx.form.VerificationCheckBox, Qt::LeftButton);
    QTest::mouseClick(fx.form.VerificationCheckBox, Qt::LeftButton);
    EXPECT_EQ(checks, (QList<bool>{true, false}));
    EXPECT_FALSE(fx.component.VerificationState());

    // Timer: the tick, then the progress query with the bar's position (skipped without a bar).
    QList<int> asked;
    // Position works both ways: it arrives as the bar's value, and what the handler leaves in it
    // becomes the new value.
    fx.component.OnDialogProgressQuery = [&](QObject *, int &Position, TTaskProgressState &) {
        asked.append(Position);
        Position += 10;
    };
    // The tick is called directly, so the counts do not depend on real time.
    fx.form.TimerTick(nullptr);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(asked.isEmpty());
    fx.form.ProgressBar = new QProgressBar(&fx.form);
    fx.form.ProgressBar->setRange(0, 100);
    fx.form.ProgressBar->setValue(5);
    fx.form.TimerTick(nullptr);
    fx.form.TimerTick(nullptr);
    EXPECT_EQ(ticks, 3);
    // The first query gets 5 and leaves 15, the second gets 15 and leaves 25. The tick without a
    // bar asked nothing.
    EXPECT_EQ(asked, (QList<int>{5, 15}));
    EXPECT_EQ(fx.form.ProgressBar->value(), 25);
}

TEST(FormShow, FocusGoesToTheDefaultCustomButtonThenToTheInput)
{
    struct Case {
        const char *name;
        int defaultButton;
        TInputType inputType;
        const char *expected; // object name of the focused control
    };
    const Case cases[] = {
        {"default custom button, no input", 101, itNone, "Button1"},
        {"default custom button loses to the edit", 101, itEdit, "edit"},
        {"memo", 0, itMemo, "memo"},
        {"combo", 0, itComboList, "combo"},
        {"date", 0, itDate, "date"},
        {"caller's control", 100, itCustom, "custom"},
        {"default beyond the custom buttons: first in tab order", 102, itNone, "Button0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // It must be declared before the form fixture, so that it is still alive when the form's
        // destruction hands the control back.
        QWidget home; // the caller's control goes back here when the form is freed
        FormFixture fx;
        fx.component.SetDefaultButton(c.defaultButton);
        fx.component.SetInputType(c.inputType);
        fx.addCustomPushButton("Zero")->setObjectName("Button0");
        fx.addCustomPushButton("One")->setObjectName("Button1");
        // Every kind of input control exists in every case, so only the input type can decide
        // which one gets the focus.
        fx.form.InputEdit = new QLineEdit(&fx.form);
        fx.form.InputEdit->setObjectName("edit");
        fx.form.InputMemo = new QPlainTextEdit(&fx.form);
        fx.form.InputMemo->setObjectName("memo");
        fx.form.InputCombo = new QComboBox(&fx.form);
        fx.form.InputCombo->setObjectName("combo");
        fx.form.InputDatePicker = new QDateEdit(&fx.form);
        fx.form.InputDatePicker->setObjectName("date");
        auto *custom = new QSpinBox(&home);
        custom->setObjectName("custom");
        fx.component.SetInputControl(custom);
        fx.form.BorrowInputControl(custom);
        fx.show();
        // Qt keeps a window's focus child even while the window is inactive, so this does not
        // depend on activation.
        QWidget *focused = fx.form.focusWidget();
        EXPECT_EQ(focused ? focused->objectName() : QString(), QString(c.expected));
    }
}
