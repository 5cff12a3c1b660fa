#pragma once

// A long job on a worker thread whose progress a task dialog shows, with a Cancel button.
#include <QObject>

#include <memory>

class QThread;
class QWidget;
class TCustomQorTaskDialog;

class CopyJob : public QObject {
    Q_OBJECT

public:
    // A job of Steps steps of StepMs milliseconds each.
    CopyJob(int Steps, int StepMs, QObject *Parent = nullptr);
    ~CopyJob() override;

    // Opens the progress dialog over Window and starts the worker; returns at once. Done is
    // emitted once the dialog has closed and the worker has stopped.
    void Start(QWidget *Window);
    // The steps the worker finished.
    int StepsDone() const { return FStepsDone; }

Q_SIGNALS:
    // Completed: the worker did every step; false when the user cancelled.
    void Done(bool Completed);

private:
    int FSteps;
    int FStepsDone = 0;
    int FStepMs;
    std::unique_ptr<TCustomQorTaskDialog> FDialog;
    std::unique_ptr<QThread> FWorker;
};
