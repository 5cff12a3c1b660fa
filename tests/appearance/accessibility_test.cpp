// Screen readers and the keyboard reach what the form paints itself: the instruction, content,
// expanded text and footer are static texts without their markup, every link is a pressable link
// child, Tab walks the links where their texts stand and Enter or Space follows the focused one.

#include "shownform.h"
#include "taskdialog/form/facetextarea.h"
#include "taskdialog/qt/qtcolor.h"
#include "taskdialog/taskdialogbutton.h"
#include "tests/support/focusstop.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// Sets the application-wide layout direction for one scope. The member initializer saves the old
// direction before the constructor body changes it, and the destructor puts it back, so later
// tests do not inherit it. Declared ahead of the dialog and form, it is destroyed after them.
struct ScopedDirection {
    Qt::LayoutDirection saved = QGuiApplication::layoutDirection();
    explicit ScopedDirection(Qt::LayoutDirection D) { QGuiApplication::setLayoutDirection(D); }
    ~ScopedDirection() { QGuiApplication::setLayoutDirection(saved); }
};

// The doubled backslash leaves the two characters backslash and n in the text, the caption
// convention for a line break; the accessible name is expected to have a real line feed there.
const QString kContent = QStringLiteral("Read <b>the</b> <a href=\"terms\">terms of use</a> and the "
                                        "<a href=\"https://example.org/p\">privacy note</a>.\\nThen answer.");
const QString kExpanded = QStringLiteral("More in the <a href=\"manual\">manual</a>.");
const QString kFooter = QStringLiteral("<i>Footer</i> with <a href=\"help\">help</a>");

// Every link click of the dialog, in order.
struct LinkLog {
    QStringList hrefs;
    // The handler holds a pointer to this log, so the log must stay where it is for as long as a
    // link can still be followed.
    void attach(TCustomQorTaskDialog &d)
    {
        d.OnDialogLinkClick = [this](QObject *, const QString &Href) { hrefs << Href; };
    }
};

// Call it before the form is shown. With links false the dialog keeps the same parts and flags and
// only the anchors are gone, so a difference in tab stops between the two variants comes from the
// links alone.
void setUpLinkDialog(TCustomQorTaskDialog &d, bool links = true)
{
    d.SetTitle(QStringLiteral("Access"));
    d.SetIcon(tiInformation);
    d.SetInstruction(QStringLiteral("Accept the terms?"));
    d.SetContent(links ? kContent : QStringLiteral("Read the terms of use and the privacy note."));
    d.SetExpandedText(links ? kExpanded : QStringLiteral("More in the manual."));
    d.SetExpandControlText(QStringLiteral("Hide &details"));
    d.SetCollapsControlText(QStringLiteral("Show &details"));
    d.SetFooter(links ? kFooter : QStringLiteral("Footer"));
    // Sets the whole flag set: a test that wants to start collapsed calls SetDialogFlags again
    // afterwards without dfExpandedByDefault.
    d.SetDialogFlags({dfHyperlinks, dfExpandedByDefault});
    d.SetCommonButtons({cbOK, cbCancel});
    d.SetInputType(itEdit);
}

QList<QAccessibleInterface *> childrenOf(QAccessibleInterface *Parent)
{
    QList<QAccessibleInterface *> list;
    for (int i = 0; i < Parent->childCount(); ++i)
        list << Parent->child(i);
    return list;
}

// The static text child of the form with the given name, or null.
QAccessibleInterface *staticText(QAccessibleInterface *Form, const QString &Name)
{
    // The name must match exactly, and the first match wins. Null children are skipped before
    // their role is read.
    for (QAccessibleInterface *child : childrenOf(Form))
        if (child && child->role() == QAccessible::StaticText && child->text(QAccessible::Name) == Name)
            return child;
    return nullptr;
}

