#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qortranslation.h"

#include "taskdialog/form/inputcontrol.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/native/nativetaskdialog.h"
#include "taskdialog/qt/exceptions.h"
#include "taskdialog/qt/keptstylepictures.h"
#include "taskdialog/qt/pushbuttonroles.h"
#include "taskdialog/qt/stylecachedbutton.h"
#include "taskdialog/runscope.h"
#include "taskdialog/qt/systemservices.h"
#include "taskdialog/taskdialogbutton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVariant>
#include <QWindow>

#include <algorithm>

using namespace Qor;

// ---------------------------------------------------------------------------------------------
// Unit tables

namespace {

// The captions in the component's translation context, and the same buttons' texts in the platform
// theme's context (the theme writes "Retry" and "Close" without accelerators).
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
    {QT_TRANSLATE_NOOP("TCustomQorTaskDialog", "&Close"), "Close"},
};

// Qt's own caption of the standard button (the platform theme's text, which Qt's translations
// qtbase_*.qm translate), then the component's translation, else the English caption.
QString TranslatedCaption(const CommonButtonText &Text)
{
    const QString theme = QCoreApplication::translate("QPlatformTheme", Text.themeSource);
    if (theme != QLatin1String(Text.themeSource))
        return theme;
    return QCoreApplication::translate("TCustomQorTaskDialog", Text.source);
}

std::array<QString, CommonButtonCount> &CaptionTable()
{
    static std::array<QString, CommonButtonCount> captions;
    return captions;
}

} // namespace

const std::array<QString, CommonButtonCount> &Qor::CommonButtonCaptions()
{
    if (CaptionTable()[cbOK].isEmpty())
        RefreshCommonButtonCaptions();
    return CaptionTable();
}

void Qor::RefreshCommonButtonCaptions()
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

const std::array<const char *, CommonButtonCount> Qor::CommonButtonNames = {"OK",     "Yes",   "No",
                                                                            "Cancel", "Retry", "Abort"};
const std::array<int, CommonButtonCount> Qor::CommonButtonResults = {idOK, idYes, idNo, idCancel, idRetry, idAbort};
std::array<int, CommonButtonCount> Qor::CommonButtonWidths = {0, 0, 0, 0, 0, 0};
const std::array<int, MainIconCount> Qor::MainIconIds = {idiAsterisk, idiExclamation, idiQuestion, idiHand, idiAsterisk,
                                                         0,           idiHand};
const std::array<int, FooterIconCount> Qor::FooterIconIds = {0,       idiExclamation, idiQuestion,
                                                             idiHand, idiAsterisk,    idiWinLogo};

// ---------------------------------------------------------------------------------------------
// Option sets through QVariant

namespace {

// The names of a set's members, in member order ("cbOK", "cbCancel"), as the meta-object knows them.
template <typename E, typename Bits>
QStringList SetMemberNames(TSet<E, Bits> Set)
{
    const QMetaEnum names = QMetaEnum::fromType<E>();
    QStringList result;
    for (int i = 0; i < names.keyCount(); ++i)
        if (Set.contains(E(names.value(i))))
            result.append(QString::fromLatin1(names.key(i)));
    return result;
}

// The set of the named members; false for a name that is not a member. Names are trimmed, and
// empty names (an empty text, "a||b") name nothing.
template <typename E, typename Bits>
bool SetFromMemberNames(const QStringList &Names, TSet<E, Bits> &Set)
{
    const QMetaEnum names = QMetaEnum::fromType<E>();
    TSet<E, Bits> result;
    for (const QString &name : Names) {
        const QByteArray key = name.trimmed().toLatin1();
        if (key.isEmpty())
            continue;
        bool known = false;
        const int value = names.keyToValue(key.constData(), &known);
        if (!known)
            return false;
        result.include(E(value));
    }
    Set = result;
    return true;
}

// A set reads as "cbOK|cbCancel" or as a list of names, and is written from either.
template <typename E, typename Bits>
void RegisterSetConverters()
{
    using Set = TSet<E, Bits>;
    const QMetaType set = QMetaType::fromType<Set>();
    const QMetaType text = QMetaType::fromType<QString>();
    const QMetaType list = QMetaType::fromType<QStringList>();
    QMetaType::registerConverterFunction(
        [](const void *From, void *To) {
            *static_cast<QString *>(To) = SetMemberNames(*static_cast<const Set *>(From)).join(QLatin1Char('|'));
            return true;
        },
        set, text);
    QMetaType::registerConverterFunction(
        [](const void *From, void *To) {
            *static_cast<QStringList *>(To) = SetMemberNames(*static_cast<const Set *>(From));
            return true;
        },
        set, list);
    QMetaType::registerConverterFunction(
        [](const void *From, void *To) {
            return SetFromMemberNames(static_cast<const QString *>(From)->split(QLatin1Char('|')),
                                      *static_cast<Set *>(To));
        },
        text, set);
    QMetaType::registerConverterFunction(
        [](const void *From, void *To) {
            return SetFromMemberNames(*static_cast<const QStringList *>(From), *static_cast<Set *>(To));
        },
        list, set);
}

const bool SetConvertersRegistered = [] {
    RegisterSetConverters<TCommonButton, std::uint8_t>();
    RegisterSetConverters<TDialogFlag, std::uint16_t>();
    return true;
}();

} // namespace

