// More radio buttons, command links or wrapped custom push buttons than the screen has room for:
// they scroll together in one body between the texts and the button row. The frame stays on the
// available area; OK, Cancel, the verification box and the footer stay in view; every row is
// reached by the keys, shown once it has the focus and taken by a click where it shows. Real Qt
// canvas, real keys and clicks. The binary runs once per screen (800 x 600 and 1280 x 1024),
// each run taking its screen's cases.

#include "tests/support/dialogsweep.h"

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/taskdialogbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace Qor;

namespace {

struct BodyCase {
    const char *name;
    QSize screen;
    int radios;
    int links;
    Qt::LayoutDirection direction;
    int pushButtons = 0;
    int instructionLines = 1;
    friend void PrintTo(const BodyCase &c, std::ostream *os) { *os << c.name; }
};

const BodyCase BodyCases[] = {
    {"thirty_radios", {800, 600}, 30, 0, Qt::LeftToRight},
    {"thirty_radios_rtl", {800, 600}, 30, 0, Qt::RightToLeft},
    {"fourteen_links", {800, 600}, 0, 14, Qt::LeftToRight},
    {"fourteen_links_rtl", {800, 600}, 0, 14, Qt::RightToLeft},
    {"radios_and_links", {800, 600}, 12, 8, Qt::LeftToRight},
    {"five_hundred_radios", {1280, 1024}, 500, 0, Qt::LeftToRight},
    {"five_hundred_radios_rtl", {1280, 1024}, 500, 0, Qt::RightToLeft},
    {"five_hundred_links", {1280, 1024}, 0, 500, Qt::LeftToRight},
    {"five_hundred_links_rtl", {1280, 1024}, 0, 500, Qt::RightToLeft},
    {"two_hundred_push_buttons", {800, 600}, 0, 0, Qt::LeftToRight, 200},
    {"two_hundred_push_buttons_rtl", {800, 600}, 0, 0, Qt::RightToLeft, 200},
    {"five_hundred_push_buttons", {1280, 1024}, 0, 0, Qt::LeftToRight, 500},
    {"radios_and_push_buttons", {1280, 1024}, 30, 0, Qt::LeftToRight, 150},
    // Once the content grows, too tall for three rows below the instruction: one stays in view.
    {"links_under_a_tall_instruction", {800, 600}, 0, 14, Qt::LeftToRight, 0, 16},
    {"radios_under_a_tall_instruction_rtl", {800, 600}, 30, 0, Qt::RightToLeft, 0, 18},
};

class ScopedDirection {
public:
    explicit ScopedDirection(Qt::LayoutDirection D) : FSaved(QGuiApplication::layoutDirection())
    {
        QGuiApplication::setLayoutDirection(D);
    }
    ~ScopedDirection() { QGuiApplication::setLayoutDirection(FSaved); }

private:
    Qt::LayoutDirection FSaved;
};

std::string faults(const QStringList &Found) { return Found.join(QLatin1Char('\n')).toStdString(); }

// A dialog with the case's rows between a short content and OK / Cancel, a verification box and
// a footer; clicks on its custom buttons are recorded and keep it open.
struct BodyDialog {
    TCustomQorTaskDialog component;
    std::unique_ptr<TQorMessageForm> form;
    int clickedButton = 0;

    BodyDialog(const BodyCase &c, const QString &ExpandedText = {})
    {
        component.SetTitle(QStringLiteral("Many choices"));
        QStringList instruction(QStringLiteral("Pick one of these"));
        for (int i = 1; i < c.instructionLines; ++i)
            instruction << QStringLiteral("Line %1 of the instruction").arg(i);
        component.SetInstruction(instruction.join(QLatin1Char('\n')));
        component.SetContent(QStringLiteral("Each of them does something else."));
        QStringList radios, custom;
        for (int i = 0; i < c.radios; ++i)
            radios << QStringLiteral("Option number %1").arg(i);
        for (int i = 0; i < c.links; ++i)
            custom << QStringLiteral("Action %1\nWhat action %1 does").arg(i);
        for (int i = 0; i < c.pushButtons; ++i)
            custom << QStringLiteral("Choice %1").arg(i);
        component.SetRadioCaptions(radios);
        component.SetCustomButtons(custom);
        TDialogFlags flags;
        if (c.links > 0)
            flags.include(dfCommandLinks);
        if (!ExpandedText.isEmpty()) {
            component.SetExpandedText(ExpandedText);
            flags.include(dfExpandedByDefault);
        }
        component.SetDialogFlags(flags);
        component.SetCommonButtons({cbOK, cbCancel});
        component.SetVerificationText(QStringLiteral("Do not ask again"));
        component.SetFooter(QStringLiteral("The footer stays in view"));
        component.OnDialogButtonClick = [this](QObject *, int Id) { clickedButton = Id; };
        component.OnDialogClose = [](QObject *, bool &CanClose) { CanClose = false; };
        form.reset(CreateEmulatedForm(&component));
        form->ApplyFaceColors();
        form->show();
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form.get());
    }

