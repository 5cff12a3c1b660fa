/*
 * Matches a character against the accelerators marked in the form's captions and triggers the
 * control it belongs to; it also builds the form's text for copying and puts text on the
 * clipboard. DialogChar tries the command links first, then the expand caption, then the form's
 * other buttons, and Escape last. The text functions only read the form, and CopyToClipboard takes
 * whatever text it is given.
 */
#include "taskdialog/form/formkeys.h"

#include "taskdialog/form/captionbound.h"

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/taskdialogbutton.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>

namespace Qor {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A null character matches nothing, so a caption without an accelerator is never hit; case is
// ignored.
bool SameAccelerator(QChar A, QChar B) { return !A.isNull() && !B.isNull() && A.toUpper() == B.toUpper(); }

} // namespace

QChar TFormKeys::AcceleratorChar(const QString &Caption)
{
    QChar result;
    for (qsizetype i = 0; i < Caption.size(); ++i) {
        if (Caption.at(i) != QLatin1Char('&'))
            continue;
        // A lone "&" at the very end marks nothing; an accelerator found earlier stands.
        if (i + 1 >= Caption.size())
            break;
        if (Caption.at(i + 1) == QLatin1Char('&')) {
            ++i; // "&&" is a literal ampersand
            continue;
        }
        // The scan goes on, so a later mark replaces an earlier one: "&Save && E&xit" gives S
        // first, skips the pair and ends with x.
        result = Caption.at(i + 1);
    }
    return result;
}

TTaskDialogButton *TFormKeys::CommandLinkFor(QChar Ch) const
{
    const TCustomQorTaskDialog *d = FForm.DialogComponent;
    if (!d || !d->DialogFlags().contains(dfCommandLinks))
        return nullptr;
    for (QWidget *control : FForm.CustomButtonList) {
        auto *link = qobject_cast<TTaskDialogButton *>(control);
        if (link && SameAccelerator(AcceleratorChar(link->Caption()), Ch))
            return link;
    }
    return nullptr;
}

bool TFormKeys::IsExpandAccelerator(QChar Ch) const
{
    const TCustomQorTaskDialog *d = FForm.DialogComponent;
    if (!d)
        return false;
    const QString &shown = FForm.Expanded ? d->ExpandControlText() : d->CollapsControlText();
    return !shown.isEmpty() && SameAccelerator(AcceleratorChar(shown), Ch);
}

bool TFormKeys::DialogChar(QChar Ch)
{
    if (TTaskDialogButton *link = CommandLinkFor(Ch)) {
        link->Click();
        return true;
    }
    if (IsExpandAccelerator(Ch))
        FForm.ToggleExpanded();
    // The other controls' own accelerators: push buttons, radio buttons and the check box.
    for (QAbstractButton *button : FForm.findChildren<QAbstractButton *>()) {
        // The search is recursive and also finds buttons in separate windows owned by the form;
        // the window test leaves those out. Of several buttons with the same accelerator, the
        // first one found is clicked.
        if (button->window() == &FForm && button->isVisible() && button->isEnabled()
            && SameAccelerator(AcceleratorChar(button->text()), Ch)) {
            button->click();
            return true;
        }
    }
    if (Ch == QChar(27) && FForm.DialogComponent && FForm.DialogComponent->DialogFlags().contains(dfAllowCancel)) {
        FForm.done(idCancel);
        return true;
    }
    return false;
}

QString TFormKeys::CopyText(const TQorMessageForm &Form)
{
    const QString divider = QString(27, QLatin1Char('-')) + CRLF;
    QWidget *borrowed = Form.BorrowedInputControl();
    QString captions;
    // The form's own push buttons in creation order: common buttons, then custom push buttons.
    for (QPushButton *button : Form.findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
        if (button == borrowed)
            continue;
        // The shown caption may be shortened, so the whole text is asked for.
        captions += TCaptionBound::WholeText(button, button->text()) + QStringLiteral("   ");
    }
    // Done before the instruction is added, whose "&" is shown as itself and stays in the copy.
    captions.remove(QLatin1Char('&'));
    const QString instruction = Form.InstructionLabel
                                    ? TCaptionBound::WholeText(Form.InstructionLabel, Form.InstructionLabel->text())
                                    : QString();
    return divider + Form.windowTitle() + CRLF + divider + instruction + CRLF + divider + captions + CRLF + divider;
}

QString TFormKeys::ShortCopyText(const TQorMessageForm &Form)
{
    const TCustomQorTaskDialog *d = Form.DialogComponent;
    return d->Title() + CRLF + d->Instruction() + CRLF + d->Content();
}

void TFormKeys::CopyToClipboard(const QString &Text)
{
    // QGuiApplication::clipboard needs a GUI application; with a plain QCoreApplication, or none,
    // the pointer stays null and the call throws.
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    QClipboard *clipboard = gui ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        throw std::runtime_error("Cannot open clipboard");
    clipboard->setText(Text, QClipboard::Clipboard);
}

} // namespace Qor
