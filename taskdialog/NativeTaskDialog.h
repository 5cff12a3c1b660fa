#pragma once

// The system task dialog's protocol: the configuration and button records in their 32-bit
// layout, the notification and message codes, the per-run storage the records point into, the
// host that loads and runs the system dialog, and the callback that turns its notifications into
// the component's events.
//
// Pointer members of the records are 32-bit slots. A slot is not a machine address: it names an
// object in the run's TNativeRunStorage (0 = null), which the host resolves. This keeps the
// records byte-exact on a 64-bit process while everything they refer to stays alive for the run.

#include "systemservices.h"

#include <QIcon>
#include <QString>
#include <QtGlobal>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class QWidget;
class TCustomQorTaskDialog;
class TNativeDialogHost;

// ---------------------------------------------------------------------------------------------
// Codes of the protocol

// Callback results.
constexpr std::int32_t S_OK = 0;
constexpr std::int32_t S_FALSE = 1;

// Notifications (the callback's Notification).
constexpr std::uint32_t TDN_CREATED = 0;
constexpr std::uint32_t TDN_NAVIGATED = 1;
constexpr std::uint32_t TDN_BUTTON_CLICKED = 2;
constexpr std::uint32_t TDN_HYPERLINK_CLICKED = 3;
constexpr std::uint32_t TDN_TIMER = 4;
constexpr std::uint32_t TDN_DESTROYED = 5;
constexpr std::uint32_t TDN_RADIO_BUTTON_CLICKED = 6;
constexpr std::uint32_t TDN_DIALOG_CONSTRUCTED = 7;
constexpr std::uint32_t TDN_VERIFICATION_CLICKED = 8;
constexpr std::uint32_t TDN_HELP = 9;
constexpr std::uint32_t TDN_EXPANDO_BUTTON_CLICKED = 10;

// Messages sent to the dialog's window.
constexpr std::uint32_t TDM_SET_PROGRESS_BAR_STATE = 0x468;
constexpr std::uint32_t TDM_SET_PROGRESS_BAR_RANGE = 0x469;
constexpr std::uint32_t TDM_SET_PROGRESS_BAR_POS = 0x46A;
constexpr std::uint32_t TDM_UPDATE_ELEMENT_TEXT = 0x472;

// Progress bar states (wParam of TDM_SET_PROGRESS_BAR_STATE).
constexpr std::uint32_t PBST_NORMAL = 1;
constexpr std::uint32_t PBST_ERROR = 2;
constexpr std::uint32_t PBST_PAUSED = 3;

// dwFlags bits.
constexpr std::uint32_t TDF_ENABLE_HYPERLINKS = 0x0001;
constexpr std::uint32_t TDF_USE_HICON_MAIN = 0x0002;
constexpr std::uint32_t TDF_ALLOW_DIALOG_CANCELLATION = 0x0008;
constexpr std::uint32_t TDF_USE_COMMAND_LINKS = 0x0010;
constexpr std::uint32_t TDF_USE_COMMAND_LINKS_NO_ICON = 0x0020;
constexpr std::uint32_t TDF_EXPAND_FOOTER_AREA = 0x0040;
constexpr std::uint32_t TDF_EXPANDED_BY_DEFAULT = 0x0080;
constexpr std::uint32_t TDF_VERIFICATION_FLAG_CHECKED = 0x0100;
constexpr std::uint32_t TDF_SHOW_PROGRESS_BAR = 0x0200;
constexpr std::uint32_t TDF_SHOW_MARQUEE_PROGRESS_BAR = 0x0400;
constexpr std::uint32_t TDF_CALLBACK_TIMER = 0x0800;
constexpr std::uint32_t TDF_POSITION_RELATIVE_TO_WINDOW = 0x1000;
constexpr std::uint32_t TDF_NO_DEFAULT_RADIO_BUTTON = 0x4000;
constexpr std::uint32_t TDF_CAN_BE_MINIMIZED = 0x8000;

