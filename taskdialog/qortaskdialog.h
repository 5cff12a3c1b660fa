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

/// The component's enumerations, sets, events, constants and tables, its errors and the loading of
/// its translations.
namespace Qor {

class TClosingButtonScope;

// Enumerations and constants of the component; the enumerations are registered with the meta-object
// system, so properties and QVariant read them by name ("itEdit").
Q_NAMESPACE_EXPORT(QORINPUTTASKDIALOG_EXPORT)

/// A native window handle (0 = none). Only the native run has real windows behind it.
using TWindowHandle = quintptr;

// Enumerations (ordinals from 0 in the order given; the tables below are indexed by them)

/// The main icon: blank, a system icon, or none (tiNotUsed).
enum TTaskDialogIcon : std::uint8_t {
    tiBlank,       ///< A blank picture in the icon column.
    tiWarning,     ///< The warning icon.
    tiQuestion,    ///< The question icon.
    tiError,       ///< The error icon.
    tiInformation, ///< The information icon.
    tiNotUsed,     ///< No icon column (and no custom icon).
    tiShield       ///< The shield icon.
};
Q_ENUM_NS(TTaskDialogIcon)
/// The footer's icon: blank or a system icon.
enum TTaskDialogFooterIcon : std::uint8_t {
    tfiBlank,       ///< No footer icon.
    tfiWarning,     ///< The warning icon.
    tfiQuestion,    ///< The question icon.
    tfiError,       ///< The error icon.
    tfiInformation, ///< The information icon.
    tfiShield       ///< The shield icon.
};
Q_ENUM_NS(TTaskDialogFooterIcon)
/// Where a dialog without a given position is placed: centred on the screen or on the owner's window.
enum TTaskDialogPosition : std::uint8_t {
    dpScreenCenter,   ///< Centred on the screen.
    dpOwnerFormCenter ///< Centred on the owner's window.
};
Q_ENUM_NS(TTaskDialogPosition)
/// The common buttons (captions in CommonButtonCaptions, results in CommonButtonResults).
enum TCommonButton : std::uint8_t {
    cbOK,     ///< OK (idOK).
    cbYes,    ///< Yes (idYes).
    cbNo,     ///< No (idNo).
    cbCancel, ///< Cancel (idCancel).
    cbRetry,  ///< Retry (idRetry).
    cbClose   ///< Close (idAbort in the dialog form, idCloseNative in the native dialog).
};
Q_ENUM_NS(TCommonButton)
/// The kind of input control: line edit, memo, editable combo, combo list, date, the caller's control, none.
enum TInputType : std::uint8_t {
    itEdit,      ///< A one-line edit.
    itMemo,      ///< A multi-line edit.
    itComboEdit, ///< An editable combo box of InputItems.
    itComboList, ///< A combo box that only picks one of InputItems.
    itDate,      ///< A date edit.
    itCustom,    ///< The caller's InputControl.
    itNone       ///< No input control.
};
Q_ENUM_NS(TInputType)
/// The progress bar's state: normal, error or paused.
enum TTaskProgressState : std::uint8_t {
    tpsNormal, ///< Normal.
    tpsError,  ///< Error, shown red.
    tpsPaused  ///< Paused, shown yellow.
};
Q_ENUM_NS(TTaskProgressState)

/// The options of a dialog, members of TDialogFlags.
enum TDialogFlag : std::uint8_t {
    dfHyperlinks,           ///< Links in the texts are active (bit 0).
    dfCommandLinks,         ///< Custom buttons are command links (bit 1).
    dfCommandLinksNoIcon,   ///< Command links without their arrow icon (bit 2).
    dfExpandedByDefault,    ///< The expanded text is shown from the start (bit 3).
    dfExpandFooterArea,     ///< The expanded text goes in the footer area (bit 4).
    dfCanMinimize,          ///< The dialog can be minimised (bit 5).
    dfVerificationChecked,  ///< The verification box starts checked (bit 6).
    dfProgressBar,          ///< A progress bar is shown (bit 7).
    dfMarqueeProgressBar,   ///< A busy progress bar without position is shown (bit 8).
    dfCallbackTimer,        ///< OnDialogTick is called by a timer while the dialog is shown (bit 9).
    dfNoDefaultRadioButton, ///< No radio button starts checked (bit 10).
    dfAllowCancel,          ///< Escape closes the dialog, through Cancel, else No, else Close, else OK (bit 11).
};
Q_ENUM_NS(TDialogFlag)

/// One byte, bit n = TCommonButton n.
using TCommonButtons = TSet<TCommonButton, std::uint8_t>;
/// Two bytes, bit n = TDialogFlag n.
using TDialogFlags = TSet<TDialogFlag, std::uint16_t>;

/// Members combine into sets as QFlags' flags do: cbOK | cbCancel, flags & ~dfAllowCancel.
constexpr TCommonButtons operator|(TCommonButton A, TCommonButton B) { return TCommonButtons{A, B}; }
/// The set of every bit but A's, for masks.
constexpr TCommonButtons operator~(TCommonButton A) { return ~TCommonButtons(A); }
/// The set of A and B.
constexpr TDialogFlags operator|(TDialogFlag A, TDialogFlag B) { return TDialogFlags{A, B}; }
/// The set of every bit but A's, for masks.
constexpr TDialogFlags operator~(TDialogFlag A) { return ~TDialogFlags(A); }

/// The number of TCommonButton members.
constexpr int CommonButtonCount = 6;
/// The number of TTaskDialogIcon members.
constexpr int MainIconCount = 7;
/// The number of TTaskDialogFooterIcon members.
constexpr int FooterIconCount = 6;

// ---------------------------------------------------------------------------------------------
// Events. "Assigned" means the std::function is set; var parameters are references.

/// An event with no arguments but its sender.
using TNotifyEvent = std::function<void(QObject *Sender)>;
/// An event about the button (or radio button) with id ButtonID.
using TTaskDialogButtonClickEvent = std::function<void(QObject *Sender, int ButtonID)>;
/// An event about the verification box, Checked its new state.
using TTaskDialogVerifyClickEvent = std::function<void(QObject *Sender, bool Checked)>;
/// The close query: clearing CanClose keeps the dialog open.
using TTaskDialogCloseEvent = std::function<void(QObject *Sender, bool &CanClose)>;
/// Reads a caller's input control into Text.
using TInputGetTextEvent = std::function<void(QObject *Sender, QString &Text)>;
/// Writes Text into a caller's input control.
using TInputSetTextEvent = std::function<void(QObject *Sender, const QString &Text)>;
/// A click of the link to Href.
using TTaskDialogLinkClickEvent = std::function<void(QObject *Sender, const QString &Href)>;
/// The progress query: the handler answers the bar's Position and State.
using TTaskDialogProgressEvent = std::function<void(QObject *Sender, int &Position, TTaskProgressState &State)>;

// ---------------------------------------------------------------------------------------------
// Button ids and system icon ids

/// Result of the OK button.
constexpr int idOK = 1;
/// Result of the Cancel button (and of Escape when cancelling is allowed).
constexpr int idCancel = 2;
constexpr int idAbort = 3; ///< cbClose in the dialog form
/// Result of the Retry button.
constexpr int idRetry = 4;
/// Result of the Yes button.
constexpr int idYes = 6;
/// Result of the No button.
constexpr int idNo = 7;
constexpr int idCloseNative = 8; ///< cbClose in the native dialog
/// Id of the first custom button or command link; the n-th has 100 + n.
constexpr int CustomButtonIdBase = 100;
/// Id of the first radio button; the n-th has 200 + n.
constexpr int RadioButtonIdBase = 200;

/// Elements of a shown native dialog whose text a setter replaces.
enum TTaskDialogElement : int { teContent = 0, teExpandedInformation = 1, teFooter = 2, teMainInstruction = 3 };
Q_ENUM_NS(TTaskDialogElement)

/// System icon id of the error (hand) icon.
constexpr int idiHand = 32513;
/// System icon id of the question icon.
constexpr int idiQuestion = 32514;
/// System icon id of the warning (exclamation) icon.
constexpr int idiExclamation = 32515;
/// System icon id of the information (asterisk) icon.
constexpr int idiAsterisk = 32516;
/// System icon id of the system logo icon.
constexpr int idiWinLogo = 32517;

// ---------------------------------------------------------------------------------------------
// Unit tables (one instance each for the whole program)

/// Button captions "OK", "&Yes", "&No", "Cancel", "&Retry", "&Close" in the language of the installed
/// translators: Qt's own standard-button texts (context "QPlatformTheme", translated by Qt's
/// qtbase_*.qm), else the component's own translation (context "TCustomQorTaskDialog"), else English. Looked up on first use and again by
/// RefreshCommonButtonCaptions, which every dialog build calls.
QORINPUTTASKDIALOG_EXPORT const std::array<QString, CommonButtonCount> &CommonButtonCaptions();
/// Looks the captions up anew after a change of translators; a changed caption's width in
/// CommonButtonWidths goes back to 0 so that the next dialog measures it.
QORINPUTTASKDIALOG_EXPORT void RefreshCommonButtonCaptions();
/// Object names given to the common buttons: "OK", "Yes", "No", "Cancel", "Retry", "Abort".
extern QORINPUTTASKDIALOG_EXPORT const std::array<const char *, CommonButtonCount> CommonButtonNames;
/// Modal results of the common buttons: 1, 6, 7, 2, 4, 3.
extern QORINPUTTASKDIALOG_EXPORT const std::array<int, CommonButtonCount> CommonButtonResults;
/// Measured caption widths in pixels, 0 until a dialog measures them. They hold for the captions
/// and the font they were measured in: a change of translation or a dialog in another font measures
/// them anew.
extern QORINPUTTASKDIALOG_EXPORT std::array<int, CommonButtonCount> CommonButtonWidths;
/// System icon ids by TTaskDialogIcon: 32516, 32515, 32514, 32513, 32516, 0, 32513 (0 = no icon).
extern QORINPUTTASKDIALOG_EXPORT const std::array<int, MainIconCount> MainIconIds;
/// System icon ids by TTaskDialogFooterIcon: 0, 32515, 32514, 32513, 32516, 32517.
extern QORINPUTTASKDIALOG_EXPORT const std::array<int, FooterIconCount> FooterIconIds;

} // namespace Qor

