/*
 * Prompts for a file's new name in a task dialog and returns it trimmed, or nothing if there is
 * nothing to rename.
 */
#include "programs.h"

#include <QorInputTaskDialog/TaskDialog.h>

std::optional<QString> askForNewName(QWidget *Window, const QString &OldName)
{
    TQorInputTaskDialog dialog(Window);
    dialog.SetTitle(QStringLiteral("Rename"));
    dialog.SetInstruction(QStringLiteral("Rename \"%1\"").arg(OldName));
    dialog.SetContent(QStringLiteral("Enter the new name of the file."));
    dialog.SetIcon(Qor::tiQuestion);
    dialog.SetCommonButtons({Qor::cbOK, Qor::cbCancel});
    dialog.SetDialogFlags({Qor::dfAllowCancel}); // Escape and the close button cancel
    dialog.SetInputType(Qor::itEdit);
    dialog.SetInputText(OldName);
    if (dialog.Execute() != Qor::idOK)
        return std::nullopt;
    const QString name = dialog.InputText().trimmed();
    // Blank or unchanged input gives the same nullopt as cancelling: for "a.txt", typing "a.txt "
    // trims back to the old name.
    if (name.isEmpty() || name == OldName)
        return std::nullopt;
    return name;
}
