#pragma once

// What both case programs of the handler matrix share: reading the case from the command line,
// reporting a failure, the dialog they run, and the hostile actions that do not depend on the run.

#include "taskdialog/qortaskdialog.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace matrix {

inline int fail(const char *What)
{
    std::fprintf(stderr, "case failed: %s\n", What);
    return 1;
}

inline int indexOf(const char *Name, const char *const *Names, int Count)
{
    for (int i = 0; i < Count; ++i)
        if (std::strcmp(Name, Names[i]) == 0)
            return i;
    return -1;
}

// The dialog every case runs: each event can happen in it (a link, a tick, radio buttons, the
// verification box, a custom button), and its input is the caller's own control.
inline void setUpMatrixDialog(TCustomQorTaskDialog &Dialog, QLineEdit *Control)
{
    using namespace Qor;
    Dialog.SetApplicationIsParent(false);
    Dialog.SetTitle("Matrix");
    Dialog.SetInstruction("Instruction");
    Dialog.SetContent("Content with <a href=\"app:x\">a link</a> in it");
    Dialog.SetCommonButtons(TCommonButtons{cbOK, cbCancel});
    Dialog.SetCustomButtons(QStringList{"Go"});
    Dialog.SetRadioCaptions(QStringList{"One", "Two"});
    Dialog.SetVerificationText("Do not ask again");
    Dialog.SetDialogFlags(TDialogFlags{dfHyperlinks, dfCallbackTimer, dfProgressBar, dfAllowCancel});
    Dialog.SetInputType(itCustom);
    Dialog.SetInputControl(Control);
    Dialog.SetInputText("preset");
}

// A modal dialog of the application's own over the running one, closed after a moment.
inline void openNestedModalDialog()
{
    QMessageBox box(QMessageBox::Information, "Nested", "A modal dialog", QMessageBox::Ok);
    QTimer::singleShot(50, &box, [&box] { box.accept(); });
    box.exec();
}

// An event loop of the handler's own, left after a moment.
inline void spinNestedEventLoop()
{
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace matrix
