// The dialog on the real canvas keeps every control whole and apart: after live updates of its
// texts (the user's radio choice stays, the form is laid out as a fresh build would be), for an
// input dialog without any text, for captions at small and large fonts, for radio buttons under a
// long instruction, for command links with and without a main icon, and for the width the input
// control and the progress bar take.

#include "shownform.h"
#include "taskdialog/qt/qtcolor.h"
#include "taskdialog/taskdialogbutton.h"
#include "tests/support/dialogsweep.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Qor;

namespace {

// The message-box font every dialog is built in, for the life of the object.
class MessageFont {
public:
    explicit MessageFont(int PointSize) : FSaved(QApplication::font("QMessageBox"))
    {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), PointSize), "QMessageBox");
    }
    ~MessageFont() { QApplication::setFont(FSaved, "QMessageBox"); }

private:
    QFont FSaved;
};

// Runs d as a program does (Execute, modal); Action runs once the dialog is on screen, then the
// dialog ends with Cancel unless Action ended it.
int runShown(TCustomQorTaskDialog &d, std::function<void(TQorMessageForm &)> Action)
{
    d.OnDialogCreated = [&d, Action](QObject *) {
        TQorMessageForm *form = d.EmulatedForm();
        QTimer::singleShot(0, form, [form, Action] {
            const QPointer<TQorMessageForm> alive(form);
            (void)QTest::qWaitForWindowExposed(form);
            Action(*form);
            if (alive && alive->isVisible())
                alive->done(idCancel);
        });
    };
    // A dialog that does not end must not hang the suite.
    QTimer::singleShot(20000, qApp, [] {
        if (auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            form->done(-99);
    });
    return d.Execute();
}

// The visible child controls of a form by name (the input control, which has none, as "input"),
// with the client size as "client".
std::map<QString, QRect> layoutOf(const TQorMessageForm &Form)
{
    std::map<QString, QRect> layout;
    layout[QStringLiteral("client")] = QRect(QPoint(), Form.size());
    for (QWidget *child : Form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisibleTo(&Form))
            continue;
        const QString name = child->objectName().isEmpty() ? QStringLiteral("input") : child->objectName();
        layout[name] = child->geometry();
    }
    return layout;
}

std::string describe(const std::map<QString, QRect> &Layout)
{
    std::string s;
    for (const auto &[name, r] : Layout)
        s += QStringLiteral("  %1 %2,%3 %4x%5\n")
                 .arg(name)
                 .arg(r.x())
                 .arg(r.y())
                 .arg(r.width())
                 .arg(r.height())
                 .toStdString();
    return s;
}

// Controls of the form that a user sees and works: everything but the text areas' stand-ins,
// which lie over the painted texts.
QList<QWidget *> visibleControls(const TQorMessageForm &Form)
{
    QList<QWidget *> controls;
    for (QWidget *child : Form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&Form) && !child->inherits("Qor::TFaceTextArea"))
            controls.append(child);
    return controls;
}

// Every two visible controls lie apart, apart from the painted texts too, and every one inside
// the client (the shared dialog invariants).
void expectApartAndInside(TQorMessageForm &Form)
{
    const QStringList faults = dialogsweep::CheckGeometry(Form);
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n'))) << "\n" << describe(layoutOf(Form));
}

// Columns of ink that Control would draw right of its width: it is rendered as wide as it is and
// much wider, on its own background; a caption that fits draws nothing beyond its width.
int columnsCutOff(QWidget &Control)
{
    const QSize given = Control.size();
    Control.resize(given.width() + 400, given.height());
    QImage wide(Control.size(), QImage::Format_RGB32);
    wide.fill(Qt::magenta);
    Control.render(&wide);
    Control.resize(given);
    const QRgb background = wide.pixel(wide.width() - 3, wide.height() / 2);
    int cut = 0;
    // The outer two rows and columns may hold a border drawn round the whole control (a command
    // link under the pointer).
    for (int x = given.width(); x < wide.width() - 2; ++x)
        for (int y = 2; y < wide.height() - 2; ++y)
            if (wide.pixel(x, y) != background) {
                ++cut;
                break;
            }
    return cut;
}

QRadioButton *radio(const TQorMessageForm &Form, int N)
{
    return qobject_cast<QRadioButton *>(Form.RadioButtonList.value(N));
}

QPushButton *pushButton(const TQorMessageForm &Form, const char *Name)
{
    return Form.findChild<QPushButton *>(QString::fromLatin1(Name));
}

// --- live updates

