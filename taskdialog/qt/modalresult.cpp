#include "taskdialog/qt/modalresult.h"

#include <QDialog>
#include <QWidget>

namespace Qor {

QDialog *ModalResultForm(QWidget *control) { return control ? qobject_cast<QDialog *>(control->window()) : nullptr; }

bool SetFormModalResult(QWidget *control, int result)
{
    QDialog *dialog = ModalResultForm(control);
    if (!dialog)
        return false;
    dialog->setResult(result);
    EndFormWithModalResult(dialog);
    return true;
}

void EndFormWithModalResult(QDialog *form)
{
    // A modal result ends only a modal run; a form shown without one keeps it as a value.
    if (form && form->isVisible() && form->isModal() && form->result() != 0)
        form->done(form->result());
}

} // namespace Qor
