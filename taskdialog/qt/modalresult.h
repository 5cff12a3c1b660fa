#pragma once

class QDialog;
class QWidget;

// The form that contains control, however deep: control->window() when that is a QDialog, else null.
QDialog *ModalResultForm(QWidget *control);

// Hands a modal result to the form of control (see ModalResultForm): the dialog's result becomes
// result, and a result other than 0 also ends the dialog with it (QDialog::done, which ends exec()).
// Returns whether there was such a form.
bool SetFormModalResult(QWidget *control, int result);
