// Construction, events, click and accessibility of the command-link button.
#include "taskdialog/taskdialogbutton.h"

#include "tests/support/fakecanvas.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialog>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qor;

namespace {

// A backslash and an "n", two characters and not a line break: the form in which a caption
// separates its heading from the description.
const QString NL = QStringLiteral("\\n");

// Sends the event straight to the widget, so the result does not depend on where the real pointer
// is. The position (5, 5) matters to the tests that follow up with move().
void enter(QWidget &w)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&w, &event);
}

// A pointer move without a button held, at Global on the screen.
void move(QWidget &w, QPointF Global)
{
    // Global is also passed as the local position, so the two agree only for a widget at the
    // screen's origin. The tests rely on the difference between two calls, not on the place
    // itself.
    QMouseEvent event(QEvent::MouseMove, Global, Global, Global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

void leave(QWidget &w)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&w, &event);
}

TEST(TaskDialogButton, ConstructionDefaults)
{
    // The button has no parent and is never shown, so what is read here comes from the constructor
    // alone.
    TTaskDialogButton button;
    EXPECT_EQ(button.geometry(), QRect(0, 0, 22, 23));
    EXPECT_EQ(button.BorderColor(), clNone);
    EXPECT_EQ(button.BorderColorHot(), clNone);
    EXPECT_EQ(button.BorderColorDown(), clNone);
    EXPECT_EQ(button.ModalResult(), 0);
    EXPECT_FALSE(button.Hot());
    EXPECT_FALSE(button.Down());
    EXPECT_FALSE(button.FocusOnHover());
    EXPECT_TRUE(button.Picture().isEmpty());
    EXPECT_TRUE(button.PictureHot().isEmpty());
    EXPECT_TRUE(button.PictureDown().isEmpty());
    EXPECT_TRUE(button.PictureDisabled().isEmpty());
    EXPECT_TRUE(button.toolTip().isEmpty());
}

TEST(TaskDialogButton, IsNotAPushButtonForTheComponentsClassTest)
{
    TTaskDialogButton button;
    // The pointer has the base type on purpose: the cast then has to ask the object for its class
    // at run time, as code that walks over a form's widgets would.
    QWidget *asWidget = &button;
    // The component's push-button operations test the class this way; the command link must fail it.
    EXPECT_EQ(qobject_cast<QPushButton *>(asWidget), nullptr);
    // inherits() looks at all base classes, so this also rules out the other Qt button classes.
    EXPECT_FALSE(asWidget->inherits("QAbstractButton"));
    QPushButton push;
    EXPECT_NE(qobject_cast<QPushButton *>(static_cast<QWidget *>(&push)), nullptr); // the test itself works
}

TEST(TaskDialogButton, PublishedPropertiesAreQtProperties)
{
    TTaskDialogButton button;
    // The names are looked up with their exact spelling. The capital letter separates Enabled and
    // Visible from the "enabled" and "visible" that QWidget declares itself.
    for (const char *name : {"BorderColor", "BorderColorHot", "BorderColorDown", "Enabled", "HeadingFont",
                             "ModalResult", "Picture", "PictureHot", "PictureDown", "PictureDisabled", "Visible"})
        EXPECT_GE(button.metaObject()->indexOfProperty(name), 0) << name;
    // These three can be reached through their C++ accessors but are not declared as properties,
    // so code that goes by property name does not see them.
    for (const char *name : {"Hot", "Down", "FocusOnHover"})
        EXPECT_LT(button.metaObject()->indexOfProperty(name), 0) << name;

    // setProperty() returns true only for a declared property that accepts the value. For an
    // unknown name it would add a dynamic property and return false.
    EXPECT_TRUE(button.setProperty("ModalResult", 104));
    EXPECT_EQ(button.ModalResult(), 104);
    EXPECT_TRUE(button.setProperty("BorderColorHot", uint(0x00FFE16C)));
    EXPECT_EQ(button.BorderColorHot(), 0x00FFE16Cu);
    TBitmap arrow = LoadBitmapResource(QStringLiteral("TD_ARW"));
    EXPECT_TRUE(button.setProperty("Picture", QVariant::fromValue(arrow)));
    EXPECT_EQ(button.Picture().width(), 16);
    CanvasFont font;
    font.size = 11;
    font.style = fsBold;
    EXPECT_TRUE(button.setProperty("HeadingFont", QVariant::fromValue(font)));
    EXPECT_EQ(button.HeadingFont(), font);
}

