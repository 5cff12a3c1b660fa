#pragma once

// One run of a component: marks it running for the run's length and refuses a second run
// started from one of its handlers, as QDialog::exec does. A handler may free the component:
// the mark is cleared only while it lives.

#include <QObject>
#include <QPointer>
#include <QtGlobal>

namespace Qor {

class TRunScope {
public:
    // Shown: a dialog of the component is on screen already (an Open run, say).
    TRunScope(QObject *Component, bool &Running, bool Shown) : FComponent(Component), FRunning(Running)
    {
        if (Running || Shown) {
            qWarning("TCustomQorTaskDialog::Execute: Recursive call detected");
            FRefused = true;
            return;
        }
        Running = true;
    }
    ~TRunScope()
    {
        if (!FRefused && FComponent)
            FRunning = false;
    }
    TRunScope(const TRunScope &) = delete;
    TRunScope &operator=(const TRunScope &) = delete;

    // The component runs already: the caller returns -1 at once.
    bool Refused() const { return FRefused; }

private:
    QPointer<QObject> FComponent;
    bool &FRunning;
    bool FRefused = false;
};

} // namespace Qor
