#pragma once

#include "qorinputtaskdialog_export.h"

// The task dialog component: settings, events, results and the run of one task dialog.
// TCustomQorTaskDialog runs natively where the system has a task dialog, else through its own
// dialog form (TQorMessageForm); TQorInputTaskDialog always runs the form and carries one input
// control whose text goes in and comes back through InputText.

#include "taskdialog/qt/tdset.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>

class QDialog;
class QPushButton;
class QRadioButton;
class QWidget;
class TQorMessageForm;

namespace Qor {

class TClosingButtonScope;

// Enumerations and constants of the component; the enumerations are registered with the meta-object
// system, so properties and QVariant read them by name ("itEdit").
Q_NAMESPACE_EXPORT(QORINPUTTASKDIALOG_EXPORT)

// A native window handle (0 = none). Only the native run has real windows behind it.
using TWindowHandle = quintptr;

// Enumerations (ordinals from 0 in the order given; the tables below are indexed by them)

enum TTaskDialogIcon : std::uint8_t { tiBlank, tiWarning, tiQuestion, tiError, tiInformation, tiNotUsed, tiShield };
Q_ENUM_NS(TTaskDialogIcon)
enum TTaskDialogFooterIcon : std::uint8_t { tfiBlank, tfiWarning, tfiQuestion, tfiError, tfiInformation, tfiShield };
Q_ENUM_NS(TTaskDialogFooterIcon)
enum TTaskDialogPosition : std::uint8_t { dpScreenCenter, dpOwnerFormCenter };
Q_ENUM_NS(TTaskDialogPosition)
enum TCommonButton : std::uint8_t { cbOK, cbYes, cbNo, cbCancel, cbRetry, cbClose };
Q_ENUM_NS(TCommonButton)
enum TInputType : std::uint8_t { itEdit, itMemo, itComboEdit, itComboList, itDate, itCustom, itNone };
Q_ENUM_NS(TInputType)
enum TTaskProgressState : std::uint8_t { tpsNormal, tpsError, tpsPaused };
Q_ENUM_NS(TTaskProgressState)

enum TDialogFlag : std::uint8_t {
    dfHyperlinks,           // bit 0
    dfCommandLinks,         // bit 1
    dfCommandLinksNoIcon,   // bit 2
    dfExpandedByDefault,    // bit 3
    dfExpandFooterArea,     // bit 4
    dfCanMinimize,          // bit 5
    dfVerificationChecked,  // bit 6
    dfProgressBar,          // bit 7
    dfMarqueeProgressBar,   // bit 8
    dfCallbackTimer,        // bit 9
    dfNoDefaultRadioButton, // bit 10
    dfAllowCancel,          // bit 11
};
Q_ENUM_NS(TDialogFlag)

// One byte, bit n = TCommonButton n.
using TCommonButtons = TSet<TCommonButton, std::uint8_t>;
// Two bytes, bit n = TDialogFlag n.
using TDialogFlags = TSet<TDialogFlag, std::uint16_t>;

// Members combine into sets as QFlags' flags do: cbOK | cbCancel, flags & ~dfAllowCancel.
constexpr TCommonButtons operator|(TCommonButton A, TCommonButton B) { return TCommonButtons{A, B}; }
constexpr TCommonButtons operator~(TCommonButton A) { return ~TCommonButtons(A); }
constexpr TDialogFlags operator|(TDialogFlag A, TDialogFlag B) { return TDialogFlags{A, B}; }
constexpr TDialogFlags operator~(TDialogFlag A) { return ~TDialogFlags(A); }

constexpr int CommonButtonCount = 6;
constexpr int MainIconCount = 7;
constexpr int FooterIconCount = 6;

// ---------------------------------------------------------------------------------------------
// Events. "Assigned" means the std::function is set; var parameters are references.

using TNotifyEvent = std::function<void(QObject *Sender)>;
using TTaskDialogButtonClickEvent = std::function<void(QObject *Sender, int ButtonID)>;
using TTaskDialogVerifyClickEvent = std::function<void(QObject *Sender, bool Checked)>;
using TTaskDialogCloseEvent = std::function<void(QObject *Sender, bool &CanClose)>;
using TInputGetTextEvent = std::function<void(QObject *Sender, QString &Text)>;
using TInputSetTextEvent = std::function<void(QObject *Sender, const QString &Text)>;
using TTaskDialogLinkClickEvent = std::function<void(QObject *Sender, const QString &Href)>;
using TTaskDialogProgressEvent = std::function<void(QObject *Sender, int &Position, TTaskProgressState &State)>;

// ---------------------------------------------------------------------------------------------
// Button ids and system icon ids

constexpr int idOK = 1;
constexpr int idCancel = 2;
constexpr int idAbort = 3; // cbClose in the dialog form
constexpr int idRetry = 4;
constexpr int idYes = 6;
constexpr int idNo = 7;
constexpr int idCloseNative = 8; // cbClose in the native dialog
constexpr int CustomButtonIdBase = 100;
constexpr int RadioButtonIdBase = 200;

// Elements of a shown native dialog whose text a setter replaces.
enum TTaskDialogElement : int { teContent = 0, teExpandedInformation = 1, teFooter = 2, teMainInstruction = 3 };
Q_ENUM_NS(TTaskDialogElement)

constexpr int idiHand = 32513;
constexpr int idiQuestion = 32514;
constexpr int idiExclamation = 32515;
constexpr int idiAsterisk = 32516;
constexpr int idiWinLogo = 32517;

// ---------------------------------------------------------------------------------------------
// Unit tables (one instance each for the whole program)

// Button captions "OK", "&Yes", "&No", "Cancel", "&Retry", "&Close" in the language of the installed
// translators: Qt's own standard-button texts (context "QPlatformTheme", translated by Qt's
// qtbase_*.qm), else the component's own translation (context "TCustomQorTaskDialog"), else English. Looked up on first use and again by
// RefreshCommonButtonCaptions, which every dialog build calls.
QORINPUTTASKDIALOG_EXPORT const std::array<QString, CommonButtonCount> &CommonButtonCaptions();
// Looks the captions up anew after a change of translators; a changed caption's width in
// CommonButtonWidths goes back to 0 so that the next dialog measures it.
QORINPUTTASKDIALOG_EXPORT void RefreshCommonButtonCaptions();
// Object names given to the common buttons: "OK", "Yes", "No", "Cancel", "Retry", "Abort".
extern QORINPUTTASKDIALOG_EXPORT const std::array<const char *, CommonButtonCount> CommonButtonNames;
// Modal results of the common buttons: 1, 6, 7, 2, 4, 3.
extern QORINPUTTASKDIALOG_EXPORT const std::array<int, CommonButtonCount> CommonButtonResults;
// Measured caption widths in pixels, 0 until a dialog measures them. They hold for the captions
// and the font they were measured in: a change of translation or a dialog in another font measures
// them anew.
extern QORINPUTTASKDIALOG_EXPORT std::array<int, CommonButtonCount> CommonButtonWidths;
// System icon ids by TTaskDialogIcon: 32516, 32515, 32514, 32513, 32516, 0, 32513 (0 = no icon).
extern QORINPUTTASKDIALOG_EXPORT const std::array<int, MainIconCount> MainIconIds;
// System icon ids by TTaskDialogFooterIcon: 0, 32515, 32514, 32513, 32516, 32517.
extern QORINPUTTASKDIALOG_EXPORT const std::array<int, FooterIconCount> FooterIconIds;

} // namespace Qor