TEST(TaskDialogButton, SettersCopyTheirValues)
{
    TTaskDialogButton button;
    TBitmap arrow = LoadBitmapResource(QStringLiteral("TD_ARW"));
    button.setPicture(arrow);
    arrow.clear(); // the button keeps its own copy
    EXPECT_EQ(button.Picture().width(), 16);
    EXPECT_EQ(button.Picture().TransparentColor(), clFuchsia);

    CanvasFont heading;
    heading.size = 11;
    heading.color = 0x00C45300;
    button.setHeadingFont(heading);
    // The size is changed after the setter has run; the button still reports 11, so it does not
    // refer back to the caller's font.
    heading.size = 30;
    EXPECT_EQ(button.HeadingFont().size, 11);

    // Starting from the button's present font keeps the fields that are not changed here.
    CanvasFont description = button.Font();
    description.size = 9;
    description.color = 0x00C45300;
    button.setFont(description);
    EXPECT_EQ(button.QWidget::font().pointSize(), 9); // the widget's font follows
    QFont bigger = button.QWidget::font();
    bigger.setPointSize(12);
    // A QFont has no colour, so this overload can update the face and size only and must leave the
    // colour set before.
    button.setFont(bigger);
    EXPECT_EQ(button.Font().size, 12);
    EXPECT_EQ(button.Font().color, 0x00C45300u); // colour kept
}

// Counts real paint events of a shown button.
class CountingButton : public TTaskDialogButton {
public:
    using TTaskDialogButton::TTaskDialogButton;
    // Set back to 0 by paintsAfter() before each change.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        // The real painting still has to run, so that the button behaves as it does in use.
        TTaskDialogButton::paintEvent(event);
    }
};

