/*
 * Tests the small operations through which the dialog component creates and changes controls. The
 * push-button operations must work on QPushButton and its descendants and leave any other control
 * alone, while the caption operation must reach controls of many kinds. Further tests cover the
 * parent's ownership of created buttons, how a button's modal result ends a form, and how a form's
 * cancel button is found. Apart from the modal test, which runs an event loop, the controls are
 * used without being shown.
 */
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/pushbuttonroles.h"
#include "taskdialog/taskdialogbutton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qor;

namespace {

// A button of another class family.
class OtherButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    // QAbstractButton leaves paintEvent pure virtual, so an empty body is needed before the class
    // can be created.
    void paintEvent(QPaintEvent *) override {}
};

// Adds nothing; it shows that a descendant is treated as a push button too.
class DerivedPushButton : public QPushButton {
public:
    using QPushButton::QPushButton;
};

struct ControlCase {
    const char *name;
    // Makes the control as a child of the given parent, which then deletes it. It may return null
    // to stand for a missing control.
    std::function<QWidget *(QWidget *parent)> make;
    bool isPushButton;
};

} // namespace

// The same four setters run on every control. A push button must show all four effects, and
// anything else, null included, must stay as it was and report a modal result of 0.
TEST(ControlOperations, PushButtonOperationsActOnlyOnPushButtons)
{
    const ControlCase cases[] = {
        {"QPushButton", [](QWidget *p) { return new QPushButton("before", p); }, true},
        {"descendant", [](QWidget *p) { return new DerivedPushButton("before", p); }, true},
        {"other button class", [](QWidget *p) { return new OtherButton(p); }, false},
        // A command link has a modal result of its own, which the push-button operations must
        // neither read nor set.
        {"command link", [](QWidget *p) { return new TTaskDialogButton(p); }, false},
        {"check box", [](QWidget *p) { return new QCheckBox("before", p); }, false},
        {"label", [](QWidget *p) { return new QLabel("before", p); }, false},
        {"missing", [](QWidget *) { return nullptr; }, false},
    };
    TCustomQorTaskDialog component;
    for (const ControlCase &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        QWidget *control = c.make(&parent);
        // OtherButton has no Q_OBJECT macro, so qobject_cast cannot be used for it.
        if (auto *other = dynamic_cast<OtherButton *>(control))
            other->setText("before");
        auto *link = qobject_cast<TTaskDialogButton *>(control);
        if (link) {
            link->setCaption("before");
            // The link's own result, 5, differs from the 2 set below and from the 0 the component
            // must report, so a mix-up of any two would show.
            link->setModalResult(5);
        }
        // Read through the property system because the controls have no common text getter. A
        // control without such a property gives an empty string.
        const QString textBefore = control ? control->property("text").toString() : QString();

        component.SetButtonCaption(control, "after");
        component.SetButtonDefault(control, true);
        component.SetButtonCancel(control, true);
        component.SetButtonModalResult(control, 2);

        auto *push = qobject_cast<QPushButton *>(control);
        ASSERT_EQ(push != nullptr, c.isPushButton);
        if (c.isPushButton) {
            EXPECT_EQ(push->text(), "after");
            EXPECT_TRUE(push->isDefault());
            EXPECT_TRUE(IsPushButtonCancel(push));
            EXPECT_EQ(component.GetButtonModalResult(control), 2);
            // The flags must also be removable, not just settable.
            component.SetButtonDefault(control, false);
            component.SetButtonCancel(control, false);
            EXPECT_FALSE(push->isDefault());
            EXPECT_FALSE(IsPushButtonCancel(push));
        } else {
            if (control) {
                EXPECT_EQ(control->property("text").toString(), textBefore);
            }
            EXPECT_EQ(component.GetButtonModalResult(control), 0);
            if (link) {
                EXPECT_EQ(link->ModalResult(), 5);
                EXPECT_EQ(link->Caption(), "before");
            }
        }
    }
}

