// export-choice: asks for an export format in a right-to-left program whose texts are German;
// prints the chosen format, exits with 1 when the user cancels.
#include "programs.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useGermanRightToLeft();
    const std::optional<ExportFormat> format = askExportFormat(nullptr);
    if (!format)
        return 1;
    const char *names[] = {"pdf", "odt", "txt"};
    std::printf("%s\n", names[int(*format)]);
    return 0;
}
