#include "QorTaskDialog.h"

#include "QorMessageForm.h"
#include "TaskDialogButton.h"
#include "exceptions.h"
#include "pushbuttonroles.h"
#include "stylecachedbutton.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVariant>

// ---------------------------------------------------------------------------------------------
// Unit tables

namespace {

// The captions in the component's translation context, and the same buttons' texts in the platform
// theme's context (the theme writes "Retry" and "Abort" without accelerators).
struct CommonButtonText {
    const char *source;
    const char *themeSource;
};
const CommonButtonText CommonButtonTexts[CommonButtonCount] = {
    {QT_TRANSLATE_NOOP("TCustomQorTaskDialog", "OK"), "OK"},
    {QT_TRANSLATE_NOOP("TCustomQorTaskDialog", "&Yes"), "&Yes"},
    {QT_TRANSLATE_NOOP("TCustomQorTaskDialog", "&No"), "&No"},
    {QT_TRANSLATE_NOOP("TCustomQorTaskDialog", "Cancel"), "Cancel"},
    {QT_TRANSLATE_NOOP("TCustomQorTaskDialog", "&Retry"), "Retry"},
    {QT_TRANSLATE_NOOP("TCustomQorTaskDialog", "&Abort"), "Abort"},
};

// The component's translation first, then the platform theme's, else the English caption.
QString TranslatedCaption(const CommonButtonText &Text)
{
    const QString own = QCoreApplication::translate("TCustomQorTaskDialog", Text.source);
    if (own != QLatin1String(Text.source))
        return own;
    const QString theme = QCoreApplication::translate("QPlatformTheme", Text.themeSource);
    return theme != QLatin1String(Text.themeSource) ? theme : own;
}

std::array<QString, CommonButtonCount> &CaptionTable()
{
    static std::array<QString, CommonButtonCount> captions;
    return captions;
}

} // namespace

const std::array<QString, CommonButtonCount> &CommonButtonCaptions()
{
    if (CaptionTable()[cbOK].isEmpty())
        RefreshCommonButtonCaptions();
    return CaptionTable();
}

void RefreshCommonButtonCaptions()
{
    std::array<QString, CommonButtonCount> &captions = CaptionTable();
    for (int i = 0; i < CommonButtonCount; ++i) {
        QString caption = TranslatedCaption(CommonButtonTexts[i]);
        if (caption == captions[i])
            continue;
        // A caption in another language is measured anew.
        captions[i] = std::move(caption);
        CommonButtonWidths[i] = 0;
    }
}

const std::array<const char *, CommonButtonCount> CommonButtonNames = {"OK", "Yes", "No", "Cancel", "Retry", "Abort"};
const std::array<int, CommonButtonCount> CommonButtonResults = {idOK, idYes, idNo, idCancel, idRetry, idAbort};
std::array<int, CommonButtonCount> CommonButtonWidths = {0, 0, 0, 0, 0, 0};
const std::array<int, MainIconCount> MainIconIds = {idiAsterisk, idiExclamation, idiQuestion, idiHand,
                                                    idiAsterisk, 0,              idiHand};
const std::array<int, FooterIconCount> FooterIconIds = {0, idiExclamation, idiQuestion, idiHand, idiAsterisk, idiWinLogo};

// ---------------------------------------------------------------------------------------------
// TCustomQorTaskDialog

TCustomQorTaskDialog::TCustomQorTaskDialog(QObject *AOwner)
    : QObject(AOwner)
{
    // Every member starts at its declared default: owned lists and icon empty, progress range
    // 0..100, first radio button (200), minimum width 350, application as parent, no input control.
}

TCustomQorTaskDialog::~TCustomQorTaskDialog()
{
    // A run cannot outlive its component: the run frees the form before Execute returns. The
    // borrowed InputControl is left alone.
}

void TCustomQorTaskDialog::UpdateText(QString &Field, const QString &Value, TTaskDialogElement Element)
{
    if (Field == Value)
        return;
    Field = Value;
    SendElementText(Element, Field);
    if (FEmulatedForm)
        FEmulatedForm->RefreshTexts();
}