// ---------------------------------------------------------------------------------------------

/// Settings, events and results of one task dialog. Owner = QObject parent, name = objectName.
/// Members whose writers do more than store (texts that update a shown dialog, owned objects that
/// are copied) have a getter and a Set… writer; the owned lists and icon can also be edited in
/// place through the non-const getter.
class QORINPUTTASKDIALOG_EXPORT TCustomQorTaskDialog : public QObject {
    Q_OBJECT

public:
    /// A component owned by AOwner (its QObject parent).
    explicit TCustomQorTaskDialog(QObject *AOwner = nullptr);
    /// Frees the component; the form of an Open run goes with it, without a Finished signal.
    ~TCustomQorTaskDialog() override;

    TCustomQorTaskDialog(const TCustomQorTaskDialog &) = delete;
    TCustomQorTaskDialog &operator=(const TCustomQorTaskDialog &) = delete;

    // --- settings and results, in declaration order

    /// The dialog window's title.
    const QString &Title() const { return FTitle; }
    /// Sets the dialog window's title.
    void SetTitle(const QString &Value);
    /// The main text, below the instruction (markup allowed).
    const QString &Content() const { return FContent; }
    /// Sets the main text, below the instruction (markup allowed).
    void SetContent(const QString &Value); ///< updates a shown dialog
    /// The footer text at the bottom of the dialog.
    const QString &Footer() const { return FFooter; }
    /// Sets the footer text at the bottom of the dialog.
    void SetFooter(const QString &Value); ///< updates a shown dialog
    /// The main instruction, the large text at the top.
    const QString &Instruction() const { return FInstruction; }
    /// Sets the main instruction, the large text at the top.
    void SetInstruction(const QString &Value); ///< updates a shown dialog
    /// The common buttons shown (a set of TCommonButton).
    Qor::TCommonButtons CommonButtons() const { return FCommonButtons; }
    /// Sets the common buttons shown (a set of TCommonButton).
    void SetCommonButtons(Qor::TCommonButtons Value);
    /// The text that the expand control shows and hides.
    const QString &ExpandedText() const { return FExpandedText; }
    /// Sets the text that the expand control shows and hides.
    void SetExpandedText(const QString &Value); ///< updates a shown dialog
    /// The caption of the expand control while the expanded text is shown.
    const QString &CollapsControlText() const { return FCollapsControlText; }
    /// Sets the caption of the expand control while the expanded text is shown.
    void SetCollapsControlText(const QString &Value);
    /// The caption of the expand control while the expanded text is hidden.
    const QString &ExpandControlText() const { return FExpandControlText; }
    /// Sets the caption of the expand control while the expanded text is hidden.
    void SetExpandControlText(const QString &Value);
    /// The id of the radio button chosen (a result of the run).
    int ChosenRadioId() const { return FChosenRadioId; }
    /// Sets the id of the radio button chosen (a result of the run).
    void SetChosenRadioId(int Value);
    /// Whether the verification check box is checked (set before, read after a run).
    bool VerificationState() const { return FVerificationState; }
    /// Sets whether the verification check box is checked (set before, read after a run).
    void SetVerificationState(bool Value);
    /// The caption of the verification check box (none when empty).
    const QString &VerificationText() const { return FVerificationText; }
    /// Sets the caption of the verification check box (none when empty).
    void SetVerificationText(const QString &Value);
    /// The captions of the custom buttons or command links, one a line (ids from 100); editable in place.
    QStringList &CustomButtons() { return FCustomButtons; }
    /// The captions of the custom buttons or command links, one a line (ids from 100).
    const QStringList &CustomButtons() const { return FCustomButtons; }
    /// Sets the captions of the custom buttons or command links, one a line (ids from 100).
    void SetCustomButtons(const QStringList &Value); ///< copies the lines
    /// The icon shown instead of a system icon when it is not null; editable in place.
    QIcon &CustomIcon() { return FCustomIcon; }
    /// The icon shown instead of a system icon when it is not null.
    const QIcon &CustomIcon() const { return FCustomIcon; }
    /// Sets the icon shown instead of a system icon when it is not null.
    void SetCustomIcon(const QIcon &Value); ///< copies the icon
    /// The options of the dialog (a set of TDialogFlag).
    Qor::TDialogFlags DialogFlags() const { return FDialogFlags; }
    /// Sets the options of the dialog (a set of TDialogFlag).
    void SetDialogFlags(Qor::TDialogFlags Value);
    /// The captions of the radio buttons, one a line (ids from 200); editable in place.
    QStringList &RadioCaptions() { return FRadioCaptions; }
    /// The captions of the radio buttons, one a line (ids from 200).
    const QStringList &RadioCaptions() const { return FRadioCaptions; }
    /// Sets the captions of the radio buttons, one a line (ids from 200).
    void SetRadioCaptions(const QStringList &Value) { FRadioCaptions = Value; }
    /// The native window handle of the shown native dialog (0 when none).
    Qor::TWindowHandle DialogWindowHandle() const { return FDialogWindowHandle; }
    /// Sets the native window handle of the shown native dialog (0 when none).
    void SetDialogWindowHandle(Qor::TWindowHandle Value) { FDialogWindowHandle = Value; }

