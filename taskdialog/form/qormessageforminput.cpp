// Keyboard, mouse, click handlers, timer, focus on show and closing of the dialog form.

#include "taskdialog/form/qormessageform.h"

#include "taskdialog/closingbuttonscope.h"
#include "taskdialog/form/commonbuttonroles.h"
#include "taskdialog/form/formdriver.h"
#include "taskdialog/form/formkeys.h"
#include "taskdialog/form/frameplacement.h"
#include "taskdialog/form/inputcontrol.h"
#include "taskdialog/form/keypreview.h"

#include "taskdialog/form/controltext.h"
#include "taskdialog/form/inputtext.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/pushbuttonroles.h"
#include "taskdialog/qt/systemservices.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QWheelEvent>

#include <optional>

using namespace Qor;

namespace {

bool IsExactlyCtrl(Qt::KeyboardModifiers Shift)
{
    return (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
           == Qt::ControlModifier;
}

// Alt held without Ctrl or Meta: a character typed this way is offered for accelerator matching.
bool IsAltChar(Qt::KeyboardModifiers Shift)
{
    return (Shift & Qt::AltModifier) && !(Shift & (Qt::ControlModifier | Qt::MetaModifier));
}

// The character a key press types, or a null character for keys that type none.
QChar KeyChar(const QKeyEvent *Event)
{
    const QString text = Event->text();
    if (!text.isEmpty() && text.at(0).isPrint())
        return text.at(0);
    const int key = Event->key();
    if (key == Qt::Key_Escape)
        return QChar(27);
    if (key > 0x20 && key < 0x7F)
        return QChar(key);
    return QChar();
}

constexpr int MaxWindowText = 255;

// The shown, enabled button of Form that Escape clicks: of those marked for Escape, the best by
// TCommonButtonRoles::EscapeRank, the first made among equals.
QPushButton *EscapeButton(QWidget *Form)
{
    QPushButton *chosen = nullptr;
    int chosenRank = 0;
    for (QPushButton *button : Form->findChildren<QPushButton *>()) {
        if (!IsPushButtonCancel(button) || button->window() != Form || !button->isVisible() || !button->isEnabled())
            continue;
        const int rank = TCommonButtonRoles::EscapeRank(PushButtonModalResult(button));
        if (!chosen || rank < chosenRank) {
            chosen = button;
            chosenRank = rank;
        }
    }
    return chosen;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Keys

bool TQorMessageForm::KeyPreview() const { return FKeyPreview->IsOn(); }

void TQorMessageForm::SetKeyPreview(bool Value) { FKeyPreview->SetOn(Value); }

void TQorMessageForm::PreviewKeyDown(QObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    // The dialog never closes by Alt+F4.
    if ((Shift & Qt::AltModifier) && Key == Qt::Key_F4)
        Key = 0;
    if (IsExactlyCtrl(Shift) && Key == Qt::Key_C) {
        if (Beep)
            Beep();
        CopyTextToClipboard(BuildCopyText());
    }
}

void TQorMessageForm::KeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    // Whatever the key-down handler copied, Ctrl+C leaves the dialog's short text on the clipboard.
    if (Key == Qt::Key_C && (Shift & Qt::ControlModifier) && DialogComponent)
        TFormKeys::CopyToClipboard(TFormKeys::ShortCopyText(*this));
    // Alt+character accelerators of the command links and the expand caption are taken here,
    // before the focused control could type the character.
    if (IsAltChar(Shift) && Key > 0x20 && Key <= 0xFFFF) {
        const QChar ch = QChar(char32_t(Key));
        if (TFormKeys keys(*this); keys.TakesFirst(ch)) {
            keys.DialogChar(ch);
            Key = 0;
        }
    }
}

void TQorMessageForm::CopyTextToClipboard(const QString &Text) { TFormKeys::CopyToClipboard(Text); }

QString TQorMessageForm::BuildCopyText() const { return TFormKeys::CopyText(*this); }

QChar TQorMessageForm::AcceleratorChar(const QString &Caption) { return TFormKeys::AcceleratorChar(Caption); }

bool TQorMessageForm::event(QEvent *Event)
{
    // Alt+character: the command links' and the expand caption's accelerators come before the
    // mnemonics of the other controls. Accepting the override keeps Qt's shortcuts out of it and
    // brings the key press to keyPressEvent (the focused control does not take Alt+characters).
    if (Event->type() == QEvent::ShortcutOverride) {
        auto *keyEvent = static_cast<QKeyEvent *>(Event);
        const QChar ch = KeyChar(keyEvent);
        if (IsAltChar(keyEvent->modifiers()) && TFormKeys(*this).TakesFirst(ch)) {
            keyEvent->accept();
            return true;
        }
    }
    const bool handled = QDialog::event(Event);
    // The window manager frames the window after it is shown: its frame is centred then.
    if (Event->type() == QEvent::Move || Event->type() == QEvent::Resize)
        FPlacement->CentreWhenFramed();
    return handled;
}

void TQorMessageForm::keyPressEvent(QKeyEvent *Event)
{
    const int key = Event->key();
    const Qt::KeyboardModifiers mods = Event->modifiers();

    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(mods & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        // Enter clicks the focused push button, else the push button marked as default.
        QPushButton *target = qobject_cast<QPushButton *>(focusWidget());
        if (!target || !target->isVisible()) {
            target = nullptr;
            for (QPushButton *button : findChildren<QPushButton *>())
                if (IsPushButtonDefault(button) && button->isVisible()) {
                    target = button;
                    break;
                }
        }
        if (target && target->isEnabled())
            target->click();
        Event->accept();
        return;
    }

    if (key == Qt::Key_Escape && !(mods & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        // The button marked for Escape takes it first; otherwise Escape closes only under dfAllowCancel.
        if (QPushButton *cancel = EscapeButton(this))
            cancel->click();
        else
            TFormKeys(*this).DialogChar(QChar(27));
        Event->accept();
        return;
    }

    const QChar ch = KeyChar(Event);
    if (!ch.isNull() && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) && TFormKeys(*this).DialogChar(ch)) {
        Event->accept();
        return;
    }
    // Not QDialog's handling: that would turn Escape into reject() and Enter into auto-default clicks.
    QWidget::keyPressEvent(Event);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void TQorMessageForm::mousePressEvent(QMouseEvent *Event)
{
    QDialog::mousePressEvent(Event);
    const QPoint p = Event->position().toPoint();
    FocusScrollBarAt(p);
    const QString href = AnchorAt(p.x(), p.y());
    if (!href.isEmpty())
        FollowLink(href);
}

// The second press of a double click: the first press followed the link already, once is enough.
void TQorMessageForm::mouseDoubleClickEvent(QMouseEvent *Event)
{
    QDialog::mousePressEvent(Event);
    FocusScrollBarAt(Event->position().toPoint());
}

// A click in a text that scrolls gives its scroll bar the focus: the keys then scroll it.
void TQorMessageForm::FocusScrollBarAt(QPoint P)
{
    if (QScrollBar *bar = ScrollBarAt(P); bar && bar->isVisible())
        bar->setFocus(Qt::MouseFocusReason);
}

void TQorMessageForm::FollowLink(const QString &Href)
{
    const QString &href = Href;
    if (!DialogComponent)
        return;
    const TTaskDialogLinkClickEvent linkClick = DialogComponent->DialogLinkClickHandlers();
    if (!linkClick) {
        if (href.contains(QStringLiteral("://")))
            GuardedCall([&] { OpenLink(0, QStringLiteral("iexplore.exe"), href); });
        return;
    }
    CallEvent(linkClick, DialogComponent, href);
}

// The wheel over a text that scrolls scrolls it, as over its scroll bar.
void TQorMessageForm::wheelEvent(QWheelEvent *Event)
{
    QScrollBar *bar = ScrollBarAt(Event->position().toPoint());
    if (bar && bar->isVisible()) {
        QCoreApplication::sendEvent(bar, Event);
        return;
    }
    QDialog::wheelEvent(Event);
}

QScrollBar *TQorMessageForm::ScrollBarAt(QPoint P)
{
    const int x = IsRightToLeft() ? width() - 1 - P.x() : P.x();
    PlaceTexts();
    const int area = FTexts.At(x, P.y());
    return area < 0 ? nullptr : FTexts[area].ScrollBar();
}

void TQorMessageForm::mouseMoveEvent(QMouseEvent *Event)
{
    const QPoint p = Event->position().toPoint();
    const QString href = AnchorAt(p.x(), p.y());
    const Qt::CursorShape shape = cursor().shape();
    if (!href.isEmpty()) {
        if (shape == Qt::ArrowCursor || href != LastHoverAnchor) {
            LastHoverAnchor = href;
            setCursor(Qt::PointingHandCursor);
        }
    } else if (shape == Qt::PointingHandCursor) {
        setCursor(Qt::ArrowCursor);
    }
    QDialog::mouseMoveEvent(Event);
}

// ---------------------------------------------------------------------------------------------
// Click handlers and timer

void TQorMessageForm::CustomButtonClick(QObject *Sender)
{
    if (!DialogComponent)
        return;
    const TTaskDialogButtonClickEvent buttonClick = DialogComponent->DialogButtonClickHandlers();
    const qsizetype index = CustomButtonList.indexOf(qobject_cast<QWidget *>(Sender));
    if (!buttonClick || index < 0)
        return;
    CallEvent(buttonClick, DialogComponent, CustomButtonIdBase + int(index));
}

void TQorMessageForm::RadioButtonClick(QObject *Sender)
{
    if (!DialogComponent)
        return;
    const qsizetype index = RadioButtonList.indexOf(qobject_cast<QWidget *>(Sender));
    if (index < 0)
        return;
    DialogComponent->SetChosenRadioId(RadioButtonIdBase + int(index));
    CallEvent(DialogComponent->DialogRadioSelectHandlers(), DialogComponent, DialogComponent->ChosenRadioId());
}

void TQorMessageForm::VerificationClick(QObject *)
{
    if (!DialogComponent || !VerificationCheckBox)
        return;
    DialogComponent->SetVerificationState(VerificationCheckBox->isChecked());
    CallEvent(DialogComponent->DialogVerifyClickHandlers(), DialogComponent, DialogComponent->VerificationState());
}

void TQorMessageForm::ToggleExpanded()
{
    if (ExpandButton)
        SetExpanded(!Expanded);
}

void TQorMessageForm::TimerTick(QObject *)
{
    if (!DialogComponent)
        return;
    if (!CallEvent(DialogComponent->DialogTickHandlers(), DialogComponent))
        return;
    const TTaskDialogProgressEvent progressQuery = DialogComponent->DialogProgressQueryHandlers();
    if (progressQuery && ProgressBar) {
        int position = ProgressBar->value();
        TTaskProgressState state = tpsNormal;
        // The bar shows the position (inside its range) and the state the handler answered.
        if (CallEvent(progressQuery, DialogComponent, position, state) && ProgressBar) {
            TFormDriver driver(*this);
            driver.SetProgressPosition(position);
            driver.SetProgressState(state);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Show and close

void TQorMessageForm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (Event->spontaneous())
        return; // shown again by the window system (e.g. restored), not opened

    FPlacement->WatchForTheFrame();
    setMouseTracking(true); // the pointer over links without a button held
    // Enter clicks the button marked default (or the focused one); Qt must not move the default
    // mark to whichever push button gets the focus.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);

    if (!DialogComponent)
        return;
    const int defaultIndex = DialogComponent->DefaultButton() - CustomButtonIdBase;
    if (defaultIndex >= 0 && defaultIndex < DialogComponent->CustomButtons().size()
        && defaultIndex < CustomButtonList.size())
        CustomButtonList.at(defaultIndex)->setFocus();

    if (QWidget *input = InputControlWidget())
        input->setFocus();
    else if (DialogComponent->DefaultButton() == -1)
        KeepEnterFromTheFirstButton();
}

// Without a default button every button is still a tab stop, yet the first one must not take the
// keyboard as the dialog opens: Enter would then press it. The form holds the keyboard instead,
// and the first Tab goes to that button.
void TQorMessageForm::KeepEnterFromTheFirstButton()
{
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (w->window() != this || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(this) || !w->isEnabled())
            continue;
        if (qobject_cast<QPushButton *>(w) && !IsPushButtonDefault(static_cast<QPushButton *>(w)))
            setFocus(Qt::OtherFocusReason);
        return;
    }
}

void TQorMessageForm::closeEvent(QCloseEvent *Event)
{
    if (!isVisible()) {
        Event->accept();
        return;
    }
    // A close request of the window system: only a dialog with a close box may be closed so, and
    // then it ends like Escape.
    if (BorderStyle() != fbSingle) {
        Event->ignore();
        return;
    }
    done(idCancel);
    if (isVisible())
        Event->ignore();
    else
        Event->accept();
}

void TQorMessageForm::done(int Result)
{
    if (FClosing || HasPendingException())
        return;
    const QPointer<TQorMessageForm> alive(this);
    FClosing = true;
    const bool canClose = CloseQuery(Result);
    if (!alive)
        return; // a handler freed the form (its owner): the run has ended already
    FClosing = false;
    if (HasPendingException())
        return; // a handler threw: the loop has ended already
    if (!canClose) {
        setResult(0); // refused: the dialog goes on, a later click may end it again
        return;
    }
    FInputWrittenBack = true;
    QDialog::done(Result);
}

void TQorMessageForm::FinishRun()
{
    if (!FInputWrittenBack && DialogComponent)
        FInputWrittenBack = WriteBackInput(true);
}

TInputType TQorMessageForm::InputKind() const
{
    if (FBuiltInputType)
        return *FBuiltInputType;
    return DialogComponent ? DialogComponent->InputType() : itNone;
}

bool TQorMessageForm::WriteBackInput(bool RaiseHandlers)
{
    const TInputType inputType = InputKind();
    if (const std::optional<QString> text = FInput->WrittenBackText(inputType, InputControls())) {
        DialogComponent->SetInputText(*text);
        return true;
    }
    QWidget *control = inputType == itCustom ? BorrowedInputControl() : nullptr;
    if (!control)
        return true;
    QString text = LeftWithoutSplitPair(ControlText(control), MaxWindowText);
    if (const TInputGetTextEvent getText = DialogComponent->DialogInputGetTextHandlers()) {
        if (!RaiseHandlers)
            return true;
        text.clear();
        // What the handler yields is the input also when the handler freed the form.
        const QPointer<TCustomQorTaskDialog> component = DialogComponent;
        const std::shared_ptr<std::exception_ptr> pending = PendingExceptionSlot();
        if (!CallEvent(getText, this, text)) {
            if (component && !*pending)
                component->SetInputText(text);
            return false;
        }
    }
    DialogComponent->SetInputText(text);
    return true;
}

bool TQorMessageForm::CloseQuery(int Result)
{
    if (!DialogComponent)
        return true;
    // The close handler sees the input as the user left it, and the id the dialog closes with.
    if (!WriteBackInput(true))
        return false;
    bool canClose = true;
    {
        const TClosingButtonScope closing(DialogComponent, Result);
        if (!CallEvent(DialogComponent->DialogCloseHandlers(), DialogComponent, canClose))
            return false;
    }
    // Again, whatever the answer and whatever the result: the handler may have changed the
    // control.
    if (!WriteBackInput(true))
        return false;
    // The borrowed control goes home only when the dialog really closes: a refused close keeps
    // it in the dialog, where the user goes on editing it.
    if (canClose && InputKind() == itCustom && BorrowedInputControl())
        FInput->GiveBack(this, SavedInputParent.data());
    return canClose;
}