TEST(FormLiveUpdate, KeepsTheRadioButtonTheUserChose)
{
    TCustomQorTaskDialog d;
    d.SetInstruction(QStringLiteral("Pick one"));
    d.SetContent(QStringLiteral("Before"));
    d.SetRadioCaptions({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")});
    d.SetInitialRadioId(200);
    d.SetCommonButtons({cbOK, cbCancel});
    int chosenAfterUpdate = -1;
    bool thirdChecked = false;
    runShown(d, [&](TQorMessageForm &Form) {
        QRadioButton *third = radio(Form, 2);
        ASSERT_NE(third, nullptr);
        QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(8, third->height() / 2));
        ASSERT_EQ(d.ChosenRadioId(), 202);
        d.SetContent(QStringLiteral("After"));
        d.SetInstruction(QStringLiteral("Pick one again"));
        chosenAfterUpdate = d.ChosenRadioId();
        thirdChecked = third->isChecked();
    });
    EXPECT_TRUE(thirdChecked);
    EXPECT_EQ(chosenAfterUpdate, 202);
    EXPECT_EQ(d.ChosenRadioId(), 202); // what the caller reads after the run
}

// A second click on the chosen radio button keeps it chosen, even when it is the only one.
TEST(FormRadioButtons, ClickOnTheChosenOneKeepsIt)
{
    for (const int count : {1, 3}) {
        SCOPED_TRACE(count);
        TCustomQorTaskDialog d;
        d.SetInstruction(QStringLiteral("Pick"));
        QStringList captions;
        for (int i = 0; i < count; ++i)
            captions << QStringLiteral("Choice %1").arg(i + 1);
        d.SetRadioCaptions(captions);
        d.SetCommonButtons({cbOK});
        ShownForm shown(d);
        QRadioButton *first = radio(*shown.form, 0);
        ASSERT_TRUE(first && first->isChecked());
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(8, first->height() / 2));
        EXPECT_TRUE(first->isChecked());
        EXPECT_EQ(d.ChosenRadioId(), RadioButtonIdBase);
    }
}

struct LiveCase {
    const char *name;
    std::function<void(TCustomQorTaskDialog &)> setUp;
    std::function<void(TCustomQorTaskDialog &)> update; // applied while shown
    friend void PrintTo(const LiveCase &c, std::ostream *os) { *os << c.name; }
};

class FormAfterLiveUpdate : public ::testing::TestWithParam<LiveCase> {};

// After the update the form is laid out exactly as a new dialog with the same settings, and its
// controls lie apart inside it.
TEST_P(FormAfterLiveUpdate, IsLaidOutAsAFreshBuild)
{
    const LiveCase &c = GetParam();
    TQorInputTaskDialog d;
    d.SetTitle(QStringLiteral("Live"));
    d.SetCommonButtons({cbOK, cbCancel});
    c.setUp(d);
    std::map<QString, QRect> updated;
    runShown(d, [&](TQorMessageForm &Form) {
        c.update(d);
        updated = layoutOf(Form);
        expectApartAndInside(Form);
    });
    d.OnDialogCreated = nullptr;
    ShownForm fresh(d);
    EXPECT_EQ(describe(updated), describe(layoutOf(*fresh.form))) << "after the update, then fresh";
}

const QString kLongVerification = QStringLiteral("Do not ask me again when a later update is ready to install");
const QString kLongLink = QStringLiteral("Install the update now and restart the computer\\nThe work you have open is "
                                         "saved first");

