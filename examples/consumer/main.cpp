// Shows an input task dialog with an expand button, and checks that the component's bitmaps were
// there to draw it although the program has a resource file of its own. Types a text and clicks OK.
// Exits with 0 when all is well, 1 otherwise.
#include <QorInputTaskDialog/TaskDialog.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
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

// Runs while the dialog is shown: the expand button draws its round glyph (a bitmap of the
// component's resources); the text typed into the input control comes back once OK is clicked.
void useShownDialog(TQorInputTaskDialog &dialog)
{
    QDialog *form = dialog.DialogWidget();
    check(form && form->isVisible(), "the dialog is shown");
    if (!form)
        return;
    auto *expand = form->findChild<QWidget *>(QStringLiteral("ExpandButton"));
    check(expand != nullptr, "the dialog has its expand button");
    if (expand) {
        // The glyph is drawn in colours of its own; without the bitmap the button is the face alone.
        const QImage picture = expand->grab().toImage();
        const QRgb face = picture.pixel(0, 0);
        int glyphPixels = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                glyphPixels += picture.pixel(x, y) != face;
        check(glyphPixels > 20, "the expand button draws its bitmap");
    }
    if (auto *edit = form->findChild<QLineEdit *>()) {
        edit->selectAll();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("typed"));
        QApplication::sendEvent(edit, &key);
    }
    if (auto *ok = form->findChild<QPushButton *>(QStringLiteral("OK")))
        click(ok);
    else
        form->close();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QFile own(QStringLiteral(":/consumer/greeting.txt"));
    check(own.open(QIODevice::ReadOnly) && own.readAll().startsWith("Hello"), "the program's own resource");

    TQorInputTaskDialog dialog;
    dialog.SetTitle(QStringLiteral("Consumer"));
    dialog.SetInstruction(QStringLiteral("Your name?"));
    dialog.SetContent(QStringLiteral("Type it below.\\nThe second line."));
    dialog.SetExpandedText(QStringLiteral("Any name will do."));
    dialog.SetInputText(QStringLiteral("preset"));

    QTimer::singleShot(0, &app, [&dialog] { useShownDialog(dialog); });
    // Should the dialog not close, the program ends failing instead of waiting.
    QTimer::singleShot(30000, &app, [] {
        check(false, "the dialog closed in time");
        std::fflush(stdout);
        std::_Exit(1);
    });
    check(dialog.Execute() == 1, "the click on OK closed the dialog");
    check(dialog.InputText() == QStringLiteral("typed"), "the typed text came back");
    return failed ? 1 : 0;
}