// Pixels of Color inside Rect (client coordinates) of Image.
int pixelsOf(const QImage &Image, const QRect &Rect, QRgb Color)
{
    // Alpha is masked off, so only red, green and blue are compared, and each match adds 1.
    // QRect's right() and bottom() are inclusive, hence the <=: left 5 with width 3 visits columns
    // 5, 6 and 7. Clipping to the image keeps pixel() in range, and a rectangle wholly outside
    // gives 0.
    int n = 0;
    const QRect r = Rect.intersected(Image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (Image.pixel(x, y) & 0xFFFFFF) == (Color & 0xFFFFFF);
    return n;
}

struct DirectionCase {
    const char *name;
    Qt::LayoutDirection direction;
};

class AccessibleTexts : public ::testing::TestWithParam<DirectionCase> {};

// Runs once per layout direction. Each text is looked up by its markup-free name, then each of its
// links is checked for role, name, parent, position and drawn colour before it is pressed through
// its accessibility action.
TEST_P(AccessibleTexts, StaticTextsAndPressableLinksWhereTheyAreDrawn)
{
    // Has to precede the form, which is then built and laid out in the direction under test.
    ScopedDirection direction(GetParam().direction);
    TCustomQorTaskDialog d;
    setUpLinkDialog(d);
    LinkLog log;
    log.attach(d);
    ShownForm shown(d);
    TQorMessageForm &f = *shown.form;
    QAccessibleInterface *form = QAccessible::queryAccessibleInterface(&f);
    ASSERT_NE(form, nullptr);

    struct Expected {
        QString name;
        QStringList linkNames;
        QStringList hrefs;
    };
    const Expected texts[] = {
        {QStringLiteral("Accept the terms?"), {}, {}},
        {QStringLiteral("Read the terms of use and the privacy note.\nThen answer."),
         {QStringLiteral("terms of use"), QStringLiteral("privacy note")},
         {QStringLiteral("terms"), QStringLiteral("https://example.org/p")}},
        {QStringLiteral("More in the manual."), {QStringLiteral("manual")}, {QStringLiteral("manual")}},
        {QStringLiteral("Footer with help"), {QStringLiteral("help")}, {QStringLiteral("help")}},
    };
    // Grabbed once, before any link is pressed, so the colour checks see the form as first shown.
    const QImage image = shown.grab();
    const QRgb linkColor = toQColor(f.Colors.Link).rgb();
    // Grows across all texts and is compared with the whole log after each press: two entries
    // after the content, three after the expanded text, four after the footer. A press that
    // reports twice, or reports another link, fails at once.
    QStringList expectedClicks;
    for (const Expected &e : texts) {
        SCOPED_TRACE(e.name.toStdString());
        QAccessibleInterface *text = staticText(form, e.name);
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->state().invisible);
        // Must stop the test on a mismatch, because the loop uses the child index to read
        // linkNames and hrefs.
        ASSERT_EQ(text->childCount(), e.linkNames.size());
        for (int i = 0; i < text->childCount(); ++i) {
            QAccessibleInterface *link = text->child(i);
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(link->role(), QAccessible::Link);
            EXPECT_EQ(link->text(QAccessible::Name), e.linkNames.at(i));
            EXPECT_EQ(link->parent(), text);
            EXPECT_EQ(text->indexOfChild(link), i);
            // The link's rectangle is where its words are drawn in the link colour.
            const QRect onForm(f.mapFromGlobal(link->rect().topLeft()), link->rect().size());
            // Glyph edges may blend with the background, so this asks for a minimum number of pure
            // link-coloured pixels, not an exact count.
            EXPECT_GT(pixelsOf(image, onForm, linkColor), 10) << e.linkNames.at(i).toStdString();
            // Accessible rectangles and childAt both use screen coordinates, so the unmapped
            // rectangle is the right one here.
            EXPECT_EQ(text->childAt(link->rect().center().x(), link->rect().center().y()), link);
            QAccessibleActionInterface *action = link->actionInterface();
            ASSERT_NE(action, nullptr);
            EXPECT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
            action->doAction(QAccessibleActionInterface::pressAction());
            expectedClicks << e.hrefs.at(i);
            EXPECT_EQ(log.hrefs, expectedClicks);
        }
    }
    EXPECT_TRUE(f.isVisible()); // following a link does not end the dialog
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Directions, AccessibleTexts,
                         ::testing::Values(DirectionCase{"LeftToRight", Qt::LeftToRight},
                                           DirectionCase{"RightToLeft", Qt::RightToLeft}),
                         [](const auto &Info) { return std::string(Info.param.name); });

