// A row of push buttons wider than the client wraps: every button lies in the client, apart from
// the others and from the expand control and the verification box, and takes a click at its
// centre; each line ends at the row's right end. Real Qt canvas.

#include "shownform.h"
#include "tests/support/dialogsweep.h"

#include "taskdialog/qortaskdialog.h"

#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

struct RowCase {
    const char *name;
    int customButtons;
    bool verification;
    bool expandedText;
    friend void PrintTo(const RowCase &c, std::ostream *os) { *os << c.name; }
};

std::string faults(const QStringList &Found) { return Found.join(QLatin1Char('\n')).toStdString(); }

class WideButtonRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(WideButtonRow, WrapsInsideTheClient)
{
    TCustomQorTaskDialog d;
    d.SetInstruction(QStringLiteral("Pick one"));
    QStringList captions;
    for (int i = 0; i < GetParam().customButtons; ++i)
        captions << QStringLiteral("Choice number %1").arg(i);
    d.SetCustomButtons(captions);
    d.SetCommonButtons({cbOK, cbCancel});
    if (GetParam().verification)
        d.SetVerificationText(QStringLiteral("Do not ask again for the rest of this session"));
    if (GetParam().expandedText)
        d.SetExpandedText(QStringLiteral("More about the choices"));
    int clicked = 0;
    d.OnDialogButtonClick = [&](QObject *, int Id) { clicked = Id; };
    ShownForm shown(d);
    TQorMessageForm &form = *shown.form;
    EXPECT_EQ(faults(dialogsweep::CheckClient(form)), "");
    // A click on the last custom button reaches it.
    QWidget *last = form.CustomButtonList.last();
    QTest::mouseClick(last, Qt::LeftButton, {}, last->rect().center());
    EXPECT_EQ(clicked, CustomButtonIdBase + GetParam().customButtons - 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, WideButtonRow,
                         ::testing::Values(RowCase{"thirty_buttons", 30, false, false},
                                           RowCase{"eight_beside_the_verification_box", 8, true, false},
                                           RowCase{"eight_beside_the_expand_control", 8, false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
