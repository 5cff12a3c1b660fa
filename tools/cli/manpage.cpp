// Writes the manual page qor-taskdialog.1, made from the option table, to the file named by the
// only argument (run by the build); with --schema first, the JSON schema of --json's files.

#include "tools/cli/optiontable.h"

#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    const bool schema = argc == 3 && QByteArray(argv[1]) == "--schema";
    if (argc != 2 && !schema) {
        std::fprintf(stderr, "usage: %s [--schema] <output file>\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[argc - 1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: %s\n", argv[argc - 1], qUtf8Printable(file.errorString()));
        return 1;
    }
    const QorCli::TOptionTable &table = QorCli::TOptionTable::instance();
    file.write((schema ? table.jsonSchema() : table.manPage()).toUtf8());
    return 0;
}