// ---------------------------------------------------------------------------------------------
// Valid settings

namespace {

template <typename E>
bool IsMember(E Value)
{
    return QMetaEnum::fromType<E>().valueToKey(int(Value)) != nullptr;
}

// Bits of a set that name no member.
template <typename E, typename Bits>
unsigned UnknownBits(TSet<E, Bits> Set)
{
    const QMetaEnum names = QMetaEnum::fromType<E>();
    unsigned known = 0;
    for (int i = 0; i < names.keyCount(); ++i)
        known |= 1u << names.value(i);
    return unsigned(Set.bits()) & ~known;
}

// An enumeration setting takes members only; anything else keeps the old value and says why.
template <typename E>
bool AcceptMember(const char *Setter, E Value, E Current)
{
    if (IsMember(Value))
        return true;
    const QMetaEnum names = QMetaEnum::fromType<E>();
    qWarning("TCustomQorTaskDialog::%s: %d is no %s; the setting stays %s", Setter, int(Value), names.enumName(),
             names.valueToKey(int(Current)));
    return false;
}

template <typename E, typename Bits>
bool AcceptSet(const char *Setter, TSet<E, Bits> Value)
{
    const unsigned unknown = UnknownBits(Value);
    if (!unknown)
        return true;
    qWarning("TCustomQorTaskDialog::%s: the bits 0x%x name no %s; the setting stays as it was", Setter, unknown,
             QMetaEnum::fromType<E>().enumName());
    return false;
}

// DefaultButton: 0 (automatic), -1 (none) or a button's id: a common button's (1, 2, 3, 4, 6, 7,
// the native cbClose 8) or a custom button's (100 and above).
bool IsDefaultButtonValue(int Value)
{
    switch (Value) {
    case -1:
    case 0:
    case idOK:
    case idCancel:
    case idAbort:
    case idRetry:
    case idYes:
    case idNo:
    case idCloseNative: return true;
    default: return Value >= CustomButtonIdBase;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Window stacking

namespace {

// A form that the application owns (it has no parent widget) still belongs to the window of a
// widget that owns the component: it is made transient for that window, so that the window
// manager keeps it above that window and treats it as that window's dialog. Ownership and
// placement stay as they are. A window that has not been shown yet has nothing to stack over.
void KeepOverOwnerWindow(TQorMessageForm *Form, QObject *Owner)
{
    auto *ownerWidget = qobject_cast<QWidget *>(Owner);
    if (!Form || Form->parentWidget() || !ownerWidget)
        return;
    QWindow *ownerWindow = ownerWidget->window()->windowHandle();
    if (!ownerWindow)
        return;
    Form->winId(); // the form's own window, so that it can be given its transient parent
    if (QWindow *formWindow = Form->windowHandle())
        formWindow->setTransientParent(ownerWindow);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TCustomQorTaskDialog

TCustomQorTaskDialog::TCustomQorTaskDialog(QObject *AOwner) : QObject(AOwner)
{
    NoteComponentAlive(this, true);
    InstallAutomaticTranslation();
    // Every member starts at its declared default: owned lists and icon empty, progress range
    // 0..100, first radio button (200), minimum width 350, application as parent, no input control.
}

TCustomQorTaskDialog::~TCustomQorTaskDialog()
{
    NoteComponentAlive(this, false);
    // A run of Execute frees the form before Execute returns. The form of an Open run goes with
    // the component (it ends its run when it sees the component die), without a Finished signal
    // from a component that is no more. The borrowed InputControl is left alone.
    if (FOpenForm) {
        FOpenForm->disconnect(this);
        FOpenForm->hide();
        FOpenForm->deleteLater();
    }
}

bool TCustomQorTaskDialog::UpdateText(QString &Field, const QString &Value, TTaskDialogElement Element)
{
    if (Field == Value)
        return false;
    Field = Value;
    SendElementText(Element, Field);
    if (FEmulatedForm)
        FEmulatedForm->RefreshTexts();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Setters that tell about a change

void TCustomQorTaskDialog::SetContent(const QString &Value)
{
    if (UpdateText(FContent, Value, teContent))
        Q_EMIT ContentChanged(FContent);
}

void TCustomQorTaskDialog::SetExpandedText(const QString &Value)
{
    if (UpdateText(FExpandedText, Value, teExpandedInformation))
        Q_EMIT ExpandedTextChanged(FExpandedText);
}

void TCustomQorTaskDialog::SetFooter(const QString &Value)
{
    if (UpdateText(FFooter, Value, teFooter))
        Q_EMIT FooterChanged(FFooter);
}

void TCustomQorTaskDialog::SetInstruction(const QString &Value)
{
    if (UpdateText(FInstruction, Value, teMainInstruction))
        Q_EMIT InstructionChanged(FInstruction);
}

void TCustomQorTaskDialog::SetTitle(const QString &Value) { Store(FTitle, Value, &TCustomQorTaskDialog::TitleChanged); }
void TCustomQorTaskDialog::SetCommonButtons(TCommonButtons Value)
{
    if (!AcceptSet("SetCommonButtons", Value))
        return;
    Store(FCommonButtons, Value, &TCustomQorTaskDialog::CommonButtonsChanged);
}
void TCustomQorTaskDialog::SetCollapsControlText(const QString &Value)
{
    Store(FCollapsControlText, Value, &TCustomQorTaskDialog::CollapsControlTextChanged);
}
void TCustomQorTaskDialog::SetExpandControlText(const QString &Value)
{
    Store(FExpandControlText, Value, &TCustomQorTaskDialog::ExpandControlTextChanged);
}
void TCustomQorTaskDialog::SetChosenRadioId(int Value)
{
    Store(FChosenRadioId, Value, &TCustomQorTaskDialog::ChosenRadioIdChanged);
}
void TCustomQorTaskDialog::SetVerificationState(bool Value)
{
    Store(FVerificationState, Value, &TCustomQorTaskDialog::VerificationStateChanged);
}
void TCustomQorTaskDialog::SetVerificationText(const QString &Value)
{
    Store(FVerificationText, Value, &TCustomQorTaskDialog::VerificationTextChanged);
}
void TCustomQorTaskDialog::SetCustomButtons(const QStringList &Value)
{
    Store(FCustomButtons, Value, &TCustomQorTaskDialog::CustomButtonsChanged);
}
void TCustomQorTaskDialog::SetDialogFlags(TDialogFlags Value)
{
    if (!AcceptSet("SetDialogFlags", Value))
        return;
    Store(FDialogFlags, Value, &TCustomQorTaskDialog::DialogFlagsChanged);
}
void TCustomQorTaskDialog::SetIcon(TTaskDialogIcon Value)
{
    if (AcceptMember("SetIcon", Value, FIcon))
        Store(FIcon, Value, &TCustomQorTaskDialog::IconChanged);
}
void TCustomQorTaskDialog::SetFooterIcon(TTaskDialogFooterIcon Value)
{
    if (!AcceptMember("SetFooterIcon", Value, FFooterIcon))
        return;
    Store(FFooterIcon, Value, &TCustomQorTaskDialog::FooterIconChanged);
}
void TCustomQorTaskDialog::SetDefaultButton(int Value)
{
    if (!IsDefaultButtonValue(Value)) {
        qWarning("TCustomQorTaskDialog::SetDefaultButton: %d is neither 0, -1 nor a button id; DefaultButton stays %d",
                 Value, FDefaultButton);
        return;
    }
    Store(FDefaultButton, Value, &TCustomQorTaskDialog::DefaultButtonChanged);
}
void TCustomQorTaskDialog::SetDialogPosition(TTaskDialogPosition Value)
{
    if (!AcceptMember("SetDialogPosition", Value, FDialogPosition))
        return;
    Store(FDialogPosition, Value, &TCustomQorTaskDialog::DialogPositionChanged);
}
void TCustomQorTaskDialog::SetApplicationIsParent(bool Value)
{
    Store(FApplicationIsParent, Value, &TCustomQorTaskDialog::ApplicationIsParentChanged);
}
void TCustomQorTaskDialog::SetInputType(TInputType Value)
{
    if (!AcceptMember("SetInputType", Value, FInputType))
        return;
    Store(FInputType, Value, &TCustomQorTaskDialog::InputTypeChanged);
}
void TCustomQorTaskDialog::SetInputText(const QString &Value)
{
    Store(FInputText, Value, &TCustomQorTaskDialog::InputTextChanged);
}
void TCustomQorTaskDialog::SetInputItems(const QStringList &Value)
{
    Store(FInputItems, Value, &TCustomQorTaskDialog::InputItemsChanged);
}

void TCustomQorTaskDialog::SetCustomIcon(const QIcon &Value)
{
    // Icons have no equality: the same icon (or a copy of it) shares its cache key.
    if (FCustomIcon.cacheKey() == Value.cacheKey())
        return;
    FCustomIcon = Value;
    Q_EMIT CustomIconChanged(FCustomIcon);
}

bool TCustomQorTaskDialog::IsOwnerOrAncestor(const QWidget *Control) const
{
    return TInputControl::HoldsOwner(Control, parent());
}

void TCustomQorTaskDialog::SetInputControl(QWidget *Value)
{
    if (FInputControl == Value)
        return;
    if (IsOwnerOrAncestor(Value)) {
        qWarning("TCustomQorTaskDialog::SetInputControl: the component's owner window (or a parent of it) cannot be "
                 "the input control; InputControl stays as it was");
        return;
    }
    FInputControl = Value;
    Q_EMIT InputControlChanged(Value);
}

// ---------------------------------------------------------------------------------------------
// Events and their signals

namespace {

// A var parameter of an event (a non-const reference) goes to the signal as a pointer to the
// same variable; every other argument as it is.
template <typename T>
decltype(auto) SignalArgument(T &&Argument)
{
    if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>)
        return &Argument;
    else
        return std::forward<T>(Argument);
}

} // namespace

template <typename Event, typename Signal>
Event TCustomQorTaskDialog::Handlers(const Event &Handler, Signal SignalMember) const
{
    if (!isSignalConnected(QMetaMethod::fromSignal(SignalMember)))
        return Handler;
    // The handler may free the component: the signal then has nobody to come from.
    const QPointer<TCustomQorTaskDialog> self(const_cast<TCustomQorTaskDialog *>(this));
    return [self, Handler, SignalMember](auto &&...Arguments) {
        if (Handler)
            Handler(Arguments...);
        if (self)
            Q_EMIT(self.data()->*SignalMember)(SignalArgument(std::forward<decltype(Arguments)>(Arguments))...);
    };
}

TNotifyEvent TCustomQorTaskDialog::DialogCreatedHandlers() const
{
    return Handlers(OnDialogCreated, &TCustomQorTaskDialog::DialogCreated);
}
TNotifyEvent TCustomQorTaskDialog::DialogTickHandlers() const
{
    return Handlers(OnDialogTick, &TCustomQorTaskDialog::DialogTick);
}
TTaskDialogLinkClickEvent TCustomQorTaskDialog::DialogLinkClickHandlers() const
{
    return Handlers(OnDialogLinkClick, &TCustomQorTaskDialog::DialogLinkClick);
}
TTaskDialogButtonClickEvent TCustomQorTaskDialog::DialogButtonClickHandlers() const
{
    return Handlers(OnDialogButtonClick, &TCustomQorTaskDialog::DialogButtonClick);
}
TTaskDialogButtonClickEvent TCustomQorTaskDialog::DialogRadioSelectHandlers() const
{
    return Handlers(OnDialogRadioSelect, &TCustomQorTaskDialog::DialogRadioSelect);
}
TTaskDialogVerifyClickEvent TCustomQorTaskDialog::DialogVerifyClickHandlers() const
{
    return Handlers(OnDialogVerifyClick, &TCustomQorTaskDialog::DialogVerifyClick);
}
TTaskDialogProgressEvent TCustomQorTaskDialog::DialogProgressQueryHandlers() const
{
    return Handlers(OnDialogProgressQuery, &TCustomQorTaskDialog::DialogProgressQuery);
}
TTaskDialogCloseEvent TCustomQorTaskDialog::DialogCloseHandlers() const
{
    return Handlers(OnDialogClose, &TCustomQorTaskDialog::DialogClose);
}
TInputGetTextEvent TCustomQorTaskDialog::DialogInputGetTextHandlers() const
{
    return Handlers(OnDialogInputGetText, &TCustomQorTaskDialog::DialogInputGetText);
}
TInputSetTextEvent TCustomQorTaskDialog::DialogInputSetTextHandlers() const
{
    return Handlers(OnDialogInputSetText, &TCustomQorTaskDialog::DialogInputSetText);
}

QPushButton *TCustomQorTaskDialog::CreateButton(QWidget *AOwner)
{
    auto *button = new StyleCachedPushButton(AOwner);
    UseKeptStylePictures(button);
    return button;
}

QRadioButton *TCustomQorTaskDialog::CreateRadioButton(QWidget *AOwner) { return new QRadioButton(AOwner); }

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
        if (index >= 0 && meta->property(index).isWritable()
            && meta->property(index).metaType() == QMetaType::fromType<QString>()) {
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
    if (RefusedOffGuiThread("Execute"))
        return -1;
    // Handlers run inside this call and may free the component or the form's owner (and with it
    // the form). Each of them is watched, never assumed. Another run of this component started
    // by a handler is refused: it would take the outer run's input control from under it.
    const TRunScope run(this, FRunning, IsRunning());
    if (run.Refused())
        return -1;
    QPointer<TCustomQorTaskDialog> self(this);
    QPointer<TQorMessageForm> form = CreateEmulatedForm(this);
    if (!form)
        return 0; // a handler raised while the form was built freed it (with its owner)
    const std::shared_ptr<std::exception_ptr> pending = form->PendingExceptionSlot();

    // Whatever happens from here on (a throwing OnDialogCreated included), the form is
    // forgotten and freed before the run returns or the exception leaves it.
    struct RunEnd {
        QPointer<TCustomQorTaskDialog> &component;
        QPointer<TQorMessageForm> &form;
        ~RunEnd()
        {
            if (component)
                component->FEmulatedForm = nullptr;
            delete form.data();
        }
    } runEnd{self, form};
    if (!self)
        return 0; // a handler raised while the form was built freed the component
    FEmulatedForm = form;

    if (const TNotifyEvent created = DialogCreatedHandlers())
        created(this);

    int result = 0;
    if (self && form && !*pending) {
        PrepareForm(form, X, Y);
        result = form ? form->exec() : 0;
        // However the run ended (a handler hid the form, the event loop was left), the input
        // goes back unless the close wrote it back already.
        if (self && form && !*pending)
            form->FinishRun();
    }

    if (std::exception_ptr e = std::exchange(*pending, nullptr)) {
        // Clear and free before the exception travels on.
        if (self)
            FEmulatedForm = nullptr;
        delete form.data();
        std::rethrow_exception(e);
    }
    return self ? result : 0;
}

void TCustomQorTaskDialog::PrepareForm(TQorMessageForm *Form, int X, int Y)
{
    Form->ApplyFaceColors(); // white on a light palette
    PlaceForm(Form, X, Y);
    KeepOverOwnerWindow(Form, parent());
}

namespace {

// The dialog opens on its owner's screen: the screen of the window it is a dialog of (its parent's,
// or that of a widget owning the component), else of the active window; dpOwnerFormCenter falls
// back on the main form, as it centres over it. Else the primary screen.
QScreen *DialogScreen(TQorMessageForm *Form, QObject *Owner, QWidget *MainForm)
{
    QWidget *owner = Form->parentWidget();
    if (!owner)
        if (auto *ownerWidget = qobject_cast<QWidget *>(Owner); ownerWidget && ownerWidget->window()->isVisible())
            owner = ownerWidget;
    for (QWidget *w : {owner, QApplication::activeWindow(), MainForm})
        if (w && w->window() != Form && w->screen())
            return w->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

void TCustomQorTaskDialog::PlaceForm(TQorMessageForm *Form, int X, int Y)
{
    QWidget *mainForm = FDialogPosition == dpOwnerFormCenter ? ApplicationMainForm() : nullptr;
    QScreen *screen = DialogScreen(Form, parent(), mainForm);
    Form->PlaceOnScreen(screen);
    // Given edges are the caller's; the other axes are centred (and kept on the screen).
    Form->PlaceFrameEdges(X, Y);
    Qt::Orientations centred;
    centred.setFlag(Qt::Horizontal, X < 0);
    centred.setFlag(Qt::Vertical, Y < 0);
    if (!centred || !screen)
        return;
    QWidget *centreForm = Form->parentWidget() ? Form->parentWidget()->window() : mainForm;
    // Over the owner when both edges are left to the dialog, else on the screen.
    if (FDialogPosition == dpOwnerFormCenter && centreForm && X < 0 && Y < 0)
        Form->CentreFrameIn(centreForm->frameGeometry());
    else
        Form->CentreFrameIn(screen->availableGeometry(), centred);
}

TQorMessageForm *TCustomQorTaskDialog::EmulatedForm() const { return FEmulatedForm.data(); }

QDialog *TCustomQorTaskDialog::DialogWidget() const { return FEmulatedForm.data(); }

// ---------------------------------------------------------------------------------------------
// TQorInputTaskDialog

TQorInputTaskDialog::TQorInputTaskDialog(QObject *AOwner) : TCustomQorTaskDialog(AOwner) { SetInputType(itEdit); }

int TQorInputTaskDialog::Execute() { return ExecuteEmulated(-1, -1); }

QString TQorInputTaskDialog::getText(QWidget *Parent, const QString &Title, const QString &Instruction,
                                     const QString &Content, TInputType Type, const QString &Preset,
                                     const QStringList &Items, bool *Ok)
{
    TQorInputTaskDialog dialog(Parent);
    dialog.SetTitle(Title);
    dialog.SetInstruction(Instruction);
    dialog.SetContent(Content);
    dialog.SetInputType(Type);
    dialog.SetInputText(Preset);
    dialog.SetInputItems(Items);
    dialog.SetCommonButtons(TCommonButtons{cbOK, cbCancel});
    dialog.SetDialogFlags(TDialogFlags{dfAllowCancel});
    const bool accepted = dialog.Execute() == idOK;
    if (Ok)
        *Ok = accepted;
    return accepted ? dialog.InputText() : QString();
}

// ---------------------------------------------------------------------------------------------

TQorMessageForm *Qor::CreateEmulatedForm(TCustomQorTaskDialog *Component)
{
    if (!Component)
        return nullptr;
    InstallAutomaticTranslation();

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
    form->OnKeyDown = [f](QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) {
        f->PreviewKeyDown(Sender, Key, Shift);
    };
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