// dwCommonButtons bits (bit n = TCommonButton n).
constexpr std::uint32_t TDCBF_OK_BUTTON = 0x01;
constexpr std::uint32_t TDCBF_YES_BUTTON = 0x02;
constexpr std::uint32_t TDCBF_NO_BUTTON = 0x04;
constexpr std::uint32_t TDCBF_CANCEL_BUTTON = 0x08;
constexpr std::uint32_t TDCBF_RETRY_BUTTON = 0x10;
constexpr std::uint32_t TDCBF_CLOSE_BUTTON = 0x20;

// Footer icon identifiers without a counterpart among the main icons.
constexpr std::uint32_t TD_SHIELD_ICON = 0xFFFC;
constexpr std::uint32_t TD_INFORMATION_ICON = 0xFFFD;

// Icon identifiers of the native dialog, by TTaskDialogIcon and by TTaskDialogFooterIcon (0 = none).
extern const std::array<std::uint32_t, 7> NativeMainIconIds;
extern const std::array<std::uint32_t, 6> NativeFooterIconIds;

// ---------------------------------------------------------------------------------------------
// Records (little-endian, 4-byte members, pointers 32 bits wide)

static_assert(std::endian::native == std::endian::little, "the records are little-endian byte for byte");

// A 32-bit pointer slot: 0 = null, otherwise an object of the run's TNativeRunStorage.
using TNativeSlot = std::uint32_t;

struct TTaskDialogConfig {
    std::uint32_t cbSize;
    std::uint32_t hwndParent;
    std::uint32_t hInstance;
    std::uint32_t dwFlags;
    std::uint32_t dwCommonButtons;
    TNativeSlot pszWindowTitle;
    TNativeSlot pszMainIcon;            // an identifier, or the icon's slot with TDF_USE_HICON_MAIN
    TNativeSlot pszMainInstruction;
    TNativeSlot pszContent;
    std::uint32_t cButtons;
    TNativeSlot pButtons;
    std::int32_t nDefaultButton;
    std::uint32_t cRadioButtons;
    TNativeSlot pRadioButtons;
    std::int32_t nDefaultRadioButton;
    TNativeSlot pszVerificationText;
    TNativeSlot pszExpandedInformation;
    TNativeSlot pszExpandedControlText;
    TNativeSlot pszCollapsedControlText;
    TNativeSlot pszFooterIcon;          // an identifier
    TNativeSlot pszFooter;
    TNativeSlot pfCallback;
    TNativeSlot lpCallbackData;
    std::uint32_t cxWidth;
};

static_assert(std::is_standard_layout_v<TTaskDialogConfig> && std::is_trivially_copyable_v<TTaskDialogConfig>);
static_assert(sizeof(TTaskDialogConfig) == 96);
static_assert(offsetof(TTaskDialogConfig, cbSize) == 0);
static_assert(offsetof(TTaskDialogConfig, hwndParent) == 4);
static_assert(offsetof(TTaskDialogConfig, hInstance) == 8);
static_assert(offsetof(TTaskDialogConfig, dwFlags) == 12);
static_assert(offsetof(TTaskDialogConfig, dwCommonButtons) == 16);
static_assert(offsetof(TTaskDialogConfig, pszWindowTitle) == 20);
static_assert(offsetof(TTaskDialogConfig, pszMainIcon) == 24);
static_assert(offsetof(TTaskDialogConfig, pszMainInstruction) == 28);
static_assert(offsetof(TTaskDialogConfig, pszContent) == 32);
static_assert(offsetof(TTaskDialogConfig, cButtons) == 36);
static_assert(offsetof(TTaskDialogConfig, pButtons) == 40);
static_assert(offsetof(TTaskDialogConfig, nDefaultButton) == 44);
static_assert(offsetof(TTaskDialogConfig, cRadioButtons) == 48);
static_assert(offsetof(TTaskDialogConfig, pRadioButtons) == 52);
static_assert(offsetof(TTaskDialogConfig, nDefaultRadioButton) == 56);
static_assert(offsetof(TTaskDialogConfig, pszVerificationText) == 60);
static_assert(offsetof(TTaskDialogConfig, pszExpandedInformation) == 64);
static_assert(offsetof(TTaskDialogConfig, pszExpandedControlText) == 68);
static_assert(offsetof(TTaskDialogConfig, pszCollapsedControlText) == 72);
static_assert(offsetof(TTaskDialogConfig, pszFooterIcon) == 76);
static_assert(offsetof(TTaskDialogConfig, pszFooter) == 80);
static_assert(offsetof(TTaskDialogConfig, pfCallback) == 84);
static_assert(offsetof(TTaskDialogConfig, lpCallbackData) == 88);
static_assert(offsetof(TTaskDialogConfig, cxWidth) == 92);

