#pragma once

#include "taskdialog/native/nativetaskdialog.h"
#include "taskdialog/qortaskdialog.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// A native dialog host that plays a script of notifications instead of showing a dialog, and
// records what it was given and what was sent to the dialog's window.
class ScriptedHost : public Qor::TNativeDialogHost {
public:
    // One notification of the script.
    struct Step {
        Step(std::uint32_t Code, quintptr WParam = 0, QString Link = QString())
            : code(Code), wParam(WParam), link(std::move(Link))
        {}
        std::uint32_t code;
        quintptr wParam;
        QString link; // TDN_HYPERLINK_CLICKED: the link target sent as lParam
    };

    // A message sent to a window.
    struct Message {
        Qor::TWindowHandle window;
        std::uint32_t message;
        quintptr wParam;
        qintptr lParam;
        QString text;     // TDM_UPDATE_ELEMENT_TEXT: the text lParam pointed to
        bool dialogAlive; // sent while the dialog's window existed
    };

    // A button or radio record with its text resolved.
    struct Button {
        int id;
        QString text;
        bool operator==(const Button &) const = default;
    };

    // What the run received, copied while it was under way.
    struct Capture {
        std::array<std::uint8_t, 96> bytes{};
        Qor::TTaskDialogConfig config{};
        QMap<QString, QString> texts; // record member name -> resolved text (null slots absent)
        std::vector<Button> buttons;
        std::vector<Button> buttonsAtEnd; // the custom buttons as the run's records hold them after the script
        std::vector<Button> radioButtons;
        std::vector<std::array<std::uint8_t, 8>> buttonBytes;
        std::optional<QIcon> mainIcon; // the icon the main icon's slot named
        bool callbackIsNativeDialogCallback = false;
        qintptr callbackData = 0;
        int buttonSlotUnits0 = -1; // length of the first custom button's slot text
    };

    // --- set by the test
    quintptr module = 0x7000; // LoadModule's answer
    bool hasEntryPoint = true;
    Qor::TWindowHandle dialogWindow = 0xD1A1; // the window the notifications come from
    Qor::TWindowHandle applicationWindow = 0xA99;
    std::vector<Step> script;
    int buttonWhenScriptEnds = Qor::idCancel; // when no click closed the dialog
    bool callFails = false;                   // the call returns an error before any notification
    // The dialog answers the click messages as the system's dialog does: it notifies the click
    // at once, and a button click the callback accepts ends the dialog after the current step.
    bool answersClicks = false;

    // The dialog's own state while it is shown, and the result cells it wrote at its end.
    struct DialogState {
        std::int32_t button = 0;
        std::int32_t radio = 0;
        std::int32_t verification = 0;
        bool ended = false; // an accepted click ended it
    };

    // --- recorded
    QStringList loaded;
    QStringList lookedUp;
    int runs = 0;
    Capture capture;
    std::vector<std::int32_t> callbackResults; // one per step played
    std::vector<Message> messages;
    QMap<QWidget *, Qor::TWindowHandle> widgetHandles;
    bool dialogAlive = false;
    DialogState cells; // what the last run that returned wrote into the result cells

    quintptr LoadModule(const QString &Name) override
    {
        loaded.append(Name);
        return module;
    }
    quintptr FindEntryPoint(quintptr, const QString &Name) override
    {
        lookedUp.append(Name);
        return hasEntryPoint ? 0xE17 : 0;
    }
    Qor::TWindowHandle WindowHandleOf(QWidget *Widget) override
    {
        if (!widgetHandles.contains(Widget))
            widgetHandles.insert(Widget, 0x5000 + Qor::TWindowHandle(widgetHandles.size()));
        return widgetHandles.value(Widget);
    }
    Qor::TWindowHandle ApplicationWindowHandle() override { return applicationWindow; }

    std::int32_t RunTaskDialog(quintptr EntryPoint, const Qor::TTaskDialogConfig &Config,
                               const Qor::TNativeRunStorage &Storage, std::int32_t *ButtonCell, std::int32_t *RadioCell,
                               std::int32_t *VerificationCell) override;

    qintptr SendDialogMessage(Qor::TWindowHandle Window, std::uint32_t Msg, quintptr WParam, qintptr LParam) override;

    // Messages with code Msg.
    std::vector<Message> sent(std::uint32_t Msg) const
    {
        std::vector<Message> result;
        for (const Message &m : messages)
            if (m.message == Msg)
                result.push_back(m);
        return result;
    }

private:
    // The notification the dialog sends for a click message, when it answers clicks.
    void AnswerClick(std::uint32_t Msg, quintptr WParam);

    // The run under way (null outside one): its callback and its dialog's state.
    struct ShownDialog {
        Qor::TNativeDialogCallbackProc callback;
        qintptr data;
        DialogState state;
    };
    ShownDialog *m_shown = nullptr;
};

// Installs a host for the lifetime of the object.
class ScopedHost {
public:
    explicit ScopedHost(Qor::TNativeDialogHost *host) : m_previous(Qor::SetNativeDialogHost(host)) {}
    ~ScopedHost() { Qor::SetNativeDialogHost(m_previous); }

private:
    Qor::TNativeDialogHost *m_previous;
};

// A component whose native run the tests start directly, with the scripted host in place.
class NativeDialog : public TCustomQorTaskDialog {
public:
    using TCustomQorTaskDialog::ExecuteNative;
    using TCustomQorTaskDialog::TCustomQorTaskDialog;
};

// Little-endian 32-bit value at Offset of a record's bytes.
template <std::size_t N>
std::uint32_t u32At(const std::array<std::uint8_t, N> &Bytes, std::size_t Offset)
{
    return std::uint32_t(Bytes[Offset]) | std::uint32_t(Bytes[Offset + 1]) << 8 | std::uint32_t(Bytes[Offset + 2]) << 16
           | std::uint32_t(Bytes[Offset + 3]) << 24;
}