INSTANTIATE_TEST_SUITE_P(
    Cases, FormAfterLiveUpdate,
    ::testing::Values(LiveCase{"VerificationCaption",
                               [](TCustomQorTaskDialog &d) {
                                   d.SetInstruction(QStringLiteral("An update is ready"));
                                   d.SetVerificationText(kLongVerification);
                               },
                               [](TCustomQorTaskDialog &d) { d.SetContent(QStringLiteral("It was downloaded.")); }},
                      LiveCase{"CommandLinkHeading",
                               [](TCustomQorTaskDialog &d) {
                                   d.SetInstruction(QStringLiteral("An update is ready"));
                                   d.SetIcon(tiInformation);
                                   d.SetCustomButtons({kLongLink, QStringLiteral("Later")});
                                   d.SetDialogFlags({dfCommandLinks});
                               },
                               [](TCustomQorTaskDialog &d) { d.SetContent(QStringLiteral("It was downloaded.")); }},
                      LiveCase{"CommandLinksWithoutGlyphOrIcon",
                               [](TCustomQorTaskDialog &d) {
                                   d.SetInstruction(QStringLiteral("An update is ready"));
                                   d.SetIcon(tiNotUsed);
                                   d.SetCustomButtons({kLongLink});
                                   d.SetDialogFlags({dfCommandLinks, dfCommandLinksNoIcon});
                               },
                               [](TCustomQorTaskDialog &d) { d.SetFooter(QStringLiteral("Footer")); }},
                      LiveCase{"ContentEmptiedAboveAMemo",
                               [](TCustomQorTaskDialog &d) {
                                   d.SetInstruction(QStringLiteral("Describe the fault"));
                                   d.SetContent(
                                       QStringLiteral("What did you do before it happened?\nWhat did you see?"));
                                   d.SetInputType(itMemo);
                               },
                               [](TCustomQorTaskDialog &d) { d.SetContent(QString()); }},
                      LiveCase{"ContentEmptiedAboveAnEditWithoutInstruction",
                               [](TCustomQorTaskDialog &d) {
                                   d.SetIcon(tiNotUsed);
                                   d.SetContent(QStringLiteral("Your name"));
                                   d.SetInputType(itEdit);
                               },
                               [](TCustomQorTaskDialog &d) { d.SetContent(QString()); }},
                      LiveCase{"InstructionGrowsToThreeLinesAboveRadios",
                               [](TCustomQorTaskDialog &d) {
                                   d.SetInstruction(QStringLiteral("Short"));
                                   d.SetRadioCaptions({QStringLiteral("One"), QStringLiteral("Two")});
                                   d.SetVerificationText(QStringLiteral("Remember"));
                               },
                               [](TCustomQorTaskDialog &d) {
                                   d.SetInstruction(QStringLiteral("First line\nsecond line\nthird line"));
                               }}),
    [](const ::testing::TestParamInfo<LiveCase> &info) { return std::string(info.param.name); });

// --- an input dialog with nothing but its input control

TEST(BareInputDialog, KeepsItsInputControlAboveTheButtons)
{
    const struct {
        const char *name;
        TInputType type;
    } kinds[] = {{"edit", itEdit},
                 {"memo", itMemo},
                 {"combo box with edit", itComboEdit},
                 {"combo list", itComboList},
                 {"date", itDate}};
    for (const auto &kind : kinds) {
        for (const bool withInstruction : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (withInstruction ? ", with an instruction" : ", without any text"));
            TQorInputTaskDialog d;
            d.SetIcon(tiNotUsed);
            d.SetInstruction(withInstruction ? QStringLiteral("Name") : QString());
            d.SetCommonButtons({cbOK, cbCancel});
            d.SetInputType(kind.type);
            d.SetInputItems({QStringLiteral("one"), QStringLiteral("two")});
            ShownForm shown(d);
            expectApartAndInside(*shown.form);
        }
    }
}

// --- captions at every font size

TEST(FormCaptions, AreNeverCutAtAnyFontSize)
{
    for (const int points : {7, 8, 9, 10, 12, 16}) {
        const MessageFont font(points);
        for (const bool withRadios : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 pt, %2")
                             .arg(points)
                             .arg(withRadios ? "radio buttons" : "no radio buttons")
                             .toStdString());
            TCustomQorTaskDialog d;
            d.SetInstruction(QStringLiteral("Install the update?"));
            d.SetContent(QStringLiteral("It takes a few minutes."));
            d.SetVerificationText(QStringLiteral("Do not show this again"));
            d.SetCommonButtons({cbOK, cbCancel});
            d.SetCustomButtons({QStringLiteral("&Remind me later")});
            if (withRadios)
                d.SetRadioCaptions({QStringLiteral("Install now"), QStringLiteral("Remind me tomorrow morning")});
            ShownForm shown(d);
            TQorMessageForm &form = *shown.form;
            EXPECT_EQ(columnsCutOff(*form.VerificationCheckBox), 0)
                << "verification box " << form.VerificationCheckBox->width();
            for (QWidget *r : form.RadioButtonList)
                EXPECT_EQ(columnsCutOff(*r), 0) << qPrintable(r->objectName());
            // A push button's caption needs its width and the style's margins on both sides.
            for (QWidget *w : form.CommonButtonList + form.CustomButtonList) {
                auto *b = qobject_cast<QPushButton *>(w);
                const int text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
                const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
                EXPECT_GE(b->width(), text + 2 * margin) << qPrintable(b->objectName());
            }
            expectApartAndInside(form);
        }
    }
}

// --- radio buttons and the check box under a long instruction