struct TTaskDialogButtonRecord {
    std::int32_t nButtonID;
    TNativeSlot pszButtonText;
};

static_assert(std::is_standard_layout_v<TTaskDialogButtonRecord> && std::is_trivially_copyable_v<TTaskDialogButtonRecord>);
static_assert(sizeof(TTaskDialogButtonRecord) == 8);
static_assert(offsetof(TTaskDialogButtonRecord, nButtonID) == 0);
static_assert(offsetof(TTaskDialogButtonRecord, pszButtonText) == 4);

// A button caption's text slot: 1024 UTF-16 units with the terminating zero, at most 1023 characters.
constexpr int TaskDialogTextSlotUnits = 1024;
using TTaskDialogWideString = std::array<char16_t, TaskDialogTextSlotUnits>;
static_assert(sizeof(TTaskDialogWideString) == 2048);

using TTaskDialogButtonArray = std::vector<TTaskDialogButtonRecord>;
using TTaskDialogWideStringArray = std::vector<TTaskDialogWideString>;

// ---------------------------------------------------------------------------------------------
// Callback

// The dialog's callback: Window, Notification, WParam, LParam and RefData (lpCallbackData resolved
// to the object it names). Returns S_OK, or S_FALSE to keep the dialog open after a button click.
using TNativeDialogCallbackProc = std::int32_t (*)(TWindowHandle Window, std::uint32_t Notification, quintptr WParam,
                                                   qintptr LParam, qintptr RefData);

// Turns a notification into the component's events and messages back to Window. RefData: the
// component (as its QObject address); null does nothing. Exceptions of event handlers pass on to
// the host that called.
std::int32_t NativeDialogCallback(TWindowHandle Window, std::uint32_t Notification, quintptr WParam, qintptr LParam,
                                  qintptr RefData);

// Text with every backslash + "n" (lower case only) replaced by a line feed.
QString UnescapeLineBreaks(const QString &Text);

// ---------------------------------------------------------------------------------------------
// Per-run storage

// Everything the configuration record of one run points to, alive for the whole native call and
// released with the object. Not copyable: the records hold slots of its members.
class TNativeRunStorage {
public:
    // The eight texts of the configuration record, in the order of their slots.
    enum TTextIndex { txTitle, txInstruction, txContent, txVerification, txExpanded, txExpandControl, txCollapsControl, txFooter, TextCount };

    TNativeRunStorage() = default;
    TNativeRunStorage(const TNativeRunStorage &) = delete;
    TNativeRunStorage &operator=(const TNativeRunStorage &) = delete;

    TTaskDialogButtonArray CustomButtons;
    TTaskDialogWideStringArray CustomButtonTexts;
    TTaskDialogButtonArray RadioButtons;
    TTaskDialogWideStringArray RadioButtonTexts;
    std::array<std::u16string, TextCount> Texts;
    QIcon MainIcon;

    // Slots for the members above (and for the callback and its data). Slot values start at
    // 0x10000, above every numeric identifier the record may hold instead.
    TNativeSlot SlotOfText(const char16_t *Text);
    TNativeSlot SlotOfButtons(const TTaskDialogButtonRecord *Buttons);
    TNativeSlot SlotOfIcon(const QIcon *Icon);
    TNativeSlot SlotOfCallback(TNativeDialogCallbackProc Callback);
    TNativeSlot SlotOfCallbackData(const void *Data);