    /// Handler called when the dialog has been created, before it is shown.
    Qor::TNotifyEvent OnDialogCreated;
    /// Handler called when the dialog's timer has ticked (with dfCallbackTimer).
    Qor::TNotifyEvent OnDialogTick;

    /// The progress bar's lowest position.
    int ProgressRangeMin() const { return FProgressRangeMin; }
    /// Sets the progress bar's lowest position.
    void SetProgressRangeMin(int Value) { FProgressRangeMin = Value; }
    /// The progress bar's highest position.
    int ProgressRangeMax() const { return FProgressRangeMax; }
    /// Sets the progress bar's highest position.
    void SetProgressRangeMax(int Value) { FProgressRangeMax = Value; }

    /// Handler called when a link in a text has been clicked (Href: its target).
    Qor::TTaskDialogLinkClickEvent OnDialogLinkClick;
    /// Handler called when a button has been clicked (ButtonID: its id).
    Qor::TTaskDialogButtonClickEvent OnDialogButtonClick;
    /// Handler called when a radio button has been chosen (ButtonID: its id).
    Qor::TTaskDialogButtonClickEvent OnDialogRadioSelect;
    /// Handler called when the verification box has been clicked (Checked: its new state).
    Qor::TTaskDialogVerifyClickEvent OnDialogVerifyClick;
    /// Handler called when the progress bar asks for its position and state.
    Qor::TTaskDialogProgressEvent OnDialogProgressQuery;
    /// Handler called when the dialog is about to close; clearing CanClose keeps it open.
    Qor::TTaskDialogCloseEvent OnDialogClose;
    /// Handler called when the form reads the text of a caller's input control into Text.
    Qor::TInputGetTextEvent OnDialogInputGetText;
    /// Handler called when the form writes Text into a caller's input control.
    Qor::TInputSetTextEvent OnDialogInputSetText;

