// Handlers of the form's own controls: custom buttons and command links, radio buttons, the
// verification box, the expand button and the timer. Each raises the component's event.

#include "QorMessageForm.h"

#include "QorTaskDialog.h"

#include <QCheckBox>
#include <QProgressBar>

// Radio and check box clicks first store the new state in the dialog component and then raise the
// event, so a handler that reads the component finds the current choice; buttons are identified by
// their position in the form's lists.
void TQorMessageForm::CustomButtonClick(QObject *Sender)
{
    TCustomQorTaskDialog *d = DialogComponent;
    if (!d || !d->OnDialogButtonClick)
        return;
    const qsizetype index = CustomButtonList.indexOf(qobject_cast<QWidget *>(Sender));
    if (index < 0)
        return;
    // Ids follow list order: the third button, at index 2, reports CustomButtonIdBase + 2.
    CallEvent(d->OnDialogButtonClick, d, CustomButtonIdBase + int(index));
}

void TQorMessageForm::RadioButtonClick(QObject *Sender)
{
    TCustomQorTaskDialog *d = DialogComponent;
    if (!d)
        return;
    const qsizetype index = RadioButtonList.indexOf(qobject_cast<QWidget *>(Sender));
    // A sender outside the list gives -1, which would otherwise store RadioButtonIdBase - 1 as the
    // choice.
    if (index < 0)
        return;
    d->SetChosenRadioId(RadioButtonIdBase + int(index));
    CallEvent(d->OnDialogRadioSelect, d, d->ChosenRadioId());
}

void TQorMessageForm::VerificationClick(QObject *)
{
    TCustomQorTaskDialog *d = DialogComponent;
    if (!d || !VerificationCheckBox)
        return;
    d->SetVerificationState(VerificationCheckBox->isChecked());
    CallEvent(d->OnDialogVerifyClick, d, d->VerificationState());
}

void TQorMessageForm::ToggleExpanded()
{
    if (ExpandButton)
        SetExpanded(!Expanded);
}

void TQorMessageForm::TimerTick(QObject *)
{
    TCustomQorTaskDialog *d = DialogComponent;
    if (!d)
        return;
    CallEvent(d->OnDialogTick, d);
    if (d->OnDialogProgressQuery && ProgressBar) {
        // The query starts from the bar's present value, so a handler that leaves the position
        // alone does not move the bar.
        int position = ProgressBar->value();
        TTaskProgressState state = tpsNormal;
        if (CallEvent(d->OnDialogProgressQuery, d, position, state))
            ProgressBar->setValue(position);
    }
}
