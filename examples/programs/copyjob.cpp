#include "copyjob.h"

#include <QorInputTaskDialog/TaskDialog.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

// Reports each step through a signal, which reaches the dialog on its own thread.
class CopyWorker : public QObject {
    Q_OBJECT

public:
    CopyWorker(int Steps, int StepMs) : FSteps(Steps), FStepMs(StepMs) {}

    void Run()
    {
        int step = 0;
        while (step < FSteps && !QThread::currentThread()->isInterruptionRequested()) {
            QThread::msleep(FStepMs); // one step of the job
            ++step;
            Q_EMIT Progressed(step);
        }
        Q_EMIT Stopped(step);
    }

Q_SIGNALS:
    void Progressed(int Step);
    void Stopped(int StepsDone);

private:
    int FSteps;
    int FStepMs;
};

} // namespace

CopyJob::CopyJob(int Steps, int StepMs, QObject *Parent) : QObject(Parent), FSteps(Steps), FStepMs(StepMs) {}

CopyJob::~CopyJob()
{
    if (FWorker) {
        FWorker->requestInterruption();
        FWorker->wait();
    }
}

void CopyJob::Start(QWidget *Window)
{
    FDialog = std::make_unique<TCustomQorTaskDialog>(Window);
    FDialog->SetTitle(QStringLiteral("Copying"));
    FDialog->SetInstruction(QStringLiteral("Copying %1 files").arg(FSteps));
    FDialog->SetContent(QStringLiteral("You can go on working in the other windows."));
    FDialog->SetCommonButtons({Qor::cbCancel});
    FDialog->SetDialogFlags({Qor::dfProgressBar, Qor::dfAllowCancel});
    FDialog->SetProgressRangeMin(0);
    FDialog->SetProgressRangeMax(FSteps);

    auto *worker = new CopyWorker(FSteps, FStepMs);
    FWorker.reset(QThread::create([worker] { worker->Run(); }));
    worker->moveToThread(FWorker.get());
    // The worker's signals are queued to the dialog's thread.
    connect(worker, &CopyWorker::Progressed, FDialog.get(), &TCustomQorTaskDialog::SetProgressPosition);
    connect(worker, &CopyWorker::Stopped, this, [this](int StepsDone) {
        FStepsDone = StepsDone;
        FDialog->CloseDialog(Qor::idOK); // nothing when the user closed it already
    });
    connect(FWorker.get(), &QThread::finished, worker, &QObject::deleteLater);
    connect(FDialog.get(), &TCustomQorTaskDialog::Finished, this, [this](int Result) {
        // Cancel (or Escape) stops the worker after its current step.
        FWorker->requestInterruption();
        FWorker->wait();
        QCoreApplication::sendPostedEvents(this); // the last Stopped, queued before the worker ended
        Q_EMIT Done(Result == Qor::idOK && FStepsDone == FSteps);
    });

    FDialog->Open();
    FWorker->start();
}

#include "copyjob.moc"