    /// The main icon.
    Qor::TTaskDialogIcon Icon() const { return FIcon; }
    /// Sets the main icon.
    void SetIcon(Qor::TTaskDialogIcon Value);
    /// The footer's icon.
    Qor::TTaskDialogFooterIcon FooterIcon() const { return FFooterIcon; }
    /// Sets the footer's icon.
    void SetFooterIcon(Qor::TTaskDialogFooterIcon Value);
    /// The id of the default button (0: the first one).
    int DefaultButton() const { return FDefaultButton; }
    /// Sets the id of the default button (or 0, or -1 for no default button).
    void SetDefaultButton(int Value);
    /// The id of the radio button checked when the dialog is shown.
    int InitialRadioId() const { return FInitialRadioId; }
    /// Sets the id of the radio button checked when the dialog is shown.
    void SetInitialRadioId(int Value) { FInitialRadioId = Value; }
    /// The form of the emulated run while it is under way, else null.
    /// The form's class is the library's own (its header is not installed): to a program the
    /// pointer is opaque; DialogWidget gives the same form as the QDialog it is.
    TQorMessageForm *EmulatedForm() const;
    /// The form of the emulated run as a QDialog, else null.
    QDialog *DialogWidget() const;
    /// Where the dialog is placed when no position is given.
    Qor::TTaskDialogPosition DialogPosition() const { return FDialogPosition; }
    /// Sets where the dialog is placed when no position is given.
    void SetDialogPosition(Qor::TTaskDialogPosition Value);
    /// Whether the dialog is stacked over the owner's window (else it has no owner window).
    bool ApplicationIsParent() const { return FApplicationIsParent; }
    /// Sets whether the application owns the dialog (false: the component's owner, a top-level widget, does).
    void SetApplicationIsParent(bool Value);
    /// The native handle of the window the native dialog is stacked over (0: none).
    Qor::TWindowHandle ParentWindowHandle() const { return FParentWindowHandle; }
    /// Sets the native handle of the window the native dialog is stacked over (0: none).
    void SetParentWindowHandle(Qor::TWindowHandle Value) { FParentWindowHandle = Value; }
    /// The smallest width of the dialog in pixels.
    int MinDialogWidth() const { return FMinDialogWidth; }
    /// Sets the smallest width of the dialog in pixels.
    void SetMinDialogWidth(int Value) { FMinDialogWidth = Value; }
    /// Whether Execute runs the dialog form even where a native task dialog exists.
    bool ForceEmulation() const { return FForceEmulation; }
    /// Sets whether Execute runs the dialog form even where a native task dialog exists.
    void SetForceEmulation(bool Value) { FForceEmulation = Value; }
    /// The kind of input control the dialog shows.
    Qor::TInputType InputType() const { return FInputType; }
    /// Sets the kind of input control the dialog shows.
    void SetInputType(Qor::TInputType Value);
    /// The text of the input control: set before the run, read after it.
    const QString &InputText() const { return FInputText; }
    /// Sets the text of the input control: set before the run, read after it.
    void SetInputText(const QString &Value);
    /// The items of a combo input control, one a line; editable in place.
    QStringList &InputItems() { return FInputItems; }
    /// The items of a combo input control, one a line.
    const QStringList &InputItems() const { return FInputItems; }
    /// Sets the items of a combo input control, one a line.
    void SetInputItems(const QStringList &Value); ///< copies the lines
    /// The caller's control for itCustom; borrowed, never freed (cleared if the control dies).
    QWidget *InputControl() const { return FInputControl.data(); }
    /// Sets the caller's own input control for itCustom.
    void SetInputControl(QWidget *Value);