// ---------------------------------------------------------------------------------------------

// Settings, events and results of one task dialog. Owner = QObject parent, name = objectName.
// Members whose writers do more than store (texts that update a shown dialog, owned objects that
// are copied) have a getter and a Set… writer; the owned lists and icon can also be edited in
// place through the non-const getter.
class QORINPUTTASKDIALOG_EXPORT TCustomQorTaskDialog : public QObject {
    Q_OBJECT

public:
    explicit TCustomQorTaskDialog(QObject *AOwner = nullptr);
    ~TCustomQorTaskDialog() override;

    TCustomQorTaskDialog(const TCustomQorTaskDialog &) = delete;
    TCustomQorTaskDialog &operator=(const TCustomQorTaskDialog &) = delete;

    // --- settings and results, in declaration order

    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &Value);
    const QString &Content() const { return FContent; }
    void SetContent(const QString &Value); // updates a shown dialog
    const QString &Footer() const { return FFooter; }
    void SetFooter(const QString &Value); // updates a shown dialog
    const QString &Instruction() const { return FInstruction; }
    void SetInstruction(const QString &Value); // updates a shown dialog
    Qor::TCommonButtons CommonButtons() const { return FCommonButtons; }
    void SetCommonButtons(Qor::TCommonButtons Value);
    const QString &ExpandedText() const { return FExpandedText; }
    void SetExpandedText(const QString &Value); // updates a shown dialog
    const QString &CollapsControlText() const { return FCollapsControlText; }
    void SetCollapsControlText(const QString &Value);
    const QString &ExpandControlText() const { return FExpandControlText; }
    void SetExpandControlText(const QString &Value);
    int ChosenRadioId() const { return FChosenRadioId; }
    void SetChosenRadioId(int Value);
    bool VerificationState() const { return FVerificationState; }
    void SetVerificationState(bool Value);
    const QString &VerificationText() const { return FVerificationText; }
    void SetVerificationText(const QString &Value);
    QStringList &CustomButtons() { return FCustomButtons; }
    const QStringList &CustomButtons() const { return FCustomButtons; }
    void SetCustomButtons(const QStringList &Value); // copies the lines
    QIcon &CustomIcon() { return FCustomIcon; }
    const QIcon &CustomIcon() const { return FCustomIcon; }
    void SetCustomIcon(const QIcon &Value); // copies the icon
    Qor::TDialogFlags DialogFlags() const { return FDialogFlags; }
    void SetDialogFlags(Qor::TDialogFlags Value);
    QStringList &RadioCaptions() { return FRadioCaptions; }
    const QStringList &RadioCaptions() const { return FRadioCaptions; }
    void SetRadioCaptions(const QStringList &Value) { FRadioCaptions = Value; }
    Qor::TWindowHandle DialogWindowHandle() const { return FDialogWindowHandle; }
    void SetDialogWindowHandle(Qor::TWindowHandle Value) { FDialogWindowHandle = Value; }

    Qor::TNotifyEvent OnDialogCreated;
    Qor::TNotifyEvent OnDialogTick;

    int ProgressRangeMin() const { return FProgressRangeMin; }
    void SetProgressRangeMin(int Value) { FProgressRangeMin = Value; }
    int ProgressRangeMax() const { return FProgressRangeMax; }
    void SetProgressRangeMax(int Value) { FProgressRangeMax = Value; }

    Qor::TTaskDialogLinkClickEvent OnDialogLinkClick;
    Qor::TTaskDialogButtonClickEvent OnDialogButtonClick;
    Qor::TTaskDialogButtonClickEvent OnDialogRadioSelect;
    Qor::TTaskDialogVerifyClickEvent OnDialogVerifyClick;
    Qor::TTaskDialogProgressEvent OnDialogProgressQuery;
    Qor::TTaskDialogCloseEvent OnDialogClose;
    Qor::TInputGetTextEvent OnDialogInputGetText;
    Qor::TInputSetTextEvent OnDialogInputSetText;

    Qor::TTaskDialogIcon Icon() const { return FIcon; }
    void SetIcon(Qor::TTaskDialogIcon Value);
    Qor::TTaskDialogFooterIcon FooterIcon() const { return FFooterIcon; }
    void SetFooterIcon(Qor::TTaskDialogFooterIcon Value);
    int DefaultButton() const { return FDefaultButton; }
    void SetDefaultButton(int Value);
    int InitialRadioId() const { return FInitialRadioId; }
    void SetInitialRadioId(int Value) { FInitialRadioId = Value; }
    // The form of the emulated run while it is under way, else null.
    // The form's class is the library's own (its header is not installed): to a program the
    // pointer is opaque; DialogWidget gives the same form as the QDialog it is.
    TQorMessageForm *EmulatedForm() const;
    QDialog *DialogWidget() const;
    Qor::TTaskDialogPosition DialogPosition() const { return FDialogPosition; }
    void SetDialogPosition(Qor::TTaskDialogPosition Value);
    bool ApplicationIsParent() const { return FApplicationIsParent; }
    void SetApplicationIsParent(bool Value);
    Qor::TWindowHandle ParentWindowHandle() const { return FParentWindowHandle; }
    void SetParentWindowHandle(Qor::TWindowHandle Value) { FParentWindowHandle = Value; }
    int MinDialogWidth() const { return FMinDialogWidth; }
    void SetMinDialogWidth(int Value) { FMinDialogWidth = Value; }
    bool ForceEmulation() const { return FForceEmulation; }
    void SetForceEmulation(bool Value) { FForceEmulation = Value; }
    Qor::TInputType InputType() const { return FInputType; }
    void SetInputType(Qor::TInputType Value);
    const QString &InputText() const { return FInputText; }
    void SetInputText(const QString &Value);
    QStringList &InputItems() { return FInputItems; }
    const QStringList &InputItems() const { return FInputItems; }
    void SetInputItems(const QStringList &Value); // copies the lines
    // The caller's control for itCustom; borrowed, never freed (cleared if the control dies).
    QWidget *InputControl() const { return FInputControl.data(); }
    void SetInputControl(QWidget *Value);

    // --- overridable control operations (the dialog form makes its buttons through these)

    // A standard push button owned by (and a child of) AOwner.
    virtual QPushButton *CreateButton(QWidget *AOwner);
    // A standard radio button owned by (and a child of) AOwner.
    virtual QRadioButton *CreateRadioButton(QWidget *AOwner);
    virtual void SetRadioChecked(QRadioButton *RadioButton, bool Value);
    // Caption of any control: its "text" property, else its "title", else its window title.
    virtual void SetControlCaption(QWidget *Control, const QString &Value);
    // The next four and GetButtonModalResult act only on a QPushButton or a descendant.
    virtual void SetButtonCaption(QWidget *Control, const QString &Value);
    virtual void SetButtonCancel(QWidget *Control, bool Value);
    virtual void SetButtonDefault(QWidget *Control, bool Value);
    virtual void SetButtonModalResult(QWidget *Control, int Value);
    virtual int GetButtonModalResult(QWidget *Control);

    // Runs the dialog and returns the id of the button that closed it. While a run of this
    // component is under way (Execute called again from one of its handlers) it refuses with a
    // warning and returns -1, as QDialog::exec does.
    virtual int Execute();
    // While OnDialogClose (or the DialogClose signal) runs: the id the dialog is closing with,
    // that is the button clicked (or the result of Escape or the close box); 0 at any other time.
    int ClosingButtonId() const { return FClosingButtonId; }

    // --- driving the shown dialog

    // Whether a dialog of this component is shown right now (a run of Execute or Open).
    bool IsRunning() const;

    // --- the events' handlers together with their Qt signals (see the signals below)

    // Each is one callable that runs the event's handler and then emits the signal; it is empty
    // when the handler is unassigned and no slot is connected, and such an event counts as
    // unassigned wherever that decides something (a link then opens in the browser, the form
    // reads and writes a caller's input control itself).
    Qor::TNotifyEvent DialogCreatedHandlers() const;
    Qor::TNotifyEvent DialogTickHandlers() const;
    Qor::TTaskDialogLinkClickEvent DialogLinkClickHandlers() const;
    Qor::TTaskDialogButtonClickEvent DialogButtonClickHandlers() const;
    Qor::TTaskDialogButtonClickEvent DialogRadioSelectHandlers() const;
    Qor::TTaskDialogVerifyClickEvent DialogVerifyClickHandlers() const;
    Qor::TTaskDialogProgressEvent DialogProgressQueryHandlers() const;
    Qor::TTaskDialogCloseEvent DialogCloseHandlers() const;
    Qor::TInputGetTextEvent DialogInputGetTextHandlers() const;
    Qor::TInputSetTextEvent DialogInputSetTextHandlers() const;

    // Runs the dialog form; X, Y: top-left screen position, a negative value leaves that
    // coordinate to DialogPosition. Returns -1 without a component. An exception raised while the
    // form is shown reaches the caller after EmulatedForm is cleared and the form is freed.
    // Freeing the component (or the form's owner) during the run ends the run with 0, touching
    // neither again, as QDialog::exec does when its dialog is freed.
    int ExecuteEmulated(int X, int Y);

