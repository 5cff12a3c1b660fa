// The example programs' dialogs, shown as the programs show them and answered with keys and
// clicks on the offscreen canvas.
#include "copyjob.h"
#include "programs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The shown dialog's form: the widget that has a child named "Instr".
QWidget *shownDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->findChild<QWidget *>(QStringLiteral("Instr")))
            return widget;
    return nullptr;
}

// Runs Action on the dialog once it is shown (from the dialog's own event loop).
void whenShown(std::function<void(QWidget *)> Action)
{
    QTimer::singleShot(0, qApp, [Action] {
        QWidget *form = nullptr;
        if (QTest::qWaitFor([&form] { return (form = shownDialog()) != nullptr; }))
            Action(form);
    });
}

// The progress bar's position in the shown dialog, -1 while none is shown.
int shownProgress()
{
    QWidget *form = shownDialog();
    auto *bar = form ? form->findChild<QProgressBar *>() : nullptr;
    return bar ? bar->value() : -1;
}

// A copy job of Steps steps started over a shown program window.
struct StartedJob {
    QWidget window;
    CopyJob job;
    QSignalSpy done;
    StartedJob(int Steps, int StepMs) : job(Steps, StepMs), done(&job, &CopyJob::Done)
    {
        window.resize(400, 300);
        window.show();
        job.Start(&window);
    }
};

QString textOf(QWidget *Widget) { return Widget ? Widget->property("text").toString() : QString(); }

} // namespace

class ProgramsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void renameGivesTheTypedName()
    {
        QString shown;
        whenShown([&shown](QWidget *form) {
            auto *edit = form->findChild<QLineEdit *>();
            QVERIFY(edit);
            shown = edit->text();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("summary.txt"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(askForNewName(nullptr, QStringLiteral("report.txt")), std::optional<QString>(u"summary.txt"_qs));
        QCOMPARE(shown, QStringLiteral("report.txt"));
    }

    void renameCancelledByEscapeOrUnchanged()
    {
        whenShown([](QWidget *form) {
            auto *edit = form->findChild<QLineEdit *>();
            QVERIFY(edit);
            QTest::keyClicks(edit, QStringLiteral("typed"));
            QTest::keyClick(edit, Qt::Key_Escape);
        });
        QCOMPARE(askForNewName(nullptr, QStringLiteral("report.txt")), std::nullopt);
        // OK with the old name: nothing to rename.
        whenShown([](QWidget *form) { QTest::keyClick(form->focusWidget(), Qt::Key_Return); });
        QCOMPARE(askForNewName(nullptr, QStringLiteral("report.txt")), std::nullopt);
    }

    void deleteByItsCommandLink()
    {
        QString instruction;
        whenShown([&instruction](QWidget *form) {
            instruction = textOf(form->findChild<QWidget *>(QStringLiteral("Instr")));
            QWidget *link = form->findChild<QWidget *>(QStringLiteral("Button0"));
            QVERIFY(link);
            QTest::mouseClick(link, Qt::LeftButton);
        });
        QVERIFY(confirmDelete(nullptr, {u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs}));
        QCOMPARE(instruction, QStringLiteral("Delete 3 files?"));
    }

    void enterOrEscapeKeepsTheFiles_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void enterOrEscapeKeepsTheFiles()
    {
        QFETCH(int, key);
        bool closed = false;
        whenShown([key, &closed](QWidget *form) {
            QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key(key));
            QCoreApplication::processEvents();
            closed = !form->isVisible();
            if (!closed) // end the run anyway, so that the failure is reported instead of hanging
                QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("Button1")), Qt::LeftButton);
        });
        QVERIFY(!confirmDelete(nullptr, {u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs}));
        QVERIFY(closed);
    }

    void copyJobShowsItsProgressAndCompletes()
    {
        StartedJob started(8, 40);
        // The call returned at once; the worker's steps reach the bar.
        QTRY_VERIFY_WITH_TIMEOUT(shownProgress() >= 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(started.done.count(), 1, 10000);
        QCOMPARE(started.done.first().first().toBool(), true);
        QCOMPARE(started.job.StepsDone(), 8);
        QTRY_VERIFY(!shownDialog());
    }

    void cancelStopsTheCopyJob()
    {
        StartedJob started(1000, 20);
        QTRY_VERIFY_WITH_TIMEOUT(shownProgress() >= 1, 5000);
        auto *cancel = shownDialog()->findChild<QPushButton *>(QStringLiteral("Cancel"));
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(started.done.count(), 1, 5000);
        QCOMPARE(started.done.first().first().toBool(), false);
        QVERIFY(started.job.StepsDone() >= 1);
        QVERIFY(started.job.StepsDone() < 1000);
    }

    // Last: the program turns German and right to left for good.
    void germanRightToLeftChoiceWithDetails()
    {
        useGermanRightToLeft();
        QString instruction, cancelCaption;
        bool mirrored = false, detailsGrowTheDialog = false;
        whenShown([&](QWidget *form) {
            instruction = textOf(form->findChild<QWidget *>(QStringLiteral("Instr")));
            cancelCaption = textOf(form->findChild<QPushButton *>(QStringLiteral("Cancel")));
            auto *first = form->findChild<QRadioButton *>(QStringLiteral("Radio0"));
            auto *second = form->findChild<QRadioButton *>(QStringLiteral("Radio1"));
            QVERIFY(first && second);
            QVERIFY(first->isChecked());
            // Right to left, the icon stands at the right and the radio buttons read from the right.
            QWidget *icon = form->findChild<QWidget *>(QStringLiteral("Image"));
            QVERIFY(icon);
            mirrored = icon->geometry().center().x() > form->width() / 2 && first->isRightToLeft();
            QTest::mouseClick(second, Qt::LeftButton);
            const int collapsed = form->height();
            QWidget *expand = form->findChild<QWidget *>(QStringLiteral("ExpandButton"));
            QVERIFY(expand);
            QTest::mouseClick(expand, Qt::LeftButton);
            QCoreApplication::processEvents();
            detailsGrowTheDialog = form->height() > collapsed;
            QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
        });
        QCOMPARE(askExportFormat(nullptr), std::optional<ExportFormat>(ExportFormat::OpenDocument));
        QCOMPARE(instruction, QStringLiteral("In welchem Format?"));
        QCOMPARE(cancelCaption, QStringLiteral("Abbrechen"));
        QVERIFY(mirrored);
        QVERIFY(detailsGrowTheDialog);
    }
};

QTEST_MAIN(ProgramsTest)
#include "programs_test.moc"
