/*
 * Plays a list of notifications into a dialog run's callback in place of a real dialog, and keeps
 * what the run passed in and sent out. RunTaskDialog captures the record, sets up the dialog's
 * state, plays the steps and fills the result cells. Messages sent by handlers meanwhile come in
 * through SendDialogMessage, which may pass clicks on to AnswerClick; that calls the same callback
 * and changes the same state through m_shown.
 */
#include "scriptedhost.h"

#include <string>

using namespace Qor;

namespace {

// Reads up to the first zero unit, so a text with a zero inside is cut there.
QString textOf(const char16_t *Text) { return QString::fromUtf16(Text); }

// Appends to Into without clearing it. Without records for the slot nothing is added; Bytes may be
// null when the raw records are not wanted.
void captureButtons(const TNativeRunStorage &Storage, std::uint32_t Count, TNativeSlot Slot,
                    std::vector<ScriptedHost::Button> &Into, std::vector<std::array<std::uint8_t, 8>> *Bytes)
{
    const TTaskDialogButtonRecord *records = Storage.Buttons(Slot);
    if (!records)
        return;
    for (std::uint32_t i = 0; i < Count; ++i) {
        const char16_t *text = Storage.Text(records[i].pszButtonText);
        // A record without text still gets an entry, so that positions in Into match those of the
        // records.
        Into.push_back({records[i].nButtonID, text ? textOf(text) : QString()});
        if (Bytes) {
            std::array<std::uint8_t, 8> b;
            std::memcpy(b.data(), &records[i], 8);
            Bytes->push_back(b);
        }
    }
}

} // namespace

std::int32_t ScriptedHost::RunTaskDialog(quintptr, const TTaskDialogConfig &Config, const TNativeRunStorage &Storage,
                                         std::int32_t *ButtonCell, std::int32_t *RadioCell,
                                         std::int32_t *VerificationCell)
{
    // Counted before the failure exit, so a failed call is a run too, but it leaves the previous
    // capture in place.
    ++runs;
    if (callFails)
        return std::int32_t(0x80070057u);

    // Only the capture starts afresh; callbackResults and messages go on growing over several
    // runs.
    capture = Capture{};
    std::memcpy(capture.bytes.data(), &Config, sizeof Config);
    capture.config = Config;
    const std::pair<const char *, TNativeSlot> textSlots[] = {
        {"pszWindowTitle", Config.pszWindowTitle},
        {"pszMainInstruction", Config.pszMainInstruction},
        {"pszContent", Config.pszContent},
        {"pszVerificationText", Config.pszVerificationText},
        {"pszExpandedInformation", Config.pszExpandedInformation},
        {"pszExpandedControlText", Config.pszExpandedControlText},
        {"pszCollapsedControlText", Config.pszCollapsedControlText},
        {"pszFooter", Config.pszFooter},
    };
    for (const auto &[name, slot] : textSlots)
        if (const char16_t *text = Storage.Text(slot))
            capture.texts.insert(QString::fromLatin1(name), textOf(text));
    captureButtons(Storage, Config.cButtons, Config.pButtons, capture.buttons, &capture.buttonBytes);
    captureButtons(Storage, Config.cRadioButtons, Config.pRadioButtons, capture.radioButtons, nullptr);
    // Stays at -1 when there is no custom button or its text is null, which differs from 0 for an
    // empty text.
    if (Config.cButtons > 0 && Storage.Buttons(Config.pButtons))
        if (const char16_t *text = Storage.Text(Storage.Buttons(Config.pButtons)[0].pszButtonText))
            capture.buttonSlotUnits0 = int(std::char_traits<char16_t>::length(text));
    if (Config.dwFlags & TDF_USE_HICON_MAIN)
        if (const QIcon *icon = Storage.Icon(Config.pszMainIcon))
            capture.mainIcon = *icon;
    const TNativeDialogCallbackProc callback = Storage.Callback(Config.pfCallback);
    capture.callbackIsNativeDialogCallback = callback == &NativeDialogCallback;
    capture.callbackData = Storage.CallbackData(Config.lpCallbackData);
    // Returns after the capture is filled but before the result cells are touched.
    if (!callback)
        return std::int32_t(0x80070057u);

    // The dialog's own state: the default radio button (or none), the verification box.
    ShownDialog shown{callback, capture.callbackData, {}};
    DialogState &state = shown.state;
    // The first radio button is the fallback: with 200 and 201, a default of 201 selects 201,
    // while a default of 7 matches none and leaves 200. With the no-default flag the state stays
    // 0.
    if (Config.cRadioButtons > 0 && !(Config.dwFlags & TDF_NO_DEFAULT_RADIO_BUTTON)) {
        state.radio = capture.radioButtons.front().id;
        for (const Button &b : capture.radioButtons)
            if (b.id == Config.nDefaultRadioButton)
                state.radio = b.id;
    }
    state.verification = (Config.dwFlags & TDF_VERIFICATION_FLAG_CHECKED) ? 1 : 0;
    state.button = buttonWhenScriptEnds;

    // Alive while the call lasts, also when a handler's exception leaves it; a run nested in a
    // handler shows a dialog of its own.
    struct Alive {
        ScriptedHost &host;
        bool wasAlive;
        ShownDialog *outer;
        // The old values are saved before the body overwrites them, and the destructor puts them
        // back instead of clearing them, so the outer dialog counts as alive again after a nested
        // run.
        Alive(ScriptedHost &h, ShownDialog &Shown) : host(h), wasAlive(h.dialogAlive), outer(h.m_shown)
        {
            host.dialogAlive = true;
            host.m_shown = &Shown;
        }
        ~Alive()
        {
            host.dialogAlive = wasAlive;
            host.m_shown = outer;
        }
    };
    {
        Alive alive(*this, shown);
        for (const Step &step : script) {
            // The copy owns the characters lParam points to and lasts for this step only; a
            // handler that needs the link later has to copy it.
            const std::u16string link(reinterpret_cast<const char16_t *>(step.link.utf16()),
                                      std::size_t(step.link.size()));
            const qintptr lParam = step.code == TDN_HYPERLINK_CLICKED ? reinterpret_cast<qintptr>(link.c_str()) : 0;
            const std::int32_t result = callback(dialogWindow, step.code, step.wParam, lParam, capture.callbackData);
            callbackResults.push_back(result);
            // Only S_OK accepts the click: for a step with 101 the result becomes 101 and the
            // remaining steps are not played. With another answer the script goes on.
            if (step.code == TDN_BUTTON_CLICKED && result == S_OK) {
                state.button = std::int32_t(step.wParam);
                break;
            }
            if (step.code == TDN_RADIO_BUTTON_CLICKED)
                state.radio = std::int32_t(step.wParam);
            if (step.code == TDN_VERIFICATION_CLICKED)
                state.verification = step.wParam != 0;
            // Set by AnswerClick when a handler's click was accepted during this step; checking it
            // after the callback lets the current step finish first.
            if (state.ended)
                break;
        }
        // Read again from Storage, so changes that handlers made to the records during the run
        // show up against the first capture.
        captureButtons(Storage, Config.cButtons, Config.pButtons, capture.buttonsAtEnd, nullptr);
        // Sent while Alive is still in scope, so messages from this last handler count as sent to
        // a living dialog. Its answer is not recorded.
        callback(dialogWindow, TDN_DESTROYED, 0, 0, capture.callbackData);
    }

    cells = state;
    *ButtonCell = state.button;
    *RadioCell = state.radio;
    *VerificationCell = state.verification;
    return S_OK;
}