public Q_SLOTS:
    // A program works the dialog that is shown right now, as a user would: from an event handler,
    // a timer or a worker thread's queued signal. The native dialog gets its messages, the dialog
    // form has its controls worked. Outside a run each does nothing; called from a thread other
    // than the component's, each is queued to the component's thread.

    // Ends the dialog with Result, through OnDialogClose as every close does (a handler may
    // refuse). The native dialog is sent a click of the button with that id.
    void CloseDialog(int Result);
    // Clicks the button with that id as the user does: a common button (cbClose by 3 or 8), a
    // custom button or command link (100 + n), a radio button (200 + n). A disabled button
    // does nothing in the dialog form.
    void ClickButton(int ButtonID);
    // Enables or disables the button (or radio button) with that id.
    void EnableButton(int ButtonID, bool Enabled = true);
    // The progress bar's position, kept inside ProgressRangeMin..ProgressRangeMax.
    void SetProgressPosition(int Position);
    // The progress bar's state, shown in its colour: normal, red for tpsError, yellow for tpsPaused.
    void SetProgressState(Qor::TTaskProgressState State);
    // Turns the progress bar into a busy bar that shows no position (On) or back into a bar
    // of ProgressRangeMin..ProgressRangeMax. IntervalMs: the native bar's animation step (0: its
    // default).
    void SetProgressMarquee(bool On, int IntervalMs = 0);

    // Shows the dialog form window-modal and returns at once, as QDialog::open does; Finished
    // carries the result when it closes. A dialog of this component that is already shown is
    // not opened again (a warning says so). The native dialog has no such run: Open always
    // shows the dialog form. An exception an event handler throws during an Open run cannot
    // reach a caller: it ends the run with 0 and is reported through qWarning.
    void Open();