TEST(FormRadioButtons, AreOneLineHighUnderAThreeLineInstruction)
{
    std::map<int, QList<int>> heights; // by instruction lines: the radios', then the check box's
    for (const int lines : {1, 3}) {
        TCustomQorTaskDialog d;
        d.SetInstruction(lines == 1 ? QStringLiteral("Choose") : QStringLiteral("Choose\nthe way\nto go"));
        d.SetRadioCaptions({QStringLiteral("Left"), QStringLiteral("Right")});
        d.SetVerificationText(QStringLiteral("Remember"));
        d.SetCommonButtons({cbOK});
        ShownForm shown(d);
        TQorMessageForm &form = *shown.form;
        for (QWidget *r : form.RadioButtonList)
            heights[lines].append(r->height());
        heights[lines].append(form.VerificationCheckBox->height());
        // The check box stands in the row of OK, not below it.
        EXPECT_LE(form.VerificationCheckBox->geometry().bottom(), pushButton(form, "OK")->geometry().bottom());
        expectApartAndInside(form);
    }
    EXPECT_EQ(heights[3], heights[1]);
}

// --- the main icon and the command links' column

TEST(FormMainIcon, CustomIconWithoutIconIsNotShown)
{
    QPixmap red(32, 32);
    red.fill(QColor(255, 0, 0));
    TCustomQorTaskDialog d;
    d.SetIcon(tiNotUsed);
    d.SetCustomIcon(QIcon(red));
    d.SetInstruction(QStringLiteral("No icon here"));
    d.SetContent(QStringLiteral("Text"));
    d.SetCommonButtons({cbOK});
    ShownForm shown(d);
    const QImage face = shown.grab();
    int red_pixels = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            red_pixels += face.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_EQ(red_pixels, 0);
    expectApartAndInside(*shown.form);
}

// The links start where the content does, right of the icon column or at the margin, and show
// their whole text.
TEST(FormCommandLinks, StandInTheContentColumn)
{
    const struct {
        const char *name;
        TTaskDialogIcon icon;
        bool customIcon;
        Qt::LayoutDirection direction;
        bool arrow = true; // the links' glyph (no dfCommandLinksNoIcon)
        int points = 9;
    } cases[] = {
        {"no icon", tiNotUsed, false, Qt::LeftToRight},
        {"no icon, right to left", tiNotUsed, false, Qt::RightToLeft},
        {"custom icon without icon", tiNotUsed, true, Qt::LeftToRight},
        {"warning", tiWarning, false, Qt::LeftToRight},
        {"warning, right to left", tiWarning, false, Qt::RightToLeft},
        {"no icon, no arrow, 7 pt", tiNotUsed, false, Qt::LeftToRight, false, 7},
        {"no icon, no arrow, 16 pt", tiNotUsed, false, Qt::LeftToRight, false, 16},
        {"no icon, 16 pt", tiNotUsed, false, Qt::LeftToRight, true, 16},
    };
    QPixmap green(32, 32);
    green.fill(Qt::darkGreen);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MessageFont font(c.points);
        QGuiApplication::setLayoutDirection(c.direction);
        TCustomQorTaskDialog d;
        d.SetIcon(c.icon);
        if (c.customIcon)
            d.SetCustomIcon(QIcon(green));
        d.SetInstruction(QStringLiteral("Where to?"));
        d.SetContent(QStringLiteral("Pick a way."));
        d.SetCustomButtons({kLongLink, QStringLiteral("South")});
        d.SetDialogFlags(c.arrow ? TDialogFlags{dfCommandLinks} : TDialogFlags{dfCommandLinks, dfCommandLinksNoIcon});
        d.SetDefaultButton(-1); // no link takes the focus and its border
        ShownForm shown(d);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        TQorMessageForm &form = *shown.form;
        const QRect content = form.GetContentRect(); // logical, left to right
        for (QWidget *link : form.CustomButtonList) {
            const int logicalLeft =
                c.direction == Qt::RightToLeft ? form.width() - link->geometry().right() - 1 : link->x();
            EXPECT_EQ(logicalLeft, content.left()) << qPrintable(link->objectName());
            EXPECT_EQ(logicalLeft + link->width(), content.left() + content.width()) << qPrintable(link->objectName());
            if (c.direction == Qt::LeftToRight)
                EXPECT_EQ(columnsCutOff(*link), 0) << qPrintable(link->objectName()) << " " << link->width();
        }
        expectApartAndInside(form);
    }
}

// --- the input control and the progress bar take the dialog's width

struct WidthCase {
    const char *name;
    TInputType type;
    QString content;
    Qt::LayoutDirection direction;
    friend void PrintTo(const WidthCase &c, std::ostream *os) { *os << c.name; }
};

class InputAndProgressWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(InputAndProgressWidth, ReachTheRightMargin)
{
    const WidthCase &c = GetParam();
    QGuiApplication::setLayoutDirection(c.direction);
    TQorInputTaskDialog d;
    d.SetIcon(tiInformation);
    d.SetContent(c.content);
    d.SetInputType(c.type);
    d.SetCommonButtons({cbOK, cbCancel});
    d.SetDialogFlags({dfProgressBar});
    ShownForm shown(d);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    TQorMessageForm &form = *shown.form;
    const QRect content = form.GetContentRect(); // logical, left to right
    const auto logical = [&](QWidget *w) {
        const QRect r = w->geometry();
        return c.direction == Qt::RightToLeft ? QRect(form.width() - r.right() - 1, r.y(), r.width(), r.height()) : r;
    };
    QWidget *input = nullptr;
    for (QWidget *w : visibleControls(form))
        if (w->objectName().isEmpty())
            input = w;
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(logical(input).left(), content.left());
    EXPECT_EQ(logical(input).right(), content.right());
    EXPECT_EQ(logical(form.ProgressBar).left(), form.MarginX);
    EXPECT_EQ(logical(form.ProgressBar).right(), form.width() - form.MarginX - 1);
    expectApartAndInside(form);
}

// One word wider than the text column of a 350-pixel dialog.
const QString kWideContent = QStringLiteral("TheReportWithEveryAppendixAndEveryCorrectionOfTheYear.txt");

INSTANTIATE_TEST_SUITE_P(
    Kinds, InputAndProgressWidth,
    ::testing::Values(WidthCase{"Edit", itEdit, QStringLiteral("Name"), Qt::LeftToRight},
                      WidthCase{"Memo", itMemo, QStringLiteral("Notes"), Qt::LeftToRight},
                      WidthCase{"Combo", itComboEdit, QStringLiteral("Pick"), Qt::LeftToRight},
                      WidthCase{"EditBesideWideContent", itEdit, kWideContent, Qt::LeftToRight},
                      WidthCase{"MemoBesideWideContentRightToLeft", itMemo, kWideContent, Qt::RightToLeft},
                      WidthCase{"EditRightToLeft", itEdit, QStringLiteral("Name"), Qt::RightToLeft}),
    [](const ::testing::TestParamInfo<WidthCase> &info) { return std::string(info.param.name); });

// --- the button-width cache

TEST(FormButtonWidths, FollowTheFontOfEachDialog)
{
    for (const int points : {8, 16, 8, 12}) {
        SCOPED_TRACE(points);
        const MessageFont font(points);
        TCustomQorTaskDialog d;
        d.SetInstruction(QStringLiteral("Go on?"));
        d.SetCommonButtons({cbOK, cbYes, cbNo, cbCancel, cbRetry, cbClose});
        ShownForm shown(d);
        for (QWidget *w : shown.form->CommonButtonList) {
            auto *b = qobject_cast<QPushButton *>(w);
            const int text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
            EXPECT_GE(b->width(), text + 16) << qPrintable(b->objectName());
            // Not wider than a first dialog in this font makes it.
            EXPECT_LE(b->width(), qMax(60, text + 16 + 4)) << qPrintable(b->objectName());
        }
    }
}

// --- glyphs

TEST(FormGlyphs, AreDecodedOncePerProcess)
{
    QList<qint64> keys;
    for (int run = 0; run < 2; ++run) {
        TCustomQorTaskDialog d;
        d.SetInstruction(QStringLiteral("Where to?"));
        d.SetExpandedText(QStringLiteral("More"));
        d.SetCustomButtons({QStringLiteral("North"), QStringLiteral("South")});
        d.SetDialogFlags({dfCommandLinks});
        ShownForm shown(d);
        for (QWidget *w : shown.form->CustomButtonList) {
            auto *link = static_cast<TTaskDialogButton *>(w);
            keys.append(link->Picture().image().cacheKey());
            keys.append(link->PictureHot().image().cacheKey());
        }
        keys.append(shown.form->ExpandButton->Picture().image().cacheKey());
    }
    // Per dialog: both links' normal and hot arrows, the expand glyph. Every link of both dialogs
    // shows the same decoded pictures.
    ASSERT_EQ(keys.size(), 10);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(keys[i], keys[5 + i]) << i;
    EXPECT_EQ(keys[0], keys[2]);
    EXPECT_EQ(keys[1], keys[3]);
}

} // namespace