    // --- overridable control operations (the dialog form makes its buttons through these)

    /// A standard push button owned by (and a child of) AOwner.
    virtual QPushButton *CreateButton(QWidget *AOwner);
    /// A standard radio button owned by (and a child of) AOwner.
    virtual QRadioButton *CreateRadioButton(QWidget *AOwner);
    /// Checks or unchecks RadioButton.
    virtual void SetRadioChecked(QRadioButton *RadioButton, bool Value);
    /// Caption of any control: its "text" property, else its "title", else its window title.
    virtual void SetControlCaption(QWidget *Control, const QString &Value);
    /// The button's caption. This, the next three and GetButtonModalResult act only on a QPushButton
    /// or a descendant.
    virtual void SetButtonCaption(QWidget *Control, const QString &Value);
    /// Whether Escape presses the button.
    virtual void SetButtonCancel(QWidget *Control, bool Value);
    /// Whether the button is the default button.
    virtual void SetButtonDefault(QWidget *Control, bool Value);
    /// The result the dialog ends with when the button is clicked.
    virtual void SetButtonModalResult(QWidget *Control, int Value);
    /// The result the button ends the dialog with (0 for anything but a push button).
    virtual int GetButtonModalResult(QWidget *Control);

    /// Runs the dialog and returns the id of the button that closed it. While a run of this
    /// component is under way (Execute called again from one of its handlers) it refuses with a
    /// warning and returns -1, as QDialog::exec does.
    virtual int Execute();
    /// While OnDialogClose (or the DialogClose signal) runs: the id the dialog is closing with,
    /// that is the button clicked (or the result of Escape or the close box); 0 at any other time.
    int ClosingButtonId() const { return FClosingButtonId; }

    // --- driving the shown dialog

    /// Whether a dialog of this component is shown right now (a run of Execute or Open).
    bool IsRunning() const;

    // --- the events' handlers together with their Qt signals (see the signals below)

    /// Each is one callable that runs the event's handler and then emits the signal; it is empty
    /// when the handler is unassigned and no slot is connected, and such an event counts as
    /// unassigned wherever that decides something (a link then opens in the browser, the form
    /// reads and writes a caller's input control itself).
    Qor::TNotifyEvent DialogCreatedHandlers() const;
    /// OnDialogTick followed by the DialogTick signal.
    Qor::TNotifyEvent DialogTickHandlers() const;
    /// OnDialogLinkClick followed by the DialogLinkClick signal.
    Qor::TTaskDialogLinkClickEvent DialogLinkClickHandlers() const;
    /// OnDialogButtonClick followed by the DialogButtonClick signal.
    Qor::TTaskDialogButtonClickEvent DialogButtonClickHandlers() const;
    /// OnDialogRadioSelect followed by the DialogRadioSelect signal.
    Qor::TTaskDialogButtonClickEvent DialogRadioSelectHandlers() const;
    /// OnDialogVerifyClick followed by the DialogVerifyClick signal.
    Qor::TTaskDialogVerifyClickEvent DialogVerifyClickHandlers() const;
    /// OnDialogProgressQuery followed by the DialogProgressQuery signal.
    Qor::TTaskDialogProgressEvent DialogProgressQueryHandlers() const;
    /// OnDialogClose followed by the DialogClose signal.
    Qor::TTaskDialogCloseEvent DialogCloseHandlers() const;
    /// OnDialogInputGetText followed by the DialogInputGetText signal.
    Qor::TInputGetTextEvent DialogInputGetTextHandlers() const;
    /// OnDialogInputSetText followed by the DialogInputSetText signal.
    Qor::TInputSetTextEvent DialogInputSetTextHandlers() const;

    /// Runs the dialog form; X, Y: top-left screen position, a negative value leaves that
    /// coordinate to DialogPosition. Returns -1 without a component. An exception raised while the
    /// form is shown reaches the caller after EmulatedForm is cleared and the form is freed.
    /// Freeing the component (or the form's owner) during the run ends the run with 0, touching
    /// neither again, as QDialog::exec does when its dialog is freed.
    int ExecuteEmulated(int X, int Y);

public Q_SLOTS:
    // A program works the dialog that is shown right now, as a user would: from an event handler,
    // a timer or a worker thread's queued signal. The native dialog gets its messages, the dialog
    // form has its controls worked. Outside a run each does nothing; called from a thread other
    // than the component's, each is queued to the component's thread.

