// Writes the manual page qor-taskdialog.1, made from the option table, to the file named by the
// only argument (run by the build).

#include "tools/cli/optiontable.h"

#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qUtf8Printable(file.errorString()));
        return 1;
    }
    file.write(QorCli::TOptionTable::instance().manPage().toUtf8());
    return 0;
}
