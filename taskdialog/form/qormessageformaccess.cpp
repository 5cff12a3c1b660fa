// Keyboard and screen-reader access to what the form paints itself: the content, the expanded
// text and the footer as static texts with their links; names for the expand button and the input
// control.

#include "taskdialog/form/qormessageform.h"

#include "taskdialog/form/facetextarea.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/taskdialogbutton.h"

#include <QCoreApplication>
#include <QLabel>

using namespace Qor;

namespace {

// The expand button's screen-reader name: its caption, or what it does when it has none.
QString ExpandButtonName(bool IsExpanded, const QString &Caption)
{
    if (!Caption.isEmpty())
        return WithoutAccelerator(Caption);
    return IsExpanded ? QCoreApplication::translate("TQorMessageForm", "Hide details")
                      : QCoreApplication::translate("TQorMessageForm", "Show details");
}

// The stand-in of Text on Form, named Name: it follows its links through the form.
TFaceTextArea *NewFaceTextArea(TQorMessageForm &Form, const QString &Name, TFormText &Text)
{
    auto *area = new TFaceTextArea(&Form);
    area->setObjectName(Name);
    area->hide();
    area->OnFollowLink = [&Form](const QString &Href) { Form.FollowLink(Href); };
    area->OnFocusChanged = [&Form] { Form.update(); };
    Text.SetFaceArea(area);
    return area;
}

} // namespace

void TQorMessageForm::CreateContentArea(BuildState &)
{
    ContentArea = NewFaceTextArea(*this, QStringLiteral("ContentText"), FTexts[taContent]);
}

void TQorMessageForm::CreateExpandedArea(BuildState &)
{
    ExpandedArea = NewFaceTextArea(*this, QStringLiteral("ExpandedText"), FTexts[taExpanded]);
}

void TQorMessageForm::CreateFooterArea(BuildState &)
{
    FooterArea = NewFaceTextArea(*this, QStringLiteral("FooterText"), FTexts[taFooter]);
}

void TQorMessageForm::SyncAccessibleTexts()
{
    TCustomQorTaskDialog *d = DialogComponent;
    if (!d)
        return;
    PlaceTexts();
    const TFormTextStyle style = TextStyle();
    for (TFormText &text : FTexts)
        text.SyncFaceArea(style);

    if (ExpandButton)
        ExpandButton->setAccessibleName(
            ExpandButtonName(Expanded, Expanded ? d->ExpandControlText() : d->CollapsControlText()));
    // The form's own input control answers the instruction, or the content when there is none.
    // A caller's control (itCustom) keeps the name its owner gave it.
    QWidget *input = InputControlWidget();
    if (input && input != BorrowedInputControl()) {
        const QString answered =
            !d->Instruction().isEmpty() ? d->Instruction() : (ContentArea ? ContentArea->PlainText() : QString());
        input->setAccessibleName(answered);
    }
}