    // The radio buttons, command links and custom push buttons.
    QList<QWidget *> rows() const { return form->RadioButtonList + form->CustomButtonList; }
};

// Part of the form's client the body's viewport shows.
QRect viewportInForm(TQorMessageForm &Form)
{
    QWidget *viewport = Form.BodyScrollArea()->viewport();
    return QRect(viewport->mapTo(&Form, QPoint()), viewport->size());
}

QRect inForm(TQorMessageForm &Form, QWidget *W) { return QRect(W->mapTo(&Form, QPoint()), W->size()); }

// A press and release at the form's client point P, through the window: the control under it
// takes the click, as under a real pointer.
void clickAt(TQorMessageForm &Form, QPoint P) { QTest::mouseClick(Form.windowHandle(), Qt::LeftButton, {}, P); }

// Where a click takes a radio button or check box (its indicator and caption), in the form.
QPoint clickPointOf(TQorMessageForm &Form, QAbstractButton *B)
{
    QStyleOptionButton opt;
    opt.initFrom(B);
    opt.text = B->text();
    const QStyle::SubElement element =
        qobject_cast<QRadioButton *>(B) ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect;
    return B->mapTo(&Form, B->style()->subElementRect(element, &opt, B).center());
}

// The frame lies on the available area, the form keeps the invariants, and OK, Cancel, the
// verification box and the footer are shown whole below the body, each taking a click where it
// shows.
void expectEverythingBelowTheBodyInView(BodyDialog &D)
{
    TQorMessageForm &form = *D.form;
    EXPECT_TRUE(dialogsweep::WaitForPlacement(form))
        << "frame " << form.frameGeometry().height() << " px high on " << form.screen()->availableGeometry().height();
    EXPECT_EQ(faults(dialogsweep::CheckGeometry(form) + dialogsweep::CheckCaptions(form)), "");
    QList<QWidget *> below;
    for (const char *name : {"OK", "Cancel"}) {
        auto *button = form.findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        below << button;
    }
    ASSERT_NE(form.VerificationCheckBox, nullptr);
    below << form.VerificationCheckBox;
    for (QWidget *control : below) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(form.rect().contains(control->geometry()));
        EXPECT_EQ(form.childAt(control->geometry().center()), control);
    }
    const QRect footer = form.GetFooterRect();
    EXPECT_LE(footer.bottom(), form.height()) << "the footer is shown whole";
    const bool checked = form.VerificationCheckBox->isChecked();
    clickAt(form, clickPointOf(form, form.VerificationCheckBox));
    EXPECT_NE(form.VerificationCheckBox->isChecked(), checked) << "the verification box takes a click";

    ASSERT_NE(form.BodyScrollArea(), nullptr);
    ASSERT_TRUE(form.BodyScrollArea()->isVisible());
    const QRect viewport = viewportInForm(form);
    for (QWidget *control : below)
        EXPECT_GE(control->y(), viewport.bottom()) << control->objectName().toStdString();
    EXPECT_GE(footer.top(), viewport.bottom());
}

// The row has the focus, is shown whole inside the viewport, and a click where it shows reaches
// it: a radio button is chosen, a command link reports its id.
void expectFocusedRowShownAndClickable(BodyDialog &D, QWidget *Row)
{
    TQorMessageForm &form = *D.form;
    SCOPED_TRACE(Row->objectName().toStdString());
    EXPECT_EQ(QApplication::focusWidget(), Row);
    const QRect shown = inForm(form, Row);
    const QRect viewport = viewportInForm(form);
    ASSERT_TRUE(viewport.contains(shown))
        << "row at y " << shown.y() << ", viewport " << viewport.y() << " + " << viewport.height();
    if (auto *radio = qobject_cast<QRadioButton *>(Row)) {
        QSignalSpy clicked(radio, &QAbstractButton::clicked);
        clickAt(form, clickPointOf(form, radio));
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_TRUE(radio->isChecked());
        EXPECT_EQ(D.component.ChosenRadioId(), RadioButtonIdBase + int(form.RadioButtonList.indexOf(Row)));
    } else {
        D.clickedButton = 0;
        clickAt(form, shown.center());
        EXPECT_EQ(D.clickedButton, CustomButtonIdBase + int(form.CustomButtonList.indexOf(Row)));
    }
}

