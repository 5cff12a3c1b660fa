// The README's example (examples/readme/snippet.cpp, compiled here against the public headers),
// run with real keys on the shown dialog.
#include <QorInputTaskDialog/TaskDialog.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

bool askNewName(QWidget *window, QString &name);

namespace {

// Runs action on the dialog's form once it is shown.
void whenShown(std::function<void(QWidget *form)> action)
{
    QTimer::singleShot(0, qApp, [action] {
        QWidget *form = QApplication::activeModalWidget();
        ASSERT_NE(form, nullptr);
        action(form);
    });
}

TEST(ReadmeSnippet, TypedNameComesBackOnEnter)
{
    QWidget window;
    QString name = QStringLiteral("old name");
    QString shownText;
    whenShown([&shownText](QWidget *form) {
        auto *edit = form->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        shownText = edit->text();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("new name"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_TRUE(askNewName(&window, name));
    EXPECT_EQ(shownText, QStringLiteral("old name"));
    EXPECT_EQ(name, QStringLiteral("new name"));
}

TEST(ReadmeSnippet, EscapeCancelsAndKeepsTheName)
{
    QWidget window;
    QString name = QStringLiteral("old name");
    bool closedByEscape = false;
    whenShown([&closedByEscape](QWidget *form) {
        auto *edit = form->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QStringLiteral("typed"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QCoreApplication::processEvents();
        closedByEscape = !form->isVisible();
        if (!closedByEscape) // end the run anyway, so that the failure is reported instead of hanging
            QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Cancel")), Qt::LeftButton);
    });
    EXPECT_FALSE(askNewName(&window, name));
    EXPECT_TRUE(closedByEscape);
    EXPECT_EQ(name, QStringLiteral("old name"));
}

} // namespace