TEST(TaskDialogButton, RepaintRulesOfTheSetters)
{
    QWidget window;
    window.resize(200, 100);
    auto *button = new CountingButton(&window);
    auto *other = new QPushButton(&window);
    other->move(100, 50);
    window.show();
    window.activateWindow();
    // setFocus() takes effect only in an active window, so without this wait the focus checks
    // further down would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCoreApplication::processEvents();

    // Counts the paints that one change causes. The first processEvents() works off repaints still
    // pending from earlier steps, which would otherwise be charged to this change; the second
    // delivers the repaint that the change asked for. Qt merges several requests into one paint
    // event, so the checks compare with 0 and not with an exact number.
    auto paintsAfter = [&](const std::function<void()> &change) {
        QCoreApplication::processEvents();
        button->paints = 0;
        change();
        QCoreApplication::processEvents();
        return button->paints;
    };
    const TBitmap arrow = LoadBitmapResource(QStringLiteral("TD_ARW"));
    EXPECT_GT(paintsAfter([&] { button->setPicture(arrow); }), 0);
    EXPECT_GT(paintsAfter([&] { button->setPictureDisabled(arrow); }), 0);
    // The hot and down values are not on screen while the button is at rest, so their setters ask
    // for no repaint. They show at the next change of state, which repaints by itself, as the
    // checks below confirm.
    EXPECT_EQ(paintsAfter([&] { button->setPictureHot(arrow); }), 0);
    EXPECT_EQ(paintsAfter([&] { button->setPictureDown(arrow); }), 0);
    EXPECT_EQ(paintsAfter([&] { button->setBorderColorHot(clRed); }), 0);
    EXPECT_EQ(paintsAfter([&] { button->setModalResult(5); }), 0);
    // The heading font differs from the pictures: its setter does not repaint, even though the
    // button is visible.
    EXPECT_EQ(paintsAfter([&] { button->setHeadingFont(CanvasFont()); }), 0);
    // In-place changes of Picture and PictureDisabled repaint too; of PictureHot not.
    EXPECT_GT(paintsAfter([&] { button->picture().loadFromResourceName(QStringLiteral("TD_ARWHOT")); }), 0);
    // Lower-case pictureDisabled() gives access to the button's own bitmap, so the change is made
    // without passing through the setter. The button still has to notice it.
    EXPECT_GT(paintsAfter([&] { button->pictureDisabled().clear(); }), 0);
    EXPECT_EQ(paintsAfter([&] { button->pictureHot().clear(); }), 0);
    // State changes repaint.
    EXPECT_GT(paintsAfter([&] { enter(*button); }), 0);
    EXPECT_GT(paintsAfter([&] { leave(*button); }), 0);
    EXPECT_GT(paintsAfter([&] { QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3)); }), 0);
    // The point (30, 30) lies outside the 22 by 23 button, so the release ends the pressed state
    // without a click.
    EXPECT_GT(paintsAfter([&] { QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(30, 30)); }), 0);
    EXPECT_GT(paintsAfter([&] { button->setFocus(); }), 0);
    // The focus border is drawn in the down colour. Its default is clNone, so a visible colour is
    // set before the drawing is recorded.
    button->setBorderColorDown(clBlue);
    FakeCanvas focused;
    button->paintOn(focused); // the widget's own focus decides the focus border
    // An ASSERT, because the next line reads the first entry of the list.
    ASSERT_EQ(focused.opsOfKind(QStringLiteral("round")).size(), 1);
    EXPECT_EQ(focused.opsOfKind(QStringLiteral("round"))[0].pen, clBlue);
    EXPECT_GT(paintsAfter([&] { other->setFocus(); }), 0);
    // A new canvas, so that the operations recorded with the focus do not count here.
    FakeCanvas unfocused;
    button->paintOn(unfocused);
    EXPECT_TRUE(unfocused.opsOfKind(QStringLiteral("round")).isEmpty());
}

TEST(TaskDialogButton, PointerEnterAndLeave)
{
    QWidget window;
    auto *button = new TTaskDialogButton(&window);
    auto *other = new QPushButton(&window);
    other->move(50, 0);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus is parked on the other button, so that any focus found on the command link later
    // was given by the pointer.
    other->setFocus();

    QStringList events;
    // The recorded digit is Hot() at the time of the call. "enter:1" and "leave:0" show that the
    // button updates its state before it calls the handler, so a handler can rely on Hot().
    button->OnMouseEnter = [&](QObject *sender) {
        EXPECT_EQ(sender, button);
        events << QStringLiteral("enter:%1").arg(button->Hot());
    };
    button->OnMouseLeave = [&](QObject *) { events << QStringLiteral("leave:%1").arg(button->Hot()); };

    enter(*button);
    EXPECT_FALSE(button->hasFocus()); // FocusOnHover off
    leave(*button);
    button->setFocusOnHover(true);
    enter(*button);
    // A pointer that came to rest where the button appeared does not pick it; a move does.
    EXPECT_FALSE(button->hasFocus());
    // The same point at which the pointer entered, so it does not count as a movement. The next
    // call is one pixel away, and that is enough to take the focus.
    move(*button, QPointF(5, 5));
    EXPECT_FALSE(button->hasFocus());
    move(*button, QPointF(6, 5));
    EXPECT_TRUE(button->hasFocus());
    // Two enters and one leave: the two moves in between raise no further enter event.
    EXPECT_EQ(events, (QStringList{QStringLiteral("enter:1"), QStringLiteral("leave:0"), QStringLiteral("enter:1")}));
}

