// A program built with nothing but the compiler and pkg-config's flags: shows a task dialog with
// an input control, clicks OK once it is shown and expects the preset text back. Exits with 0
// when all is well.
#include <QorInputTaskDialog/TaskDialog.h>

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TQorInputTaskDialog dialog;
    dialog.SetInstruction(QStringLiteral("Built with pkg-config"));
    dialog.SetInputText(QStringLiteral("preset"));
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.ClickButton(Qor::idOK); });
    const int result = dialog.Execute();
    if (result != Qor::idOK || dialog.InputText() != QStringLiteral("preset")) {
        std::printf("FAILED: the dialog answered %d with \"%s\"\n", result, qPrintable(dialog.InputText()));
        return 1;
    }
    return 0;
}