// A plain TEST, so it runs once and takes no direction parameter.
TEST(AccessibleTexts, CollapsedTextIsHiddenAndTextsFollowChanges)
{
    TCustomQorTaskDialog d;
    setUpLinkDialog(d);
    d.SetDialogFlags({dfHyperlinks}); // collapsed
    ShownForm shown(d);
    TQorMessageForm &f = *shown.form;
    QAccessibleInterface *form = QAccessible::queryAccessibleInterface(&f);
    ASSERT_NE(f.ExpandedArea, nullptr);
    EXPECT_FALSE(f.ExpandedArea->isVisible());
    EXPECT_EQ(staticText(form, QStringLiteral("More in the manual.")), nullptr);
    QTest::mouseClick(f.ExpandButton, Qt::LeftButton);
    EXPECT_NE(staticText(form, QStringLiteral("More in the manual.")), nullptr);

    // A text changed while shown is what screen readers get; its links change with it.
    d.SetContent(QStringLiteral("Now <a href=\"one\">only one</a> link"));
    f.RefreshTexts(); // what a run does on the change
    // Looked up afresh under the new name, since the old name no longer matches.
    QAccessibleInterface *content = staticText(form, QStringLiteral("Now only one link"));
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->childCount(), 1);
    EXPECT_EQ(content->child(0)->text(QAccessible::Name), QStringLiteral("only one"));
}

// The captions are set as "Show &details" and "Hide &details"; the name must come without the
// marker. The same interface is asked before and after the press, so the name has to be read live
// from the button.
TEST(AccessibleNames, ExpandButtonIsNamedAfterItsCaption)
{
    TCustomQorTaskDialog d;
    setUpLinkDialog(d);
    d.SetDialogFlags({dfHyperlinks});
    ShownForm shown(d);
    TQorMessageForm &f = *shown.form;
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(f.ExpandButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Show details"));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(f.Expanded);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Hide details"));
}

// The rows fix the precedence: the instruction names the input when there is one, even beside a
// content text; otherwise the content does, stripped of its markup.
TEST(AccessibleNames, InputControlIsNamedAfterWhatItAnswers)
{
    struct Case {
        const char *name;
        QString instruction;
        QString content;
        TInputType input;
        QString expected;
    } cases[] = {
        {"instruction", QStringLiteral("Your name?"), QStringLiteral("Plain <b>content</b>"), itEdit,
         QStringLiteral("Your name?")},
        {"content without instruction", QString(), QStringLiteral("Pick a <b>colour</b>:"), itComboList,
         QStringLiteral("Pick a colour:")},
        {"memo", QStringLiteral("Notes"), QString(), itMemo, QStringLiteral("Notes")},
        {"date", QString(), QStringLiteral("When?"), itDate, QStringLiteral("When?")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCustomQorTaskDialog d;
        d.SetInstruction(c.instruction);
        d.SetContent(c.content);
        d.SetDialogFlags({dfHyperlinks});
        d.SetInputType(c.input);
        d.SetInputItems({QStringLiteral("red"), QStringLiteral("blue")});
        ShownForm shown(d);
        // The focused widget is only the starting value. The loop replaces it with a direct child
        // of the form whose role is an input; the parent check leaves out editors nested inside a
        // combo box or date control.
        QWidget *input = QApplication::focusWidget();
        for (QWidget *w : shown.form->findChildren<QWidget *>())
            if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
                i
                && (i->role() == QAccessible::EditableText || i->role() == QAccessible::ComboBox
                    || i->role() == QAccessible::SpinBox)
                && w->parentWidget() == shown.form.get())
                input = w;
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(input)->text(QAccessible::Name), c.expected);
    }
}

// Stops are compared as strings, such as "OK" for a button or "ContentText:terms" for a link
// inside a text.
QString focusStop() { return FocusStop(); }

// The target is looked up on each call because Tab moves the focus. A failed ASSERT leaves only
// this helper, not the calling test.
void press(int Key, Qt::KeyboardModifiers Mods = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key(Key), Mods);
}

// The focus stops met by pressing Tab from the first until the focus is back there, starting at
// the stop named First.
QStringList tabCycle(const QString &First)
{
    // Walks to First, in at most 40 presses so that an absent stop cannot hang the test. The cycle
    // then ends at the stop it really started from. With stops A, B, C and First A it returns A,
    // B, C and leaves the focus on A again, which callers that ignore the result rely on.
    for (int i = 0; i < 40 && focusStop() != First; ++i)
        press(Qt::Key_Tab);
    QStringList stops{focusStop()};
    for (int i = 0; i < 40; ++i) {
        press(Qt::Key_Tab);
        if (focusStop() == stops.first())
            break;
        stops << focusStop();
    }
    return stops;
}