void TCustomQorTaskDialog::SetContent(const QString &Value) { UpdateText(FContent, Value, teContent); }
void TCustomQorTaskDialog::SetExpandedText(const QString &Value) { UpdateText(FExpandedText, Value, teExpandedInformation); }
void TCustomQorTaskDialog::SetFooter(const QString &Value) { UpdateText(FFooter, Value, teFooter); }
void TCustomQorTaskDialog::SetInstruction(const QString &Value) { UpdateText(FInstruction, Value, teMainInstruction); }

QPushButton *TCustomQorTaskDialog::CreateButton(QWidget *AOwner)
{
    return new StyleCachedPushButton(AOwner);
}

QRadioButton *TCustomQorTaskDialog::CreateRadioButton(QWidget *AOwner)
{
    return new QRadioButton(AOwner);
}

void TCustomQorTaskDialog::SetRadioChecked(QRadioButton *RadioButton, bool Value)
{
    if (RadioButton)
        RadioButton->setChecked(Value);
}

void TCustomQorTaskDialog::SetControlCaption(QWidget *Control, const QString &Value)
{
    if (!Control)
        return;
    if (auto *link = qobject_cast<TTaskDialogButton *>(Control)) {
        link->setCaption(Value);
        return;
    }
    // Buttons, labels and edits carry their caption as "text", group boxes as "title".
    for (const char *name : {"text", "title"}) {
        const QMetaObject *meta = Control->metaObject();
        int index = meta->indexOfProperty(name);
        if (index >= 0 && meta->property(index).isWritable() && meta->property(index).metaType() == QMetaType::fromType<QString>()) {
            Control->setProperty(name, Value);
            return;
        }
    }
    Control->setWindowTitle(Value);
}

void TCustomQorTaskDialog::SetButtonCaption(QWidget *Control, const QString &Value)
{
    if (auto *button = qobject_cast<QPushButton *>(Control))
        button->setText(Value);
}

void TCustomQorTaskDialog::SetButtonCancel(QWidget *Control, bool Value)
{
    if (auto *button = qobject_cast<QPushButton *>(Control))
        SetPushButtonCancel(button, Value);
}

void TCustomQorTaskDialog::SetButtonDefault(QWidget *Control, bool Value)
{
    if (auto *button = qobject_cast<QPushButton *>(Control))
        SetPushButtonDefault(button, Value);
}

void TCustomQorTaskDialog::SetButtonModalResult(QWidget *Control, int Value)
{
    if (auto *button = qobject_cast<QPushButton *>(Control))
        SetPushButtonModalResult(button, Value);
}

int TCustomQorTaskDialog::GetButtonModalResult(QWidget *Control)
{
    if (auto *button = qobject_cast<QPushButton *>(Control))
        return PushButtonModalResult(button);
    return 0;
}

int TCustomQorTaskDialog::Execute()
{
    const int osMajor = PlatformServices().OsMajorVersion();
    // Low byte of the library's major version; unreadable (-1) gives 255, i.e. "new enough".
    const int libraryMajor = (GetFileVersionNumber(QStringLiteral("COMCTL32.DLL")) >> 16) & 0xFF;
    if (osMajor < 6 || libraryMajor <= 5 || FForceEmulation)
        return ExecuteEmulated(-1, -1);
    return ExecuteNative();
}

int TCustomQorTaskDialog::ExecuteEmulated(int X, int Y)
{
    // Handlers run inside this call and may free the component, the form's owner (and with it
    // the form), or start another run of this component. Each of them is watched, never assumed.
    QPointer<TCustomQorTaskDialog> self(this);
    QPointer<TQorMessageForm> outerForm = FEmulatedForm;
    QPointer<TQorMessageForm> form = CreateEmulatedForm(this);
    if (!form)
        return 0; // a handler raised while the form was built freed it (with its owner)
    const std::shared_ptr<std::exception_ptr> pending = form->PendingExceptionSlot();

    // Whatever happens from here on (a throwing OnDialogCreated included), the form is
    // forgotten and freed before the run returns or the exception leaves it; an outer run of
    // the same component gets its form back.
    struct RunEnd {
        QPointer<TCustomQorTaskDialog> &component;
        QPointer<TQorMessageForm> &outerForm;
        QPointer<TQorMessageForm> &form;
        ~RunEnd()
        {
            if (component)
                component->FEmulatedForm = outerForm;
            delete form.data();
        }
    } runEnd{self, outerForm, form};
    if (!self)
        return 0; // a handler raised while the form was built freed the component
    FEmulatedForm = form;

    if (OnDialogCreated)
        OnDialogCreated(this);

    int result = 0;
    if (self && form && !*pending) {
        PrepareForm(form, X, Y);
        result = form ? form->exec() : 0;
    }

    if (std::exception_ptr e = std::exchange(*pending, nullptr)) {
        // Clear and free before the exception travels on.
        if (self)
            FEmulatedForm = outerForm;
        delete form.data();
        std::rethrow_exception(e);
    }
    return self ? result : 0;
}

