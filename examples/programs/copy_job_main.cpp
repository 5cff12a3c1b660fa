// copy-job [<steps>]: a job of that many steps (20 without an argument) on a worker thread, its
// progress in a dialog over the program's window; exits with 0 when it completed, 1 when the
// user cancelled it.
#include "copyjob.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const int steps = arguments.size() > 1 ? arguments.at(1).toInt() : 20;

    QLabel window(QStringLiteral("The program's window stays usable while the job runs."));
    window.resize(480, 320);
    window.show();

    CopyJob job(qMax(steps, 1), 150);
    int status = 1;
    QObject::connect(&job, &CopyJob::Done, &app, [&status](bool Completed) {
        status = Completed ? 0 : 1;
        QApplication::quit();
    });
    job.Start(&window);
    app.exec();
    return status;
}