TEST(TaskDialogButton, MouseButtonsSetAndClearDown)
{
    TTaskDialogButton button;
    // The size gives the points below their meaning: (9, 9) is inside, (150, 8) is outside to the
    // right.
    button.resize(100, 40);
    QStringList events;
    // Records button and position, so the test can see that the handler gets the point of the
    // press in the button's own coordinates.
    button.OnMouseDown = [&](QObject *, Qt::MouseButton b, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
        events << QStringLiteral("down %1 %2,%3").arg(int(b)).arg(x).arg(y);
    };
    button.OnMouseUp = [&](QObject *, Qt::MouseButton b, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) {
        events << QStringLiteral("up %1").arg(int(b));
    };
    int clicks = 0;
    button.OnClick = [&](QObject *) { ++clicks; };

    QTest::mousePress(&button, Qt::RightButton, {}, QPoint(7, 8));
    EXPECT_FALSE(button.Down()); // only the left button presses
    QTest::mouseRelease(&button, Qt::RightButton, {}, QPoint(7, 8));
    EXPECT_EQ(clicks, 0);

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(7, 8));
    // Down() is checked between press and release, since it is true only while the left button is
    // held.
    EXPECT_TRUE(button.Down());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(clicks, 1);

    // Released outside: no click, but no longer down.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(150, 8));
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(clicks, 1);

    // value() returns an empty string for an index that is missing, so too few events give a
    // failed comparison and not a crash.
    EXPECT_EQ(events.value(0), QStringLiteral("down %1 7,8").arg(int(Qt::RightButton)));
    EXPECT_EQ(events.value(1), QStringLiteral("up %1").arg(int(Qt::RightButton)));
    // Three presses and three releases. The right button and the release outside are reported as
    // well, although neither of them clicks.
    EXPECT_EQ(events.size(), 6);
}

TEST(TaskDialogButton, DoubleClickRaisesOnDblClickAndClicksOnce)
{
    TTaskDialogButton button;
    button.resize(100, 40);
    int clicks = 0;
    int doubleClicks = 0;
    button.OnClick = [&](QObject *) { ++clicks; };
    button.OnDblClick = [&](QObject *) { ++doubleClicks; };
    // The sequence Qt delivers for a double click.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button.Down());
    QTest::mouseDClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubleClicks, 1);
    // The first press and release make the one click. The press, double click and release after it
    // must add none, or a double click on a link would answer twice.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.Down());
}

// clicks is the number expected after one press and release of the key: 1 if it works the button,
// 0 if the button leaves it alone.
struct KeyCase {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicks;
};

TEST(TaskDialogButton, SpaceAndEnterClickOnce)
{
    // The keypad's Enter arrives with KeypadModifier set, and Shift may be held with Space;
    // neither may stop the click. Ctrl+Return must not click, so a test for the key alone would
    // not be enough.
    const KeyCase cases[] = {
        {"space", Qt::Key_Space, Qt::NoModifier, 1},
        {"return", Qt::Key_Return, Qt::NoModifier, 1},
        {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"shift+space", Qt::Key_Space, Qt::ShiftModifier, 1},
        {"letter", Qt::Key_A, Qt::NoModifier, 0},
        {"escape", Qt::Key_Escape, Qt::NoModifier, 0},
        {"ctrl+return", Qt::Key_Return, Qt::ControlModifier, 0},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        TTaskDialogButton button;
        int clicks = 0;
        button.OnClick = [&](QObject *) { ++clicks; };
        // Both halves of the key stroke are sent, so a button that reacted to press and release
        // alike would be caught with two clicks.
        QTest::keyClick(&button, c.key, c.modifiers); // press and release
        EXPECT_EQ(clicks, c.clicks);
    }
}

// Runs a dialog holding a command link (nested in a frame) modally and clicks the link inside exec().
struct ModalRun {
    // The starting values of -1 are none of the results that the tests expect, so a handler that
    // did not run cannot look like a correct answer.
    int execResult = -1;
    bool visibleDuringOnClick = false;
    int resultDuringOnClick = -1;
    bool stillVisibleAfterClick = false;
    int clicks = 0;
};