void TCustomQorTaskDialog::PrepareForm(TQorMessageForm *Form, int X, int Y)
{
    Form->ApplyFaceColors(); // white on a light palette

    // An edge that is not given keeps the centring on the screen that building gave it.
    Form->PlaceFrameEdges(X, Y);
    const bool centre = X < 0 && Y < 0;
    if (FDialogPosition == dpOwnerFormCenter) {
        QWidget *mainForm = ApplicationMainForm();
        if (mainForm && mainForm->screen())
            Form->setScreen(mainForm->screen());
        if (!centre)
            return;
        QWidget *centreForm = Form->parentWidget() ? Form->parentWidget()->window() : mainForm;
        if (centreForm)
            Form->CentreFrameIn(centreForm->frameGeometry());
        else if (QScreen *screen = Form->screen())
            Form->CentreFrameIn(screen->availableGeometry());
    } else if (centre) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            Form->CentreFrameIn(screen->availableGeometry());
    }
}

TQorMessageForm *TCustomQorTaskDialog::EmulatedForm() const
{
    return FEmulatedForm.data();
}

// ---------------------------------------------------------------------------------------------
// TQorInputTaskDialog

TQorInputTaskDialog::TQorInputTaskDialog(QObject *AOwner)
    : TCustomQorTaskDialog(AOwner)
{
    SetInputType(itEdit);
}

int TQorInputTaskDialog::Execute()
{
    return ExecuteEmulated(-1, -1);
}

// ---------------------------------------------------------------------------------------------

TQorMessageForm *CreateEmulatedForm(TCustomQorTaskDialog *Component)
{
    if (!Component)
        return nullptr;

    // Owner: the application (no parent widget), or the component's owner, which must be a form.
    QWidget *owner = nullptr;
    if (!Component->ApplicationIsParent() && Component->parent()) {
        auto *ownerWidget = qobject_cast<QWidget *>(Component->parent());
        if (!ownerWidget || !ownerWidget->isWindow())
            throw EInvalidCast();
        owner = ownerWidget;
    }

    // A handler raised while the form is built may free the owner window. The form joins its
    // owner only once it is built: the window would otherwise free the form, and the control
    // whose signal raised the handler, under that control's own call. Until it is handed out
    // the form is watched, not owned (a handler may still free it).
    const QPointer<QWidget> ownerWatch = owner;
    QPointer<TQorMessageForm> form = new TQorMessageForm(nullptr);
    struct FreeUnlessHandedOut {
        QPointer<TQorMessageForm> &form;
        ~FreeUnlessHandedOut() { delete form.data(); }
    } freeUnlessHandedOut{form};
    const std::shared_ptr<std::exception_ptr> pending = form->PendingExceptionSlot();
    form->setLayoutDirection(QGuiApplication::layoutDirection());
    form->SetBorderStyle(Component->DialogFlags().contains(dfCanMinimize) ? TQorMessageForm::fbSingle
                                                                         : TQorMessageForm::fbDialog);
    form->SyncCanvasFont();
    form->SetKeyPreview(true);
    TQorMessageForm *f = form.data();
    form->OnKeyDown = [f](QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) { f->PreviewKeyDown(Sender, Key, Shift); };
    form->MinWidth = Component->MinDialogWidth();
    form->BuildControls(Component);
    // A handler that threw while the form was built: the caller gets the exception before any
    // later event, and the half-built form goes.
    if (std::exception_ptr e = std::exchange(*pending, nullptr))
        std::rethrow_exception(e);
    if (!form || (owner && !ownerWatch))
        return nullptr; // the form or its owner died while the form was built
    if (owner)
        form->setParent(owner, form->windowFlags());
    return std::exchange(form, nullptr).data();
}
