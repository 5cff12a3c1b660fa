// The smallest Qt program that shows an input dialog: the start-up peer of qor-taskdialog --entry.
// qinputdialogstart TITLE

#include <QApplication>
#include <QInputDialog>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QInputDialog dialog;
    dialog.setWindowTitle(QString::fromLocal8Bit(argc > 1 ? argv[1] : "QInputDialog"));
    dialog.setLabelText(QStringLiteral("Your name?"));
    dialog.show();
    return app.exec();
}
