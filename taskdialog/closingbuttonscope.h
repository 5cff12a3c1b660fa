#pragma once

// The id a closing dialog closes with, told to its component for the length of OnDialogClose
// (TCustomQorTaskDialog::ClosingButtonId). The handler may free the component: the old id is
// put back only while it lives.

#include "taskdialog/qortaskdialog.h"

#include <QPointer>

namespace Qor {

class TClosingButtonScope {
public:
    TClosingButtonScope(TCustomQorTaskDialog *Component, int ButtonId)
        : FComponent(Component), FSaved(Component ? Component->FClosingButtonId : 0)
    {
        if (Component)
            Component->FClosingButtonId = ButtonId;
    }
    ~TClosingButtonScope()
    {
        if (FComponent)
            FComponent->FClosingButtonId = FSaved;
    }
    TClosingButtonScope(const TClosingButtonScope &) = delete;
    TClosingButtonScope &operator=(const TClosingButtonScope &) = delete;

private:
    QPointer<TCustomQorTaskDialog> FComponent;
    int FSaved;
};

} // namespace Qor
