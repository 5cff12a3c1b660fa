// confirm-delete [<file>...]: asks whether to delete the files (three sample names without
// arguments) and exits with 0 when the user chose "Delete", 1 otherwise. Deletes nothing.
#include "programs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList files = QApplication::arguments().mid(1);
    if (files.isEmpty())
        files = {QStringLiteral("notes.txt"), QStringLiteral("budget.ods"), QStringLiteral("photo.jpg")};
    return confirmDelete(nullptr, files) ? 0 : 1;
}