    /// Ends the dialog with Result, through OnDialogClose as every close does (a handler may
    /// refuse). The native dialog is sent a click of the button with that id.
    void CloseDialog(int Result);
    /// Clicks the button with that id as the user does: a common button (cbClose by 3 or 8), a
    /// custom button or command link (100 + n), a radio button (200 + n). A disabled button
    /// does nothing in the dialog form.
    void ClickButton(int ButtonID);
    /// Enables or disables the button (or radio button) with that id.
    void EnableButton(int ButtonID, bool Enabled = true);
    /// The progress bar's position, kept inside ProgressRangeMin..ProgressRangeMax.
    void SetProgressPosition(int Position);
    /// The progress bar's state, shown in its colour: normal, red for tpsError, yellow for tpsPaused.
    void SetProgressState(Qor::TTaskProgressState State);
    /// Turns the progress bar into a busy bar that shows no position (On) or back into a bar
    /// of ProgressRangeMin..ProgressRangeMax. IntervalMs: the native bar's animation step (0: its
    /// default).
    void SetProgressMarquee(bool On, int IntervalMs = 0);

    /// Shows the dialog form window-modal and returns at once, as QDialog::open does; Finished
    /// carries the result when it closes. A dialog of this component that is already shown is
    /// not opened again (a warning says so). The native dialog has no such run: Open always
    /// shows the dialog form. An exception an event handler throws during an Open run cannot
    /// reach a caller: it ends the run with 0 and is reported through qWarning.
    void Open();

Q_SIGNALS:
    /// The dialog that Open showed has closed with Result (the button id, 0 when it was ended
    /// otherwise).
    void Finished(int Result);

    /// One signal for every On… event, emitted right after the event's handler, with the same
    /// arguments. A var parameter comes as a pointer to the value the handler has answered: a slot
    /// may read it and change it (for example *CanClose = false keeps the dialog open), and the
    /// last slot has the last word. The pointers are valid only during the emission, so connect
    /// these with a direct connection.
    void DialogCreated(QObject *Sender);
    /// Emitted after OnDialogTick when the dialog's timer has ticked (with dfCallbackTimer).
    void DialogTick(QObject *Sender);
    /// Emitted after OnDialogLinkClick when a link in a text has been clicked (Href: its target).
    void DialogLinkClick(QObject *Sender, const QString &Href);
    /// Emitted after OnDialogButtonClick when a button has been clicked (ButtonID: its id).
    void DialogButtonClick(QObject *Sender, int ButtonID);
    /// Emitted after OnDialogRadioSelect when a radio button has been chosen (ButtonID: its id).
    void DialogRadioSelect(QObject *Sender, int ButtonID);
    /// Emitted after OnDialogVerifyClick when the verification box has been clicked (Checked: its new state).
    void DialogVerifyClick(QObject *Sender, bool Checked);
    /// Emitted after OnDialogProgressQuery when the progress bar asks for its position and state.
    void DialogProgressQuery(QObject *Sender, int *Position, Qor::TTaskProgressState *State);
    /// Emitted after OnDialogClose when the dialog is about to close; clearing CanClose keeps it open.
    void DialogClose(QObject *Sender, bool *CanClose);
    /// Emitted after OnDialogInputGetText when the form reads the text of a caller's input control into Text.
    void DialogInputGetText(QObject *Sender, QString *Text);
    /// Emitted after OnDialogInputSetText when the form writes Text into a caller's input control.
    void DialogInputSetText(QObject *Sender, const QString &Text);

    /// Change signals: emitted when a setter (or the dialog itself: the chosen radio button, the
    /// verification box, the input text written back) really changes the value, never on a
    /// set to the same value. Edits made in place through the non-const getters of the owned
    /// lists and icon are not seen. (The default arguments let the published properties of a
    /// derived class name these as their notify signals.)
    void TitleChanged(const QString &Value = {});
    /// Emitted when the main text, below the instruction (markup allowed) has changed.
    void ContentChanged(const QString &Value = {});
    /// Emitted when the footer text at the bottom of the dialog has changed.
    void FooterChanged(const QString &Value = {});
    /// Emitted when the main instruction, the large text at the top has changed.
    void InstructionChanged(const QString &Value = {});
    /// Emitted when the common buttons shown (a set of TCommonButton) has changed.
    void CommonButtonsChanged(Qor::TCommonButtons Value = {});
    /// Emitted when the text that the expand control shows and hides has changed.
    void ExpandedTextChanged(const QString &Value = {});
    /// Emitted when the caption of the expand control while the expanded text is shown has changed.
    void CollapsControlTextChanged(const QString &Value = {});
    /// Emitted when the caption of the expand control while the expanded text is hidden has changed.
    void ExpandControlTextChanged(const QString &Value = {});
    /// Emitted when the id of the radio button chosen (a result of the run) has changed.
    void ChosenRadioIdChanged(int Value = {});
    /// Emitted when whether the verification check box is checked (set before, read after a run) has changed.
    void VerificationStateChanged(bool Value = {});
    /// Emitted when the caption of the verification check box (none when empty) has changed.
    void VerificationTextChanged(const QString &Value = {});
    /// Emitted when the captions of the custom buttons or command links, one a line (ids from 100) has changed.
    void CustomButtonsChanged(const QStringList &Value = {});
    /// Emitted when the icon shown instead of a system icon when it is not null has changed.
    void CustomIconChanged(const QIcon &Value = {});
    /// Emitted when the options of the dialog (a set of TDialogFlag) has changed.
    void DialogFlagsChanged(Qor::TDialogFlags Value = {});
    /// Emitted when the main icon has changed.
    void IconChanged(Qor::TTaskDialogIcon Value = {});
    /// Emitted when the footer's icon has changed.
    void FooterIconChanged(Qor::TTaskDialogFooterIcon Value = {});
    /// Emitted when the id of the default button (or 0, or -1 for no default button) has changed.
    void DefaultButtonChanged(int Value = {});
    /// Emitted when where the dialog is placed when no position is given has changed.
    void DialogPositionChanged(Qor::TTaskDialogPosition Value = {});
    /// Emitted when whether the application owns the dialog (false: the component's owner, a top-level widget, does) has changed.
    void ApplicationIsParentChanged(bool Value = {});
    /// Emitted when the kind of input control the dialog shows has changed.
    void InputTypeChanged(Qor::TInputType Value = {});
    /// Emitted when the text of the input control: set before the run, read after it has changed.
    void InputTextChanged(const QString &Value = {});
    /// Emitted when the items of a combo input control, one a line has changed.
    void InputItemsChanged(const QStringList &Value = {});
    /// Emitted when the caller's own input control for itCustom has changed.
    void InputControlChanged(QWidget *Value = {});

protected:
    /// Colours and places Form before its modal show (X, Y as for ExecuteEmulated), and stacks
    /// it over the owner's window.
    void PrepareForm(TQorMessageForm *Form, int X, int Y);
    /// The system's own task dialog (the native run). -1 when the library or its entry point is missing.
    virtual int ExecuteNative();
    /// Sends a changed text to the shown native dialog (none while DialogWindowHandle is 0).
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
    bool FRunning = false; ///< a run (emulated or native) is under way
    int FClosingButtonId = 0;
    friend class Qor::TClosingButtonScope;

