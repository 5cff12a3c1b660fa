// Which window the dialog belongs to under a window manager: a widget that owns the component
// makes the dialog transient for that widget's window (WM_TRANSIENT_FOR names it), wherever the
// widget sits in the window and whoever owns the form.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/support/realwindow.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace Qor;

namespace {

using realwindow::X11Window;

// A shown, framed top-level window with a button inside.
struct OwnerWindow {
    QWidget window;
    QPushButton *button = nullptr;

    explicit OwnerWindow(const QString &title)
    {
        window.setWindowTitle(title);
        auto *layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("Rename..."), &window);
        layout->addWidget(button);
        window.setGeometry(100, 100, 400, 300);
        window.show();
    }
};

// The X window the dialog is transient for, read while it is shown; the run ends with OK.
uint32_t transientForOfShownDialog(TQorInputTaskDialog &dialog)
{
    dialog.SetTitle(QStringLiteral("Owner"));
    dialog.SetInstruction(QStringLiteral("New name"));
    dialog.SetCommonButtons(TCommonButtons{cbOK});
    uint32_t transientFor = 0;
    realwindow::whenManaged([&] { return static_cast<QWidget *>(dialog.EmulatedForm()); },
                            [&](QWidget *form, X11Window &window) {
                                transientFor = window.transientFor();
                                auto *ok = form->findChild<QPushButton *>(QStringLiteral("OK"));
                                ASSERT_NE(ok, nullptr);
                                QTest::mouseClick(ok, Qt::LeftButton);
                            });
    EXPECT_EQ(dialog.Execute(), idOK);
    return transientFor;
}

struct OwnerCase {
    const char *name;
    bool ownerIsTheWindow; // else a button inside it
    bool applicationIsParent;
};

class DialogOwner : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(DialogOwner, DialogIsTransientForTheOwnersWindow)
{
    OwnerWindow owner(QStringLiteral("Documents"));
    X11Window ownerX(&owner.window);
    ASSERT_TRUE(ownerX.waitUntilManaged());

    QWidget *ownerWidget = GetParam().ownerIsTheWindow ? &owner.window : owner.button;
    TQorInputTaskDialog dialog(ownerWidget);
    dialog.SetApplicationIsParent(GetParam().applicationIsParent);
    EXPECT_EQ(transientForOfShownDialog(dialog), ownerX.id());
}

INSTANTIATE_TEST_SUITE_P(Owners, DialogOwner,
                         ::testing::Values(OwnerCase{"ButtonInsideTheWindow", false, true},
                                           OwnerCase{"TheWindowItself", true, true},
                                           OwnerCase{"TheWindowAsOwnerForm", true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DialogOwner, DialogWithoutOwnerIsNotTransientForAnotherWindow)
{
    OwnerWindow other(QStringLiteral("Unrelated"));
    X11Window otherX(&other.window);
    ASSERT_TRUE(otherX.waitUntilManaged());

    TQorInputTaskDialog dialog;
    EXPECT_NE(transientForOfShownDialog(dialog), otherX.id());
    EXPECT_EQ(dialog.EmulatedForm(), nullptr);
}

TEST(DialogOwner, OwnersWindowIsNotTheFormsParent)
{
    // The application owns the form: the owner's window does not free it or centre it.
    OwnerWindow owner(QStringLiteral("Documents"));
    X11Window ownerX(&owner.window);
    ASSERT_TRUE(ownerX.waitUntilManaged());
    TQorInputTaskDialog dialog(owner.button);
    QWidget *parentSeen = &owner.window;
    dialog.OnDialogCreated = [&](QObject *) { parentSeen = dialog.EmulatedForm()->parentWidget(); };
    EXPECT_EQ(transientForOfShownDialog(dialog), ownerX.id());
    EXPECT_EQ(parentSeen, nullptr);
}

} // namespace
