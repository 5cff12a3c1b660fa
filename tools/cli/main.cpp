// qor-taskdialog: task dialogs for shell scripts. Reads the options, shows the dialog, prints its
// results and exits with the status of the button that closed it (see cliresult.h).

#include "tools/cli/clidialog.h"
#include "tools/cli/cliresult.h"
#include "tools/cli/optiontable.h"
#include "tools/cli/sidetask.h"
#include "tools/cli/startuptasks.h"

#include <QApplication>

#include <cstdio>

using namespace QorCli;

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // Every mistake is found before a window (or a display connection) exists.
    TCliSettings settings;
    if (const std::optional<TCliError> error = TOptionTable::instance().parse(arguments, settings)) {
        std::fprintf(stderr, "qor-taskdialog: %s\n", qUtf8Printable(error->message()));
        return esUsage;
    }
    if (settings.help) {
        std::fputs(qUtf8Printable(TOptionTable::instance().helpText()), stdout);
        return esOk;
    }
    if (settings.version) {
        std::printf("qor-taskdialog %s\n", QOR_TASKDIALOG_VERSION);
        return esOk;
    }

    // The fonts' configuration loads while the application connects to the display.
    TSideTask fontConfiguration(FontConfigurationTask());
    QApplication app(argc, argv);
    fontConfiguration.wait(); // before a font is measured, so that it is never loaded twice
    QApplication::setApplicationName(QStringLiteral("qor-taskdialog"));
    TCliDialog dialog(settings);
    const TCliResult result = dialog.run();
    const TResultWriter writer(settings);
    std::fputs(qUtf8Printable(writer.output(result)), stdout);
    return writer.exitStatus(result);
}