Q_SIGNALS:
    // The dialog that Open showed has closed with Result (the button id, 0 when it was ended
    // otherwise).
    void Finished(int Result);

    // One signal for every On… event, emitted right after the event's handler, with the same
    // arguments. A var parameter comes as a pointer to the value the handler has answered: a slot
    // may read it and change it (for example *CanClose = false keeps the dialog open), and the
    // last slot has the last word. The pointers are valid only during the emission, so connect
    // these with a direct connection.
    void DialogCreated(QObject *Sender);
    void DialogTick(QObject *Sender);
    void DialogLinkClick(QObject *Sender, const QString &Href);
    void DialogButtonClick(QObject *Sender, int ButtonID);
    void DialogRadioSelect(QObject *Sender, int ButtonID);
    void DialogVerifyClick(QObject *Sender, bool Checked);
    void DialogProgressQuery(QObject *Sender, int *Position, Qor::TTaskProgressState *State);
    void DialogClose(QObject *Sender, bool *CanClose);
    void DialogInputGetText(QObject *Sender, QString *Text);
    void DialogInputSetText(QObject *Sender, const QString &Text);

    // Change signals: emitted when a setter (or the dialog itself: the chosen radio button, the
    // verification box, the input text written back) really changes the value, never on a
    // set to the same value. Edits made in place through the non-const getters of the owned
    // lists and icon are not seen. (The default arguments let the published properties of a
    // derived class name these as their notify signals.)
    void TitleChanged(const QString &Value = {});
    void ContentChanged(const QString &Value = {});
    void FooterChanged(const QString &Value = {});
    void InstructionChanged(const QString &Value = {});
    void CommonButtonsChanged(Qor::TCommonButtons Value = {});
    void ExpandedTextChanged(const QString &Value = {});
    void CollapsControlTextChanged(const QString &Value = {});
    void ExpandControlTextChanged(const QString &Value = {});
    void ChosenRadioIdChanged(int Value = {});
    void VerificationStateChanged(bool Value = {});
    void VerificationTextChanged(const QString &Value = {});
    void CustomButtonsChanged(const QStringList &Value = {});
    void CustomIconChanged(const QIcon &Value = {});
    void DialogFlagsChanged(Qor::TDialogFlags Value = {});
    void IconChanged(Qor::TTaskDialogIcon Value = {});
    void FooterIconChanged(Qor::TTaskDialogFooterIcon Value = {});
    void DefaultButtonChanged(int Value = {});
    void DialogPositionChanged(Qor::TTaskDialogPosition Value = {});
    void ApplicationIsParentChanged(bool Value = {});
    void InputTypeChanged(Qor::TInputType Value = {});
    void InputTextChanged(const QString &Value = {});
    void InputItemsChanged(const QStringList &Value = {});
    void InputControlChanged(QWidget *Value = {});