// The caption goes to whatever a control shows: the text of a label, button or edit, the title of
// a group box, and the window title of a plain widget.
TEST(ControlOperations, ControlCaptionReachesAnyControl)
{
    TCustomQorTaskDialog component;
    QWidget parent;
    auto *label = new QLabel(&parent);
    auto *check = new QCheckBox(&parent);
    auto *edit = new QLineEdit(&parent);
    auto *group = new QGroupBox(&parent);
    auto *other = new OtherButton(&parent);
    auto *plain = new QWidget(&parent);
    auto *link = new TTaskDialogButton(&parent);
    for (QWidget *w : std::initializer_list<QWidget *>{label, check, edit, group, other, plain, link})
        component.SetControlCaption(w, "Caption");
    component.SetControlCaption(nullptr, "ignored");
    EXPECT_EQ(label->text(), "Caption");
    EXPECT_EQ(check->text(), "Caption");
    EXPECT_EQ(edit->text(), "Caption");
    EXPECT_EQ(group->title(), "Caption");
    EXPECT_EQ(other->text(), "Caption");
    EXPECT_EQ(plain->windowTitle(), "Caption");
    // A command link shows its caption, heading and description; its window title stays empty.
    EXPECT_EQ(link->Caption(), "Caption");
    EXPECT_EQ(link->windowTitle(), "");
    // The separator must be stored as given. Splitting into heading and description does not
    // change the caption.
    component.SetControlCaption(link, "Go\\nnow");
    EXPECT_EQ(link->Caption(), "Go\\nnow");
}

TEST(ControlOperations, FactoriesMakeOwnedStandardControls)
{
    TCustomQorTaskDialog component;
    // Guarded pointers turn null when their widgets are deleted, which lets the test look at them
    // after the form is gone.
    QPointer<QPushButton> button;
    QPointer<QRadioButton> radio;
    {
        QWidget form;
        button = component.CreateButton(&form);
        radio = component.CreateRadioButton(&form);
        ASSERT_TRUE(button && radio);
        EXPECT_EQ(button->parentWidget(), &form);
        EXPECT_EQ(radio->parentWidget(), &form);
        component.SetRadioChecked(radio, true);
        EXPECT_TRUE(radio->isChecked());
        component.SetRadioChecked(radio, false);
        EXPECT_FALSE(radio->isChecked());
        // A missing radio button must be tolerated.
        component.SetRadioChecked(nullptr, true);
    }
    EXPECT_TRUE(button.isNull());
    EXPECT_TRUE(radio.isNull());
}

// A result of 0 leaves the form open when its button is clicked; any other value becomes the
// result of exec().
TEST(ControlOperations, ModalResultEndsTheFormOnlyWhenNonZero)
{
    TCustomQorTaskDialog component;
    QDialog form;
    QPushButton *keepOpen = component.CreateButton(&form);
    QPushButton *closes = component.CreateButton(&form);
    component.SetButtonModalResult(keepOpen, 0);
    component.SetButtonModalResult(closes, 7);
    // Setting the result twice must not end the form twice or with the older value.
    component.SetButtonModalResult(closes, 6);

    bool stillOpenAfterZero = false;
    int clicksSeen = 0;
    QObject::connect(closes, &QPushButton::clicked, [&] { ++clicksSeen; });
    // The zero timer fires once exec() below is processing events, so the clicks happen while the
    // form is really running.
    QTimer::singleShot(0, &form, [&] {
        keepOpen->click();
        stillOpenAfterZero = form.isVisible();
        closes->click();
    });
    // Guard against a hang if the button fails to end the loop.
    QTimer::singleShot(5000, &form, [&] { form.done(-99); });
    const int result = form.exec();
    EXPECT_TRUE(stillOpenAfterZero);
    EXPECT_EQ(result, 6);
    EXPECT_EQ(clicksSeen, 1);
}

TEST(ControlOperations, CancelButtonIsFoundAmongTheFormsButtons)
{
    TCustomQorTaskDialog component;
    QDialog form;
    QPushButton *ok = component.CreateButton(&form);
    QPushButton *cancel = component.CreateButton(&form);
    // A form with buttons but no cancel button gives null, as does a null form further down.
    EXPECT_EQ(FindCancelButton(&form), nullptr);
    component.SetButtonCancel(cancel, true);
    EXPECT_EQ(FindCancelButton(&form), cancel);
    EXPECT_FALSE(IsPushButtonCancel(ok));
    EXPECT_EQ(FindCancelButton(nullptr), nullptr);
}