    /// Places Form on the screen (X, Y as for ExecuteEmulated).
    void PlaceForm(TQorMessageForm *Form, int X, int Y);
    /// The form an Open run shows, until it has finished.
    QPointer<TQorMessageForm> FOpenForm;
    /// Ends an Open run: forgets the form, frees it later, emits Finished.
    void FinishOpenRun(int Result);
    /// Off the component's thread, queues Call to it and answers true: the caller then stops.
    bool QueuedToOwnThread(std::function<void()> Call);
    /// Whether Control is the widget that owns the component or one of that widget's parents: such
    /// a control cannot be taken into the dialog, which that widget holds.
    bool IsOwnerOrAncestor(const QWidget *Control) const;
    /// A run may start only on the application's GUI thread; elsewhere this warns and answers true.
    static bool RefusedOffGuiThread(const char *Where);
    /// Sends a message to the shown native dialog; false when none is shown.
    bool SendToNativeDialog(std::uint32_t Message, quintptr WParam, qintptr LParam);

    /// Live update of a text setting: stores it and tells a shown dialog (element: native element
    /// id). False when the value was already there.
    bool UpdateText(QString &Field, const QString &Value, Qor::TTaskDialogElement Element);
    /// A plain store that emits Changed with the stored value when it changed something.
    template <typename T, typename Signal>
    void Store(T &Field, const T &Value, Signal Changed)
    {
        if (Field == Value)
            return;
        Field = Value;
        Q_EMIT(this->*Changed)(Field);
    }
    /// The handler of an event and its signal as one callable (see DialogCreatedHandlers).
    template <typename Event, typename Signal>
    Event Handlers(const Event &Handler, Signal SignalMember) const;
};

