#include "QorTaskDialog.h"

// The system's own task dialog. Until the native configuration record and call exist, the run
// answers like a system whose library cannot be loaded: -1, no event, no result changed.
int TCustomQorTaskDialog::ExecuteNative()
{
    return -1;
}

void TCustomQorTaskDialog::SendElementText(TTaskDialogElement, const QString &)
{
    // No native dialog window exists to receive the text.
}