// The dialog lives only inside this function, so all that the caller wants to know is copied into
// the returned record. The click is passed in as a function, and the same run can thus be driven
// by code, mouse or keyboard.
ModalRun runModal(int modalResult, const std::function<void(TTaskDialogButton &)> &click)
{
    ModalRun run;
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *frame = new QWidget(&dialog);
    layout->addWidget(frame);
    auto *button = new TTaskDialogButton(frame);
    button->resize(120, 40);
    button->setCaption(QStringLiteral("Go") + NL + QStringLiteral("and do it"));
    button->setModalResult(modalResult);
    // Takes its notes while the click is still in progress: the result already handed to the
    // dialog, and whether the dialog is still on screen.
    button->OnClick = [&](QObject *) {
        ++run.clicks;
        run.visibleDuringOnClick = dialog.isVisible();
        run.resultDuringOnClick = dialog.result();
    };
    // Has to be queued before exec(), which does not return until the dialog ends. The timer then
    // fires inside the modal loop, where the click is to happen.
    QTimer::singleShot(0, &dialog, [&] {
        click(*button);
        run.stillVisibleAfterClick = dialog.isVisible();
        // A click with result 0 leaves the dialog open, and exec() would wait for ever. The
        // condition matters: calling done() on a dialog already closed by the click would replace
        // its result with -5.
        if (dialog.isVisible())
            dialog.done(-5); // end the test's modal loop
    });
    dialog.setResult(-7); // a leftover result is replaced by the click
    run.execResult = dialog.exec();
    return run;
}

TEST(TaskDialogButton, ClickHandsTheModalResultToTheForm)
{
    // Three ways to the same action, by method, mouse and key. All of them must hand over the
    // result in the same order.
    const std::function<void(TTaskDialogButton &)> ways[] = {
        [](TTaskDialogButton &b) { b.Click(); },
        [](TTaskDialogButton &b) {
            QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
        },
        [](TTaskDialogButton &b) { QTest::keyClick(&b, Qt::Key_Space); },
    };
    for (const auto &way : ways) {
        const ModalRun zero = runModal(0, way);
        EXPECT_EQ(zero.clicks, 1);
        EXPECT_EQ(zero.resultDuringOnClick, 0);   // form's modal result set to 0 ...
        EXPECT_TRUE(zero.stillVisibleAfterClick); // ... and the form stays open
        // -5 is the value from the timer's own done(), which proves that the click itself did not
        // end the loop.
        EXPECT_EQ(zero.execResult, -5);

        const ModalRun closing = runModal(104, way);
        EXPECT_EQ(closing.clicks, 1);
        // The result is in place before OnClick runs, so a handler can read it or change it.
        EXPECT_EQ(closing.resultDuringOnClick, 104);
        EXPECT_TRUE(closing.visibleDuringOnClick); // OnClick runs before the form ends
        EXPECT_FALSE(closing.stillVisibleAfterClick);
        EXPECT_EQ(closing.execResult, 104);
    }
}