qintptr ScriptedHost::SendDialogMessage(TWindowHandle Window, std::uint32_t Msg, quintptr WParam, qintptr LParam)
{
    Message m{Window, Msg, WParam, LParam, QString(), dialogAlive && Window == dialogWindow};
    // The text is copied now, as the pointer need not outlive the call.
    if (Msg == TDM_UPDATE_ELEMENT_TEXT && LParam)
        m.text = QString::fromUtf16(reinterpret_cast<const char16_t *>(LParam));
    // Recorded before the click is answered, so messages sent by the handler come after the one
    // that caused them.
    messages.push_back(m);
    if (answersClicks && m.dialogAlive && m_shown)
        AnswerClick(Msg, WParam);
    return 0;
}

// Needs a run under way, which the caller checks. The callback's answers here do not go into
// callbackResults.
void ScriptedHost::AnswerClick(std::uint32_t Msg, quintptr WParam)
{
    ShownDialog &shown = *m_shown;
    switch (Msg) {
    case TDM_CLICK_BUTTON:
        // The callback decides first: a refused click leaves both the button and the ended mark
        // alone.
        if (shown.callback(dialogWindow, TDN_BUTTON_CLICKED, WParam, 0, shown.data) == S_OK) {
            shown.state.button = std::int32_t(WParam);
            shown.state.ended = true;
        }
        break;
    case TDM_CLICK_RADIO_BUTTON:
        // Set before the notification, so a handler's own click has the last word: a click on 201
        // whose handler clicks 200 ends at 200.
        shown.state.radio = std::int32_t(WParam);
        shown.callback(dialogWindow, TDN_RADIO_BUTTON_CLICKED, WParam, 0, shown.data);
        break;
    case TDM_CLICK_VERIFICATION:
        shown.state.verification = WParam != 0;
        shown.callback(dialogWindow, TDN_VERIFICATION_CLICKED, WParam, 0, shown.data);
        break;
    default: break;
    }
}
