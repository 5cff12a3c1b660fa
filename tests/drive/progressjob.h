#pragma once

// A job that reports from a worker thread through signals, as a program's long task does.

#include "taskdialog/qortaskdialog.h"

#include <QObject>

class ProgressJob : public QObject {
    Q_OBJECT

public:
    // Emits the steps of a job that fails half-way, then is done.
    void Run()
    {
        for (int p : {10, 30, 50})
            Q_EMIT Progress(p);
        Q_EMIT State(Qor::tpsError);
        Q_EMIT Done(Qor::idCancel);
    }

Q_SIGNALS:
    void Progress(int Position);
    void State(Qor::TTaskProgressState State);
    void Done(int Result);
};
