#pragma once

class QDialog;
class QWidget;

namespace Qor {

// The form that contains control, however deep: control->window() when that is a QDialog, else null.
QDialog *ModalResultForm(QWidget *control);

// Hands a modal result to the form of control (see ModalResultForm): the dialog's result becomes
// result, and a result other than 0 also ends the dialog with it when the dialog is shown modally
// (QDialog::done, which ends exec()).
// Returns whether there was such a form.
bool SetFormModalResult(QWidget *control, int result);

// Ends form with its modal result when that is not 0 and the form is still shown modally. Controls that
// hand the form a result on click call this after their click handlers have run, so a handler
// still sees the open form and may keep it open by resetting the result to 0.
void EndFormWithModalResult(QDialog *form);

} // namespace Qor
