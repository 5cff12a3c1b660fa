// rename-prompt [<file name>]: asks for the file's new name and prints it; exits with 1 when the
// user cancels.
#include "programs.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString oldName = arguments.size() > 1 ? arguments.at(1) : QStringLiteral("report.txt");
    const std::optional<QString> newName = askForNewName(nullptr, oldName);
    if (!newName)
        return 1;
    std::printf("%s\n", qPrintable(*newName));
    return 0;
}
