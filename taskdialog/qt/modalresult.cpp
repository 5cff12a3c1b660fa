#include "modalresult.h"

#include <QDialog>
#include <QWidget>

QDialog *ModalResultForm(QWidget *control)
{
    return control ? qobject_cast<QDialog *>(control->window()) : nullptr;
}

bool SetFormModalResult(QWidget *control, int result)
{
    QDialog *dialog = ModalResultForm(control);
    if (!dialog)
        return false;
    dialog->setResult(result);
    if (result != 0)
        dialog->done(result);
    return true;
}

void EndFormWithModalResult(QDialog *form)
{
    if (form && form->isVisible() && form->result() != 0)
        form->done(form->result());
}