// Takes the tab order of the link-free dialog as a baseline, then expects the same four stops in
// the same order with four link stops inserted between and after them.
TEST(KeyboardLinks, TabWalksTheLinksWhereTheyStandAndKeepsTheOtherStops)
{
    const QString ok = QStringLiteral("OK");
    TCustomQorTaskDialog plain;
    setUpLinkDialog(plain, false);
    QStringList withoutLinks;
    {
        ShownForm shown(plain);
        shown.form->activateWindow();
        // Key presses go to the application's focus widget, which exists only once the window is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown.form.get()));
        withoutLinks = tabCycle(ok);
    }

    TCustomQorTaskDialog d;
    setUpLinkDialog(d);
    ShownForm shown(d);
    shown.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown.form.get()));
    const QStringList withLinks = tabCycle(ok);

    // The content's links after the buttons, the expanded text's after the radio buttons (none
    // here), the footer's last; every other stop as it was.
    ASSERT_EQ(withoutLinks,
              (QStringList{ok, QStringLiteral("Cancel"), QStringLiteral("ExpandButton"), QStringLiteral("QLineEdit")}))
        << withoutLinks.join(QLatin1Char(' ')).toStdString();
    const QStringList expected{ok,
                               QStringLiteral("Cancel"),
                               QStringLiteral("ContentText:terms"),
                               QStringLiteral("ContentText:https://example.org/p"),
                               QStringLiteral("ExpandedText:manual"),
                               QStringLiteral("ExpandButton"),
                               QStringLiteral("QLineEdit"),
                               QStringLiteral("FooterText:help")};
    EXPECT_EQ(withLinks, expected) << withLinks.join(QLatin1Char(' ')).toStdString();

    // Shift+Tab comes back into a text at its last link.
    tabCycle(QStringLiteral("QLineEdit"));
    // The full cycle has left the focus on the line edit, so the first step back reaches the
    // expand button.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusStop(), QStringLiteral("ExpandButton"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusStop(), QStringLiteral("ExpandedText:manual"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusStop(), QStringLiteral("ContentText:https://example.org/p"));
}

// Return is tried on the first content link and Space on the second; the second then still has the
// focus for the frame check.
TEST(KeyboardLinks, EnterAndSpaceFollowTheFocusedLinkWhichIsFramed)
{
    TCustomQorTaskDialog d;
    setUpLinkDialog(d);
    LinkLog log;
    log.attach(d);
    ShownForm shown(d);
    TQorMessageForm &f = *shown.form;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The comparison image, taken before the focus is moved to the links.
    const QImage before = shown.grab();

    tabCycle(QStringLiteral("ContentText:terms"));
    ASSERT_EQ(focusStop(), QStringLiteral("ContentText:terms"));
    press(Qt::Key_Return);
    EXPECT_EQ(log.hrefs, QStringList{QStringLiteral("terms")});
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    EXPECT_EQ(log.hrefs, (QStringList{QStringLiteral("terms"), QStringLiteral("https://example.org/p")}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.result(), 0); // Enter went to the link, not to the default button

    // The focused link is framed: inside the content only pixels around that link change.
    const QImage focused = shown.grab();
    const QRect content = f.ContentArea->geometry();
    // Union of the link's rectangles, moved from content to form coordinates; a link that wraps
    // over lines can have several. Uniting with the initial null rectangle yields the other one
    // unchanged. Index 1 is the privacy note, reached by the Tab above.
    QRect linkRect;
    for (const QRect &r : f.ContentArea->Links().at(1).Rects)
        linkRect |= r.translated(content.topLeft());
    int changed = 0;
    int changedOutside = 0;
    for (int y = content.top(); y <= content.bottom(); ++y)
        for (int x = content.left(); x <= content.right(); ++x)
            if (before.pixel(x, y) != focused.pixel(x, y)) {
                ++changed;
                // Allows the frame one pixel beyond the link on each side: a link covering columns
                // 10 to 19 accepts changes in 9 to 20.
                changedOutside += !linkRect.adjusted(-1, -1, 1, 1).contains(x, y);
            }
    // Guards against an empty success: without a drawn frame nothing would change, and the outside
    // count would be zero too.
    EXPECT_GT(changed, 10);
    EXPECT_EQ(changedOutside, 0);
}

} // namespace