// Tab through the whole dialog, and Down among the radio buttons, from where the focus is: every
// row is reached, each shown and clickable once focused. Returns the rows reached.
std::set<QWidget *> walkTheRowsWithTheKeys(BodyDialog &D)
{
    const QList<QWidget *> rows = D.rows();
    std::set<QWidget *> reached;
    const auto visit = [&] {
        QWidget *focused = QApplication::focusWidget();
        if (rows.contains(focused) && reached.insert(focused).second)
            expectFocusedRowShownAndClickable(D, focused);
    };
    for (qsizetype i = 0; i < rows.size() + 20 && !::testing::Test::HasFatalFailure(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visit();
    }
    if (!D.form->RadioButtonList.isEmpty()) {
        D.form->RadioButtonList.first()->setFocus(Qt::TabFocusReason);
        visit();
        for (qsizetype i = 1; i < D.form->RadioButtonList.size() && !::testing::Test::HasFatalFailure(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            visit();
        }
    }
    return reached;
}

class ScrolledBody : public ::testing::TestWithParam<BodyCase> {
protected:
    void SetUp() override
    {
        if (QGuiApplication::primaryScreen()->size() != GetParam().screen)
            GTEST_SKIP() << "a case of the " << GetParam().screen.width() << " x " << GetParam().screen.height()
                         << " screen's run";
    }
};

TEST_P(ScrolledBody, KeepsTheButtonsInViewAndEveryRowReachable)
{
    const BodyCase c = GetParam();
    ScopedDirection direction(c.direction);
    BodyDialog d(c);
    expectEverythingBelowTheBodyInView(d);
    if (HasFatalFailure())
        return;
    const std::set<QWidget *> reached = walkTheRowsWithTheKeys(d);
    EXPECT_EQ(reached.size(), size_t(d.rows().size())) << "rows reached by the keys";
    expectEverythingBelowTheBodyInView(d);
}

// The wheel over the rows and the scroll bar's arrow move the body; the rows move with it.
TEST_P(ScrolledBody, ScrollsByTheWheelAndItsBar)
{
    const BodyCase c = GetParam();
    ScopedDirection direction(c.direction);
    BodyDialog d(c);
    TQorMessageForm &form = *d.form;
    ASSERT_NE(form.BodyScrollArea(), nullptr);
    QScrollBar *bar = form.BodyScrollArea()->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->value(), 0);
    QWidget *first = d.rows().first();
    const int firstTop = inForm(form, first).y();

    const QPoint overRow = inForm(form, first).center();
    QWidget *target = form.childAt(overRow);
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(&form, overRow);
    QWheelEvent wheel(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(target, &wheel);
    EXPECT_EQ(bar->value(), QApplication::wheelScrollLines() * bar->singleStep());
    EXPECT_EQ(inForm(form, first).y(), firstTop - bar->value());

    // A click on the bar's lower arrow, at its bottom end.
    bar->setValue(0);
    const QRect barInForm = inForm(form, bar);
    clickAt(form, QPoint(barInForm.center().x(), barInForm.bottom() - 2));
    EXPECT_EQ(bar->value(), bar->singleStep());
}

// A text set while the body is scrolled and shown, and the expanded text shown and hidden: the
// form is laid out again with the buttons in view, the focused row stays shown, and the rows stay
// reachable and clickable.
TEST_P(ScrolledBody, KeepsItsInvariantsThroughLiveUpdatesAndExpanding)
{
    const BodyCase c = GetParam();
    ScopedDirection direction(c.direction);
    BodyDialog d(c, QStringLiteral("More about these choices, on a few lines.\nA second line.\nAnd a third."));
    TQorMessageForm &form = *d.form;
    expectEverythingBelowTheBodyInView(d);
    const QList<QWidget *> rows = d.rows();
    QWidget *last = rows.last();
    last->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(viewportInForm(form).contains(inForm(form, last)));
    const QRect expanded = form.GetExpandedTextRect();
    EXPECT_LT(expanded.bottom(), viewportInForm(form).top()) << "the expanded text stands above the body";

    d.component.SetContent(
        QStringLiteral("A longer content now, which the dialog shows while it is open: ").repeated(6));
    d.component.SetFooter(QStringLiteral("A new footer, set while the dialog is shown"));
    // The form of a run refreshes itself on a setter; this one, shown without a run, is told.
    form.RefreshTexts();
    expectFocusedRowShownAndClickable(d, last);
    expectEverythingBelowTheBodyInView(d);

    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step == 0 ? "collapsed" : "expanded again");
        ASSERT_NE(form.ExpandButton, nullptr);
        clickAt(form, form.ExpandButton->geometry().center());
        EXPECT_EQ(form.Expanded, step == 1);
        expectEverythingBelowTheBodyInView(d);
        rows.first()->setFocus(Qt::TabFocusReason);
        expectFocusedRowShownAndClickable(d, rows.first());
        last->setFocus(Qt::TabFocusReason);
        expectFocusedRowShownAndClickable(d, last);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ScrolledBody, ::testing::ValuesIn(BodyCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