TEST(TaskDialogButton, OnClickMayRefuseTheCloseByResettingTheResult)
{
    QDialog dialog;
    auto *button = new TTaskDialogButton(&dialog);
    button->setModalResult(104);
    // The button stores its result first, then calls OnClick, then lets the value now in the
    // dialog decide. Putting 0 there keeps the dialog open, which gives a handler a way to reject
    // the input.
    button->OnClick = [&](QObject *) { dialog.setResult(0); };
    // The dialog is made modal without exec(), so the test goes on in a straight line and can look
    // at the dialog after each click.
    dialog.setModal(true);
    dialog.show();
    button->Click();
    EXPECT_TRUE(dialog.isVisible());
    button->OnClick = nullptr; // the same click without the refusal ends it
    button->Click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(TaskDialogButton, ClickWithoutFormOnlyRaisesOnClick)
{
    // No parent at all: the search for a form finds nothing, and the click must still reach the
    // handler.
    TTaskDialogButton button;
    button.setModalResult(104);
    int clicks = 0;
    button.OnClick = [&](QObject *sender) {
        EXPECT_EQ(sender, &button);
        ++clicks;
    };
    button.Click();
    EXPECT_EQ(clicks, 1);

    QWidget plain; // a form that is no dialog has no modal result
    auto *child = new TTaskDialogButton(&plain);
    child->setModalResult(104);
    plain.show();
    child->Click();
    EXPECT_TRUE(plain.isVisible());

    // A dialog shown without a modal run takes the result as a value and stays open.
    QDialog modeless;
    auto *inModeless = new TTaskDialogButton(&modeless);
    inModeless->setModalResult(104);
    modeless.show();
    // A real mouse click here, so the modeless case covers the whole path from the event to the
    // dialog.
    QTest::mouseClick(inModeless, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(modeless.isVisible());
    EXPECT_EQ(modeless.result(), 104);
}

// The published Enabled and Visible are the button's own settings: a disabled or hidden parent
// changes what the user sees, not what the button is set to.
TEST(TaskDialogButton, EnabledAndVisiblePropertiesAreTheButtonsOwnSettings)
{
    // The parent's state and the button's own setting vary separately, so a property that reported
    // their combination would fail the second row.
    struct Case {
        const char *name;
        bool parentEnabled, parentShown, ownEnabled, ownVisible;
    };
    const Case cases[] = {
        {"all on", true, true, true, true},
        {"parent disabled and hidden", false, false, true, true},
        {"own settings off under a live parent", true, true, false, false},
        {"everything off", false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *frame = new QWidget(&window);
        auto *button = new TTaskDialogButton(frame);
        window.show();
        // The parent's state is set before the button's, so the button receives its own settings
        // under a parent that may already be disabled or hidden.
        frame->setEnabled(c.parentEnabled);
        frame->setVisible(c.parentShown);
        button->setProperty("Enabled", c.ownEnabled);
        button->setProperty("Visible", c.ownVisible);
        EXPECT_EQ(button->property("Enabled").toBool(), c.ownEnabled);
        EXPECT_EQ(button->property("Visible").toBool(), c.ownVisible);
        // What the user gets is both together.
        EXPECT_EQ(button->isEnabled(), c.parentEnabled && c.ownEnabled);
        EXPECT_EQ(button->isVisible(), c.parentShown && c.ownVisible);
    }
    TTaskDialogButton fresh; // a new button reports its defaults, before any window is shown
    EXPECT_TRUE(fresh.property("Enabled").toBool());
    QWidget parent;
    auto *child = new TTaskDialogButton(&parent);
    // The parent has not been shown, so isVisible() would be false here; the property has to tell
    // "not shown yet" from "hidden on purpose".
    EXPECT_TRUE(child->property("Visible").toBool());
}

TEST(TaskDialogButton, ScreenReadersSeeAPushButtonWithHeadingAndDescription)
{
    QWidget window;
    auto *button = new TTaskDialogButton(&window);
    // Three parts: the first becomes the accessible name, the other two the description, joined by
    // a real line break.
    button->setCaption(QStringLiteral("Save the file") + NL + QStringLiteral("Keeps your changes") + NL
                       + QStringLiteral("on disk"));
    int clicks = 0;
    button->OnClick = [&](QObject *) { ++clicks; };
    window.show();

    // Qt keeps and owns the interface, so the test does not delete it.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Save the file"));
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("Keeps your changes\non disk"));

    QAccessibleActionInterface *actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The action of a screen reader has to end in the same OnClick as mouse and keyboard.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);

    // The interface obtained before is asked again, so its texts have to be worked out from the
    // current caption. A single "&" marks the shortcut letter and is dropped; "&&" stands for one
    // real "&".
    button->setCaption(QStringLiteral("&Open") + NL + QStringLiteral("Salt && pepper"));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Open"));
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("Salt & pepper"));
    button->setCaption(QStringLiteral("&Retry && continue"));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Retry & continue"));
    // A caption without a separator is all heading, and the description from the caption before
    // must not linger.
    EXPECT_TRUE(iface->text(QAccessible::Description).isEmpty());

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(iface->state().pressed);
    // Released far outside, which ends the pressed state without another click.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(300, 300));
    button->setEnabled(false);
    EXPECT_TRUE(iface->state().disabled);
    // A disabled button withdraws the press action, so assistive tools do not offer something that
    // would have no effect.
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

} // namespace