    // What a slot names; null when the slot is 0, unknown or names another kind of object.
    const char16_t *Text(TNativeSlot Slot) const;
    const TTaskDialogButtonRecord *Buttons(TNativeSlot Slot) const;
    const QIcon *Icon(TNativeSlot Slot) const;
    TNativeDialogCallbackProc Callback(TNativeSlot Slot) const;
    qintptr CallbackData(TNativeSlot Slot) const;

    static constexpr TNativeSlot FirstSlot = 0x10000;

private:
    enum TKind { kText, kButtons, kIcon, kCallback, kCallbackData };
    struct TEntry {
        TKind Kind;
        const void *Object;
        TNativeDialogCallbackProc Callback;
    };
    std::vector<TEntry> FEntries;

    TNativeSlot Add(TKind Kind, const void *Object, TNativeDialogCallbackProc Callback = nullptr);
    const TEntry *Find(TNativeSlot Slot, TKind Kind) const;
};

// Fills Config from Component's settings (everything before the native call) with every text and
// array in Storage; Host supplies the parent window's handle. Throws EInvalidCast when the
// component's owner is to be the parent window but is not a widget.
void BuildTaskDialogConfig(const TCustomQorTaskDialog &Component, TNativeDialogHost &Host, TTaskDialogConfig &Config,
                           TNativeRunStorage &Storage);

// ---------------------------------------------------------------------------------------------
// Host

// What a native run needs of the system: the library, its entry point, window handles, the modal
// dialog itself and messages to its window.
class TNativeDialogHost {
public:
    virtual ~TNativeDialogHost() = default;

    // Loads library Name; a value below 32 means it could not be loaded.
    virtual quintptr LoadModule(const QString &Name) = 0;
    // Entry point Name of a loaded library; 0 when it has none.
    virtual quintptr FindEntryPoint(quintptr Module, const QString &Name) = 0;
    // Window handle of a widget, and of the application (the owner of dialogs without another).
    virtual TWindowHandle WindowHandleOf(QWidget *Widget) = 0;
    virtual TWindowHandle ApplicationWindowHandle() = 0;
    // Shows the dialog modally through EntryPoint, calls Config's callback for every notification
    // (letting exceptions of the callback pass), and writes the pressed button, the selected
    // radio button and the verification state into the three cells. Returns the call's status.
    virtual std::int32_t RunTaskDialog(quintptr EntryPoint, const TTaskDialogConfig &Config, const TNativeRunStorage &Storage,
                                       std::int32_t *Button, std::int32_t *RadioButton, std::int32_t *VerificationChecked) = 0;
    // Sends a message to a window synchronously and returns its answer.
    virtual qintptr SendDialogMessage(TWindowHandle Window, std::uint32_t Message, quintptr WParam, qintptr LParam) = 0;
};

// The host of this platform: it has no task dialog library, so a native run ends at once with -1.
class TDefaultNativeDialogHost : public TNativeDialogHost {
public:
    quintptr LoadModule(const QString &) override { return 0; }
    quintptr FindEntryPoint(quintptr, const QString &) override { return 0; }
    TWindowHandle WindowHandleOf(QWidget *Widget) override;
    TWindowHandle ApplicationWindowHandle() override { return 0; }
    std::int32_t RunTaskDialog(quintptr, const TTaskDialogConfig &, const TNativeRunStorage &, std::int32_t *,
                               std::int32_t *, std::int32_t *) override;
    qintptr SendDialogMessage(TWindowHandle, std::uint32_t, quintptr, qintptr) override { return 0; }
};

// The host in use. SetNativeDialogHost replaces it (not owned; null restores the default) and
// returns the previous one.
TNativeDialogHost &NativeDialogHost();
TNativeDialogHost *SetNativeDialogHost(TNativeDialogHost *Host);
