#pragma once

class QWidget;

// Hands a modal result to the form that contains control, however deep: control->window(), when
// that is a QDialog other than the control itself. The dialog's result becomes result; a result other
// than 0 also ends the dialog with it (QDialog::done, which ends exec()). Returns whether there was
// such a form.
bool SetFormModalResult(QWidget *control, int result);
