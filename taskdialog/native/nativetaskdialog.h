#pragma once

// The system task dialog's protocol: the configuration and button records in their 32-bit
// layout, the notification and message codes, the per-run storage the records point into, the
// host that loads and runs the system dialog, and the callback that turns its notifications into
// the component's events.
//
// The records and codes themselves live in Qt-free headers (taskdialogrecords.h, taskdialogcodes.h).

#include "taskdialog/native/nativehostwire.h"
#include "taskdialog/native/taskdialogcodes.h"
#include "taskdialog/native/taskdialogrecords.h"
#include "taskdialog/qt/systemservices.h"

#include <QIcon>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QWidget;
class TCustomQorTaskDialog;

namespace Qor {

class TNativeDialogHost;

// Icon identifiers of the native dialog, by TTaskDialogIcon and by TTaskDialogFooterIcon (0 = none).
extern const std::array<std::uint32_t, 7> NativeMainIconIds;
extern const std::array<std::uint32_t, 6> NativeFooterIconIds;

// ---------------------------------------------------------------------------------------------
// Callback

// The dialog's callback: Window, Notification, WParam, LParam and RefData (lpCallbackData resolved
// to the object it names). Returns S_OK, or S_FALSE to keep the dialog open after a button click.
using TNativeDialogCallbackProc = std::int32_t (*)(TWindowHandle Window, std::uint32_t Notification, quintptr WParam,
                                                   qintptr LParam, qintptr RefData);

// Turns a notification into the component's events and messages back to Window. RefData: the
// component (as its QObject address); null, or a component freed by now, does nothing. Exceptions of event handlers pass on to
// the host that called.
std::int32_t NativeDialogCallback(TWindowHandle Window, std::uint32_t Notification, quintptr WParam, qintptr LParam,
                                  qintptr RefData);

// The components that exist now. A handler may free the component a running native dialog
// names as its RefData: the callback touches RefData only while it is listed here.
void NoteComponentAlive(const QObject *Component, bool Alive);
bool IsComponentAlive(const QObject *Component);

// Text with every backslash + "n" (lower case only) replaced by a line feed.
QString UnescapeLineBreaks(const QString &Text);

// ---------------------------------------------------------------------------------------------
// Per-run storage

// Everything the configuration record of one run points to, alive for the whole native call and
// released with the object. Not copyable: the records hold slots of its members.
class TNativeRunStorage {
public:
    // The eight texts of the configuration record, in the order of their slots.
    enum TTextIndex {
        txTitle,
        txInstruction,
        txContent,
        txVerification,
        txExpanded,
        txExpandControl,
        txCollapsControl,
        txFooter,
        TextCount
    };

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

// What Config and its slots in Storage stand for, with every slot resolved: the texts, the
// button arrays and (with TDF_USE_HICON_MAIN) the main icon as 32 x 32 pixels. A host that
// builds the system's own records starts from this.
TNativeRunContent ResolveRunContent(const TTaskDialogConfig &Config, const TNativeRunStorage &Storage);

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
    virtual std::int32_t RunTaskDialog(quintptr EntryPoint, const TTaskDialogConfig &Config,
                                       const TNativeRunStorage &Storage, std::int32_t *Button,
                                       std::int32_t *RadioButton, std::int32_t *VerificationChecked) = 0;
    // Sends a message to a window synchronously and returns its answer.
    virtual qintptr SendDialogMessage(TWindowHandle Window, std::uint32_t Message, quintptr WParam, qintptr LParam) = 0;
};

// The host where the system has no task dialog library (all but Windows): a native run ends at
// once with -1.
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

#ifdef _WIN32
// The system's own task dialog (win32/win32nativehost.cpp): the default host of a Windows build.
TNativeDialogHost &SystemNativeDialogHost();
#endif

// The host in use. SetNativeDialogHost replaces it (not owned; null restores the default) and
// returns the previous one.
TNativeDialogHost &NativeDialogHost();
TNativeDialogHost *SetNativeDialogHost(TNativeDialogHost *Host);

} // namespace Qor