protected:
    // Colours and places Form before its modal show (X, Y as for ExecuteEmulated), and stacks
    // it over the owner's window.
    void PrepareForm(TQorMessageForm *Form, int X, int Y);
    // The system's own task dialog (the native run). -1 when the library or its entry point is missing.
    virtual int ExecuteNative();
    // Sends a changed text to the shown native dialog (none while DialogWindowHandle is 0).
    virtual void SendElementText(Qor::TTaskDialogElement Element, const QString &Text);

private:
    QString FTitle;
    QString FContent;
    QString FFooter;
    QString FInstruction;
    Qor::TCommonButtons FCommonButtons;
    QString FExpandedText;
    QString FCollapsControlText;
    QString FExpandControlText;
    int FChosenRadioId = 0;
    bool FVerificationState = false;
    QString FVerificationText;
    QStringList FCustomButtons;
    QIcon FCustomIcon;
    Qor::TDialogFlags FDialogFlags;
    QStringList FRadioCaptions;
    Qor::TWindowHandle FDialogWindowHandle = 0;
    int FProgressRangeMin = 0;
    int FProgressRangeMax = 100;
    Qor::TTaskDialogIcon FIcon = Qor::tiBlank;
    Qor::TTaskDialogFooterIcon FFooterIcon = Qor::tfiBlank;
    int FDefaultButton = 0;
    int FInitialRadioId = 200;
    QPointer<TQorMessageForm> FEmulatedForm;
    Qor::TTaskDialogPosition FDialogPosition = Qor::dpScreenCenter;
    bool FApplicationIsParent = true;
    Qor::TWindowHandle FParentWindowHandle = 0;
    int FMinDialogWidth = 350;
    bool FForceEmulation = false;
    Qor::TInputType FInputType = Qor::itNone;
    QString FInputText;
    QStringList FInputItems;
    QPointer<QWidget> FInputControl;
    bool FRunning = false; // a run (emulated or native) is under way
    int FClosingButtonId = 0;
    friend class Qor::TClosingButtonScope;

    // Places Form on the screen (X, Y as for ExecuteEmulated).
    void PlaceForm(TQorMessageForm *Form, int X, int Y);
    // The form an Open run shows, until it has finished.
    QPointer<TQorMessageForm> FOpenForm;
    // Ends an Open run: forgets the form, frees it later, emits Finished.
    void FinishOpenRun(int Result);
    // Off the component's thread, queues Call to it and answers true: the caller then stops.
    bool QueuedToOwnThread(std::function<void()> Call);
    // Whether Control is the widget that owns the component or one of that widget's parents: such
    // a control cannot be taken into the dialog, which that widget holds.
    bool IsOwnerOrAncestor(const QWidget *Control) const;
    // A run may start only on the application's GUI thread; elsewhere this warns and answers true.
    static bool RefusedOffGuiThread(const char *Where);
    // Sends a message to the shown native dialog; false when none is shown.
    bool SendToNativeDialog(std::uint32_t Message, quintptr WParam, qintptr LParam);

    // Live update of a text setting: stores it and tells a shown dialog (element: native element
    // id). False when the value was already there.
    bool UpdateText(QString &Field, const QString &Value, Qor::TTaskDialogElement Element);
    // A plain store that emits Changed with the stored value when it changed something.
    template <typename T, typename Signal>
    void Store(T &Field, const T &Value, Signal Changed)
    {
        if (Field == Value)
            return;
        Field = Value;
        Q_EMIT(this->*Changed)(Field);
    }
    // The handler of an event and its signal as one callable (see DialogCreatedHandlers).
    template <typename Event, typename Signal>
    Event Handlers(const Event &Handler, Signal SignalMember) const;
};

