#include "app/spinedit.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

// A preset that is no number reaches the spin editor unchanged and survives the editor being
// shown (a plain spin box rewrites it from its value on show).
TEST(SpinEdit, TextSetWhileHiddenSurvivesShowing)
{
    QWidget window;
    auto *spin = new TSpinEdit(&window);
    spin->setRange(INT_MIN, INT_MAX);
    spin->hide();
    window.show();
    spin->SetText(QStringLiteral("preset"));
    spin->show();
    EXPECT_EQ(spin->text(), QStringLiteral("preset"));

    // The kept text is applied once: what the editor holds later is not replaced by it again.
    spin->findChild<QLineEdit *>()->setText(QStringLiteral("7"));
    spin->hide();
    spin->show();
    EXPECT_EQ(spin->text(), QStringLiteral("7"));
}
