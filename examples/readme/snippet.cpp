#include <QorInputTaskDialog/TaskDialog.h>

// Asks for a new name, with the old one preset; false when the user cancels.
bool askNewName(QWidget *window, QString &name)
{
    TQorInputTaskDialog dialog(window);
    dialog.SetTitle("Rename");
    dialog.SetInstruction("Enter the new name");
    dialog.SetContent("Names must be unique.\\nSpaces are allowed.");  // "\\n": a line break
    dialog.SetCommonButtons({Qor::cbOK, Qor::cbCancel});
    dialog.SetDialogFlags({Qor::dfAllowCancel});  // Escape and the close button cancel
    dialog.SetInputType(Qor::itEdit);
    dialog.SetInputText(name);
    if (dialog.Execute() != Qor::idOK)  // idOK, idCancel, or CustomButtonIdBase + n for custom button n
        return false;
    name = dialog.InputText();
    return true;
}