// The input task dialog: always runs the dialog form, InputType starts at itEdit.
// Published settings as Qt properties; streaming defaults (the values that are not written when
// a form description is stored) as class info "default:<Property>".
class QORINPUTTASKDIALOG_EXPORT TQorInputTaskDialog : public TCustomQorTaskDialog {
    Q_OBJECT
    Q_CLASSINFO("default:ApplicationIsParent", "true")
    Q_CLASSINFO("default:DialogPosition", "dpScreenCenter")
    Q_CLASSINFO("default:FooterIcon", "tfiBlank")
    Q_CLASSINFO("default:Icon", "tiBlank")
    Q_PROPERTY(bool ApplicationIsParent READ ApplicationIsParent WRITE SetApplicationIsParent NOTIFY
                   ApplicationIsParentChanged)
    Q_PROPERTY(QStringList CustomButtons READ CustomButtonsValue WRITE SetCustomButtons NOTIFY CustomButtonsChanged)
    Q_PROPERTY(QIcon CustomIcon READ CustomIconValue WRITE SetCustomIcon NOTIFY CustomIconChanged)
    Q_PROPERTY(Qor::TCommonButtons CommonButtons READ CommonButtons WRITE SetCommonButtons NOTIFY CommonButtonsChanged)
    Q_PROPERTY(int DefaultButton READ DefaultButton WRITE SetDefaultButton NOTIFY DefaultButtonChanged)
    Q_PROPERTY(Qor::TTaskDialogPosition DialogPosition READ DialogPosition WRITE SetDialogPosition NOTIFY
                   DialogPositionChanged)
    Q_PROPERTY(QString ExpandedText READ ExpandedText WRITE SetExpandedText NOTIFY ExpandedTextChanged)
    Q_PROPERTY(QString Footer READ Footer WRITE SetFooter NOTIFY FooterChanged)
    Q_PROPERTY(Qor::TTaskDialogFooterIcon FooterIcon READ FooterIcon WRITE SetFooterIcon NOTIFY FooterIconChanged)
    Q_PROPERTY(Qor::TTaskDialogIcon Icon READ Icon WRITE SetIcon NOTIFY IconChanged)
    Q_PROPERTY(QWidget *InputControl READ InputControl WRITE SetInputControl NOTIFY InputControlChanged)
    Q_PROPERTY(Qor::TInputType InputType READ InputType WRITE SetInputType NOTIFY InputTypeChanged)
    Q_PROPERTY(QString InputText READ InputText WRITE SetInputText NOTIFY InputTextChanged)
    Q_PROPERTY(QStringList InputItems READ InputItemsValue WRITE SetInputItems NOTIFY InputItemsChanged)
    Q_PROPERTY(QString Instruction READ Instruction WRITE SetInstruction NOTIFY InstructionChanged)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle NOTIFY TitleChanged)
    Q_PROPERTY(QString Content READ Content WRITE SetContent NOTIFY ContentChanged)
    Q_PROPERTY(
        QString ExpandControlText READ ExpandControlText WRITE SetExpandControlText NOTIFY ExpandControlTextChanged)
    Q_PROPERTY(
        QString CollapsControlText READ CollapsControlText WRITE SetCollapsControlText NOTIFY CollapsControlTextChanged)
    Q_PROPERTY(QString VerificationText READ VerificationText WRITE SetVerificationText NOTIFY VerificationTextChanged)
    // Not stored with a form description: the options and the results a run writes.
    Q_PROPERTY(
        Qor::TDialogFlags DialogFlags READ DialogFlags WRITE SetDialogFlags NOTIFY DialogFlagsChanged STORED false)
    Q_PROPERTY(int ChosenRadioId READ ChosenRadioId WRITE SetChosenRadioId NOTIFY ChosenRadioIdChanged STORED false)
    Q_PROPERTY(bool VerificationState READ VerificationState WRITE SetVerificationState NOTIFY VerificationStateChanged
                   STORED false)