/// The input task dialog: always runs the dialog form, InputType starts at itEdit.
/// Published settings as Qt properties; streaming defaults (the values that are not written when
/// a form description is stored) as class info "default:<Property>".
class QORINPUTTASKDIALOG_EXPORT TQorInputTaskDialog : public TCustomQorTaskDialog {
    Q_OBJECT
    Q_CLASSINFO("default:ApplicationIsParent", "true")
    Q_CLASSINFO("default:DialogPosition", "dpScreenCenter")
    Q_CLASSINFO("default:FooterIcon", "tfiBlank")
    Q_CLASSINFO("default:Icon", "tiBlank")
    /// The property of whether the application owns the dialog (false: the component's owner, a top-level widget, does).
    Q_PROPERTY(bool ApplicationIsParent READ ApplicationIsParent WRITE SetApplicationIsParent NOTIFY
                   ApplicationIsParentChanged)
    /// The property of the captions of the custom buttons or command links, one a line (ids from 100).
    Q_PROPERTY(QStringList CustomButtons READ CustomButtonsValue WRITE SetCustomButtons NOTIFY CustomButtonsChanged)
    /// The property of the icon shown instead of a system icon when it is not null.
    Q_PROPERTY(QIcon CustomIcon READ CustomIconValue WRITE SetCustomIcon NOTIFY CustomIconChanged)
    /// The property of the common buttons shown (a set of TCommonButton).
    Q_PROPERTY(Qor::TCommonButtons CommonButtons READ CommonButtons WRITE SetCommonButtons NOTIFY CommonButtonsChanged)
    /// The property of the id of the default button (or 0, or -1 for no default button).
    Q_PROPERTY(int DefaultButton READ DefaultButton WRITE SetDefaultButton NOTIFY DefaultButtonChanged)
    /// The property of where the dialog is placed when no position is given.
    Q_PROPERTY(Qor::TTaskDialogPosition DialogPosition READ DialogPosition WRITE SetDialogPosition NOTIFY
                   DialogPositionChanged)
    /// The property of the text that the expand control shows and hides.
    Q_PROPERTY(QString ExpandedText READ ExpandedText WRITE SetExpandedText NOTIFY ExpandedTextChanged)
    /// The property of the footer text at the bottom of the dialog.
    Q_PROPERTY(QString Footer READ Footer WRITE SetFooter NOTIFY FooterChanged)
    /// The property of the footer's icon.
    Q_PROPERTY(Qor::TTaskDialogFooterIcon FooterIcon READ FooterIcon WRITE SetFooterIcon NOTIFY FooterIconChanged)
    /// The property of the main icon.
    Q_PROPERTY(Qor::TTaskDialogIcon Icon READ Icon WRITE SetIcon NOTIFY IconChanged)
    /// The property of the caller's own input control for itCustom.
    Q_PROPERTY(QWidget *InputControl READ InputControl WRITE SetInputControl NOTIFY InputControlChanged)
    /// The property of the kind of input control the dialog shows.
    Q_PROPERTY(Qor::TInputType InputType READ InputType WRITE SetInputType NOTIFY InputTypeChanged)
    /// The property of the text of the input control: set before the run, read after it.
    Q_PROPERTY(QString InputText READ InputText WRITE SetInputText NOTIFY InputTextChanged)
    /// The property of the items of a combo input control, one a line.
    Q_PROPERTY(QStringList InputItems READ InputItemsValue WRITE SetInputItems NOTIFY InputItemsChanged)
    /// The property of the main instruction, the large text at the top.
    Q_PROPERTY(QString Instruction READ Instruction WRITE SetInstruction NOTIFY InstructionChanged)
    /// The property of the dialog window's title.
    Q_PROPERTY(QString Title READ Title WRITE SetTitle NOTIFY TitleChanged)
    /// The property of the main text, below the instruction (markup allowed).
    Q_PROPERTY(QString Content READ Content WRITE SetContent NOTIFY ContentChanged)
    /// The property of the caption of the expand control while the expanded text is hidden.
    Q_PROPERTY(
        QString ExpandControlText READ ExpandControlText WRITE SetExpandControlText NOTIFY ExpandControlTextChanged)
    /// The property of the caption of the expand control while the expanded text is shown.
    Q_PROPERTY(
        QString CollapsControlText READ CollapsControlText WRITE SetCollapsControlText NOTIFY CollapsControlTextChanged)
    /// The property of the caption of the verification check box (none when empty).
    Q_PROPERTY(QString VerificationText READ VerificationText WRITE SetVerificationText NOTIFY VerificationTextChanged)
    // Not stored with a form description: the options and the results a run writes.
    /// The property of the options of the dialog; not stored.
    Q_PROPERTY(
        Qor::TDialogFlags DialogFlags READ DialogFlags WRITE SetDialogFlags NOTIFY DialogFlagsChanged STORED false)
    /// The property of the id of the radio button chosen (a result of the run).
    Q_PROPERTY(int ChosenRadioId READ ChosenRadioId WRITE SetChosenRadioId NOTIFY ChosenRadioIdChanged STORED false)
    /// The property of whether the verification check box is checked (set before, read after a run).
    Q_PROPERTY(bool VerificationState READ VerificationState WRITE SetVerificationState NOTIFY VerificationStateChanged
                   STORED false)

public:
    /// A component owned by AOwner, its InputType itEdit.
    explicit TQorInputTaskDialog(QObject *AOwner = nullptr);

    /// Always the dialog form, whatever the system offers.
    int Execute() override;

    /// One-line input: shows an input dialog (OK and Cancel; Escape cancels) with the given texts
    /// and input kind, the preset text and the combo items, stacked over Parent's window, and
    /// returns the entered text. Like QInputDialog::getText: when the dialog is not answered with
    /// OK (Cancel, Escape or closing the window) the result is a null string and *Ok (if given) is
    /// false. A date comes back in the system locale's short date format, its year in four digits.
    static QString getText(QWidget *Parent, const QString &Title, const QString &Instruction, const QString &Content,
                           Qor::TInputType Type = Qor::itEdit, const QString &Preset = {},
                           const QStringList &Items = {}, bool *Ok = nullptr);

private:
    QStringList CustomButtonsValue() const { return CustomButtons(); }
    QIcon CustomIconValue() const { return CustomIcon(); }
    QStringList InputItemsValue() const { return InputItems(); }
};

namespace Qor {
/// Creates the dialog form for Component, configures its window and builds its controls.
/// Null without a component. Throws EInvalidCast when ApplicationIsParent is false and the
/// component's owner is neither null nor a top-level widget (before any window exists).
QORINPUTTASKDIALOG_EXPORT TQorMessageForm *CreateEmulatedForm(TCustomQorTaskDialog *Component);
} // namespace Qor
