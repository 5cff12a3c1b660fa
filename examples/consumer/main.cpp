// Shows a task dialog with command links and an expand button, and checks that the component's
// bitmaps were there to draw them although the program has a resource file of its own. Clicks the
// first command link to close the dialog. Exits with 0 when all is well, 1 otherwise.
#include <QorInputTaskDialog/TaskDialog.h>
#include <QorInputTaskDialog/TaskDialogButton.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

bool failed = false;

void check(bool condition, const char *what)
{
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what);
    failed = failed || !condition;
}

// A left click in the middle of the widget, as the mouse delivers it.
void click(QWidget *widget)
{
    const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// Runs while the dialog is shown: every command link and the expand button carry their glyph.
void inspectShownDialog(TQorInputTaskDialog &dialog)
{
    QWidget *form = dialog.EmulatedForm();
    check(form && form->isVisible(), "the dialog is shown");
    if (!form)
        return;
    auto *expand = form->findChild<TTaskDialogButton *>(QStringLiteral("ExpandButton"));
    check(expand && !expand->Picture().image().isNull(), "the expand button has its bitmap");
    auto *link = form->findChild<TTaskDialogButton *>(QStringLiteral("Button0"));
    check(link && !link->Picture().image().isNull(), "the command link has its arrow bitmap");
    if (link)
        check(!link->grab().toImage().isNull(), "the command link draws");
    if (link)
        click(link);
    else
        form->close();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QFile own(QStringLiteral(":/consumer/greeting.txt"));
    check(own.open(QIODevice::ReadOnly) && own.readAll().startsWith("Hello"), "the program's own resource");
    check(!Qor::LoadBitmapResource(QStringLiteral("TD_SHIELD")).image().isNull(), "the component's shield bitmap");

    TQorInputTaskDialog dialog;
    dialog.SetTitle(QStringLiteral("Consumer"));
    dialog.SetInstruction(QStringLiteral("Which colour?"));
    dialog.SetContent(QStringLiteral("Pick one of the two.\\nThe second line."));
    dialog.SetExpandedText(QStringLiteral("Both are fine."));
    dialog.SetCustomButtons({QStringLiteral("Red\\nA warm colour"), QStringLiteral("Blue")});
    dialog.SetDialogFlags({Qor::dfCommandLinks});
    dialog.SetCommonButtons({Qor::cbCancel});
    dialog.SetInputType(Qor::itNone);

    QTimer::singleShot(0, &app, [&dialog] { inspectShownDialog(dialog); });
    // Should the dialog not close, the program ends failing instead of waiting.
    QTimer::singleShot(30000, &app, [] {
        check(false, "the dialog closed in time");
        std::fflush(stdout);
        std::_Exit(1);
    });
    const int result = dialog.Execute();
    check(result == Qor::CustomButtonIdBase, "the click on the first command link closed the dialog");
    return failed ? 1 : 0;
}