public:
    explicit TQorInputTaskDialog(QObject *AOwner = nullptr);

    // Always the dialog form, whatever the system offers.
    int Execute() override;

    // One-line input: shows an input dialog (OK and Cancel; Escape cancels) with the given texts
    // and input kind, the preset text and the combo items, stacked over Parent's window, and
    // returns the entered text. Like QInputDialog::getText: when the dialog is not answered with
    // OK (Cancel, Escape or closing the window) the result is a null string and *Ok (if given) is
    // false. A date comes back in the system locale's short date format, its year in four digits.
    static QString getText(QWidget *Parent, const QString &Title, const QString &Instruction, const QString &Content,
                           Qor::TInputType Type = Qor::itEdit, const QString &Preset = {},
                           const QStringList &Items = {}, bool *Ok = nullptr);

private:
    QStringList CustomButtonsValue() const { return CustomButtons(); }
    QIcon CustomIconValue() const { return CustomIcon(); }
    QStringList InputItemsValue() const { return InputItems(); }
};

// Creates the dialog form for Component, configures its window and builds its controls.
// Null without a component. Throws EInvalidCast when ApplicationIsParent is false and the
// component's owner is neither null nor a top-level widget (before any window exists).
namespace Qor {
QORINPUTTASKDIALOG_EXPORT TQorMessageForm *CreateEmulatedForm(TCustomQorTaskDialog *Component);
} // namespace Qor
