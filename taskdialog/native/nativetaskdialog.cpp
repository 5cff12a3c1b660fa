#include "taskdialog/native/nativetaskdialog.h"

#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/exceptions.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <QPointer>
#include <QSet>

#include <algorithm>
#include <mutex>

namespace Qor {

const std::array<std::uint32_t, 7> NativeMainIconIds = {17, 84, 99, 98, 81, 0, 78};
const std::array<std::uint32_t, 6> NativeFooterIconIds = {0, 84, 99, 98, TD_INFORMATION_ICON, TD_SHIELD_ICON};

namespace {

std::mutex liveComponentsLock;
QSet<const QObject *> &liveComponents()
{
    static QSet<const QObject *> components;
    return components;
}

} // namespace

void NoteComponentAlive(const QObject *Component, bool Alive)
{
    const std::lock_guard<std::mutex> lock(liveComponentsLock);
    if (Alive)
        liveComponents().insert(Component);
    else
        liveComponents().remove(Component);
}

bool IsComponentAlive(const QObject *Component)
{
    const std::lock_guard<std::mutex> lock(liveComponentsLock);
    return liveComponents().contains(Component);
}

QString UnescapeLineBreaks(const QString &Text)
{
    if (!Text.contains(QLatin1String("\\n")))
        return Text;
    QString result = Text;
    result.replace(QLatin1String("\\n"), QString(QChar(10)), Qt::CaseSensitive);
    return result;
}

// ---------------------------------------------------------------------------------------------
// TNativeRunStorage

TNativeSlot TNativeRunStorage::Add(TKind Kind, const void *Object, TNativeDialogCallbackProc Callback)
{
    FEntries.push_back({Kind, Object, Callback});
    return FirstSlot + TNativeSlot(FEntries.size() - 1);
}

const TNativeRunStorage::TEntry *TNativeRunStorage::Find(TNativeSlot Slot, TKind Kind) const
{
    if (Slot < FirstSlot || Slot - FirstSlot >= FEntries.size())
        return nullptr;
    const TEntry &entry = FEntries[Slot - FirstSlot];
    return entry.Kind == Kind ? &entry : nullptr;
}

TNativeSlot TNativeRunStorage::SlotOfText(const char16_t *Text) { return Add(kText, Text); }
TNativeSlot TNativeRunStorage::SlotOfButtons(const TTaskDialogButtonRecord *Buttons) { return Add(kButtons, Buttons); }
TNativeSlot TNativeRunStorage::SlotOfIcon(const QIcon *Icon) { return Add(kIcon, Icon); }
TNativeSlot TNativeRunStorage::SlotOfCallback(TNativeDialogCallbackProc Callback)
{
    return Add(kCallback, nullptr, Callback);
}
TNativeSlot TNativeRunStorage::SlotOfCallbackData(const void *Data) { return Add(kCallbackData, Data); }

const char16_t *TNativeRunStorage::Text(TNativeSlot Slot) const
{
    const TEntry *entry = Find(Slot, kText);
    return entry ? static_cast<const char16_t *>(entry->Object) : nullptr;
}

const TTaskDialogButtonRecord *TNativeRunStorage::Buttons(TNativeSlot Slot) const
{
    const TEntry *entry = Find(Slot, kButtons);
    return entry ? static_cast<const TTaskDialogButtonRecord *>(entry->Object) : nullptr;
}

const QIcon *TNativeRunStorage::Icon(TNativeSlot Slot) const
{
    const TEntry *entry = Find(Slot, kIcon);
    return entry ? static_cast<const QIcon *>(entry->Object) : nullptr;
}

TNativeDialogCallbackProc TNativeRunStorage::Callback(TNativeSlot Slot) const
{
    const TEntry *entry = Find(Slot, kCallback);
    return entry ? entry->Callback : nullptr;
}

qintptr TNativeRunStorage::CallbackData(TNativeSlot Slot) const
{
    const TEntry *entry = Find(Slot, kCallbackData);
    return entry ? reinterpret_cast<qintptr>(entry->Object) : 0;
}

// ---------------------------------------------------------------------------------------------
// Building the configuration record

namespace {

std::u16string toWide(const QString &Text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(Text.utf16()), std::size_t(Text.size()));
}

// Copies Text into a zero-filled slot, cut to what fits before the terminating zero. A cut never
// leaves the first half of a surrogate pair behind.
void fillTextSlot(TTaskDialogWideString &Slot, const QString &Text)
{
    Slot.fill(0);
    qsizetype count = std::min<qsizetype>(Text.size(), TaskDialogTextSlotUnits - 1);
    if (count < Text.size() && count > 0 && Text.at(count - 1).isHighSurrogate())
        --count;
    std::copy_n(reinterpret_cast<const char16_t *>(Text.utf16()), count, Slot.begin());
}

// One custom or radio button array: ids FirstId + i, captions unescaped into the text slots.
TNativeSlot fillButtons(const QStringList &Captions, int FirstId, TTaskDialogButtonArray &Buttons,
                        TTaskDialogWideStringArray &Texts, TNativeRunStorage &Storage)
{
    // Both arrays get their final size before any slot is taken: their elements must not move.
    Buttons.assign(std::size_t(Captions.size()), TTaskDialogButtonRecord{0, 0});
    Texts.assign(std::size_t(Captions.size()), TTaskDialogWideString{});
    for (qsizetype i = 0; i < Captions.size(); ++i) {
        fillTextSlot(Texts[std::size_t(i)], UnescapeLineBreaks(Captions.at(i)));
        Buttons[std::size_t(i)].nButtonID = FirstId + int(i);
        Buttons[std::size_t(i)].pszButtonText = Storage.SlotOfText(Texts[std::size_t(i)].data());
    }
    return Storage.SlotOfButtons(Buttons.data());
}

// A text of the record: null when empty, else its UTF-16 copy in the storage.
TNativeSlot textSlot(const QString &Text, TNativeRunStorage::TTextIndex Index, TNativeRunStorage &Storage)
{
    if (Text.isEmpty())
        return 0;
    Storage.Texts[Index] = toWide(Text);
    return Storage.SlotOfText(Storage.Texts[Index].c_str());
}

TWindowHandle parentWindow(const TCustomQorTaskDialog &Component, TNativeDialogHost &Host)
{
    if (Component.ParentWindowHandle() != 0)
        return Component.ParentWindowHandle();
    if (Component.parent() && !Component.ApplicationIsParent()) {
        auto *owner = qobject_cast<QWidget *>(Component.parent());
        if (!owner)
            throw EInvalidCast();
        return Host.WindowHandleOf(owner);
    }
    return Host.ApplicationWindowHandle();
}

std::uint32_t flagWord(const TCustomQorTaskDialog &Component)
{
    const TDialogFlags flags = Component.DialogFlags();
    std::uint32_t word = 0;
    // The command-link rows assign: with both flags only the one without icon remains.
    if (flags.contains(dfCommandLinks))
        word = TDF_USE_COMMAND_LINKS;
    if (flags.contains(dfCommandLinksNoIcon))
        word = TDF_USE_COMMAND_LINKS_NO_ICON;
    if (flags.contains(dfHyperlinks))
        word |= TDF_ENABLE_HYPERLINKS;
    if (flags.contains(dfExpandedByDefault))
        word |= TDF_EXPANDED_BY_DEFAULT;
    if (flags.contains(dfExpandFooterArea))
        word |= TDF_EXPAND_FOOTER_AREA;
    if (flags.contains(dfCanMinimize))
        word |= TDF_CAN_BE_MINIMIZED;
    if (flags.contains(dfVerificationChecked))
        word |= TDF_VERIFICATION_FLAG_CHECKED;
    if (flags.contains(dfProgressBar))
        word |= TDF_SHOW_PROGRESS_BAR;
    if (flags.contains(dfMarqueeProgressBar))
        word |= TDF_SHOW_MARQUEE_PROGRESS_BAR;
    // A progress bar needs the timer that asks for its position.
    if (flags.contains(dfMarqueeProgressBar) || flags.contains(dfProgressBar) || flags.contains(dfCallbackTimer))
        word |= TDF_CALLBACK_TIMER;
    if (Component.DialogPosition() == dpOwnerFormCenter)
        word |= TDF_POSITION_RELATIVE_TO_WINDOW;
    if (flags.contains(dfNoDefaultRadioButton))
        word |= TDF_NO_DEFAULT_RADIO_BUTTON;
    if (flags.contains(dfAllowCancel))
        word |= TDF_ALLOW_DIALOG_CANCELLATION;
    if (!Component.CustomIcon().isNull())
        word |= TDF_USE_HICON_MAIN;
    return word;
}

template <std::size_t N>
std::uint32_t iconId(const std::array<std::uint32_t, N> &Ids, int Index)
{
    return Index >= 0 && std::size_t(Index) < N ? Ids[std::size_t(Index)] : 0;
}

} // namespace

void BuildTaskDialogConfig(const TCustomQorTaskDialog &Component, TNativeDialogHost &Host, TTaskDialogConfig &Config,
                           TNativeRunStorage &Storage)
{
    Config = TTaskDialogConfig{};
    Config.cbSize = sizeof(TTaskDialogConfig);

    // Window handles are 32 bits wide in the record.
    Config.hwndParent = std::uint32_t(parentWindow(Component, Host));

    if (!Component.CustomButtons().isEmpty()) {
        Config.pButtons = fillButtons(Component.CustomButtons(), CustomButtonIdBase, Storage.CustomButtons,
                                      Storage.CustomButtonTexts, Storage);
        Config.cButtons = std::uint32_t(Storage.CustomButtons.size());
    }
    if (!Component.RadioCaptions().isEmpty()) {
        Config.pRadioButtons = fillButtons(Component.RadioCaptions(), RadioButtonIdBase, Storage.RadioButtons,
                                           Storage.RadioButtonTexts, Storage);
        Config.cRadioButtons = std::uint32_t(Storage.RadioButtons.size());
    }

    // Line breaks are unescaped in the four texts the dialog lays out itself; the others go as they are.
    using S = TNativeRunStorage;
    Config.pszWindowTitle = textSlot(UnescapeLineBreaks(Component.Title()), S::txTitle, Storage);
    Config.pszMainInstruction = textSlot(UnescapeLineBreaks(Component.Instruction()), S::txInstruction, Storage);
    Config.pszContent = textSlot(UnescapeLineBreaks(Component.Content()), S::txContent, Storage);
    Config.pszVerificationText = textSlot(Component.VerificationText(), S::txVerification, Storage);
    Config.pszExpandedInformation = textSlot(Component.ExpandedText(), S::txExpanded, Storage);
    Config.pszExpandedControlText = textSlot(Component.ExpandControlText(), S::txExpandControl, Storage);
    Config.pszCollapsedControlText = textSlot(Component.CollapsControlText(), S::txCollapsControl, Storage);
    Config.pszFooter = textSlot(UnescapeLineBreaks(Component.Footer()), S::txFooter, Storage);

    Config.dwCommonButtons = Component.CommonButtons().bits();
    Config.dwFlags = flagWord(Component);

    if (!Component.CustomIcon().isNull()) {
        Storage.MainIcon = Component.CustomIcon();
        Config.pszMainIcon = Storage.SlotOfIcon(&Storage.MainIcon);
    } else {
        Config.pszMainIcon = iconId(NativeMainIconIds, Component.Icon());
    }
    Config.pszFooterIcon = iconId(NativeFooterIconIds, Component.FooterIcon());

    Config.pfCallback = Storage.SlotOfCallback(&NativeDialogCallback);
    Config.lpCallbackData = Storage.SlotOfCallbackData(static_cast<const QObject *>(&Component));
    Config.nDefaultButton = Component.DefaultButton();
    Config.nDefaultRadioButton = Component.InitialRadioId();
}

// ---------------------------------------------------------------------------------------------
// Resolving the slots

namespace {

std::optional<std::u16string> resolvedText(const TNativeRunStorage &Storage, TNativeSlot Slot)
{
    const char16_t *text = Storage.Text(Slot);
    return text ? std::optional<std::u16string>(text) : std::nullopt;
}

std::vector<TNativeRunButton> resolvedButtons(const TNativeRunStorage &Storage, TNativeSlot Slot, std::uint32_t Count)
{
    std::vector<TNativeRunButton> buttons;
    const TTaskDialogButtonRecord *records = Storage.Buttons(Slot);
    for (std::uint32_t i = 0; records && i < Count; ++i)
        buttons.push_back({records[i].nButtonID, resolvedText(Storage, records[i].pszButtonText).value_or(u"")});
    return buttons;
}

TNativeRunIcon resolvedIcon(const QIcon *Icon)
{
    TNativeRunIcon result;
    if (!Icon || Icon->isNull())
        return result;
    constexpr int Size = 32;
    const QImage image = Icon->pixmap(Size, Size).toImage().scaled(Size, Size).convertToFormat(QImage::Format_ARGB32);
    result.Width = result.Height = Size;
    for (int y = 0; y < Size; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        result.Pixels.insert(result.Pixels.end(), row, row + Size);
    }
    return result;
}

} // namespace

TNativeRunContent ResolveRunContent(const TTaskDialogConfig &Config, const TNativeRunStorage &Storage)
{
    TNativeRunContent content;
    content.Record = Config;
    content.Title = resolvedText(Storage, Config.pszWindowTitle);
    content.Instruction = resolvedText(Storage, Config.pszMainInstruction);
    content.Content = resolvedText(Storage, Config.pszContent);
    content.VerificationText = resolvedText(Storage, Config.pszVerificationText);
    content.ExpandedText = resolvedText(Storage, Config.pszExpandedInformation);
    content.ExpandControlText = resolvedText(Storage, Config.pszExpandedControlText);
    content.CollapsControlText = resolvedText(Storage, Config.pszCollapsedControlText);
    content.Footer = resolvedText(Storage, Config.pszFooter);
    content.Buttons = resolvedButtons(Storage, Config.pButtons, Config.cButtons);
    content.RadioButtons = resolvedButtons(Storage, Config.pRadioButtons, Config.cRadioButtons);
    if (Config.dwFlags & TDF_USE_HICON_MAIN)
        content.MainIcon = resolvedIcon(Storage.Icon(Config.pszMainIcon));
    return content;
}

// ---------------------------------------------------------------------------------------------
// Callback

namespace {

std::uint32_t progressBarState(TTaskProgressState State)
{
    switch (State) {
    case tpsNormal: return PBST_NORMAL;
    case tpsError: return PBST_ERROR;
    case tpsPaused: return PBST_PAUSED;
    }
    return 0;
}

quintptr signedWParam(int Value) { return quintptr(qintptr(Value)); }

} // namespace

std::int32_t NativeDialogCallback(TWindowHandle Window, std::uint32_t Notification, quintptr WParam, qintptr LParam,
                                  qintptr RefData)
{
    const auto *ref = reinterpret_cast<const QObject *>(RefData);
    if (!ref || !IsComponentAlive(ref))
        return S_OK;
    // Every handler may free the component: after each one it is looked at again.
    const QPointer<TCustomQorTaskDialog> dialog = qobject_cast<TCustomQorTaskDialog *>(const_cast<QObject *>(ref));
    if (!dialog)
        return S_OK;
    dialog->SetDialogWindowHandle(Window);
    TNativeDialogHost &host = NativeDialogHost();

    switch (Notification) {
    case TDN_CREATED:
        // The range goes out only together with a created handler (which may have changed it).
        if (const TNotifyEvent created = dialog->DialogCreatedHandlers()) {
            created(dialog);
            if (dialog && dialog->DialogFlags().contains(dfProgressBar)) {
                const std::uint32_t range = (std::uint32_t(dialog->ProgressRangeMax()) & 0xFFFF) << 16
                                            | (std::uint32_t(dialog->ProgressRangeMin()) & 0xFFFF);
                host.SendDialogMessage(Window, TDM_SET_PROGRESS_BAR_RANGE, 0, qintptr(range));
            }
        }
        break;

    case TDN_BUTTON_CLICKED:
        if (const TTaskDialogButtonClickEvent buttonClick = dialog->DialogButtonClickHandlers())
            buttonClick(dialog, int(WParam));
        if (!dialog)
            break; // freed by the click's handler: the click closes the dialog
        if (const TTaskDialogCloseEvent close = dialog->DialogCloseHandlers()) {
            bool canClose = true;
            close(dialog, canClose);
            if (!canClose)
                return S_FALSE;
        }
        break;

    case TDN_HYPERLINK_CLICKED: {
        const QString target = LParam ? QString::fromUtf16(reinterpret_cast<const char16_t *>(LParam)) : QString();
        if (const TTaskDialogLinkClickEvent linkClick = dialog->DialogLinkClickHandlers())
            linkClick(dialog, target);
        else if (target.contains(QLatin1String("://")))
            OpenLink(0, QStringLiteral("iexplore.exe"), target);
        break;
    }

    case TDN_TIMER:
        if (const TNotifyEvent tick = dialog->DialogTickHandlers())
            tick(dialog);
        if (!dialog)
            break;
        if (const TTaskDialogProgressEvent progressQuery = dialog->DialogProgressQueryHandlers()) {
            // The handler sets both; what it leaves is sent.
            int position = 0;
            TTaskProgressState state = tpsNormal;
            progressQuery(dialog, position, state);
            host.SendDialogMessage(Window, TDM_SET_PROGRESS_BAR_POS, signedWParam(position), 0);
            if (const std::uint32_t barState = progressBarState(state))
                host.SendDialogMessage(Window, TDM_SET_PROGRESS_BAR_STATE, barState, 0);
        }
        break;

    case TDN_RADIO_BUTTON_CLICKED:
        if (const TTaskDialogButtonClickEvent radioSelect = dialog->DialogRadioSelectHandlers())
            radioSelect(dialog, int(WParam));
        break;

    case TDN_VERIFICATION_CLICKED:
        if (const TTaskDialogVerifyClickEvent verifyClick = dialog->DialogVerifyClickHandlers())
            verifyClick(dialog, WParam != 0);
        break;

    default: break;
    }
    return S_OK;
}

// ---------------------------------------------------------------------------------------------
// Host

TWindowHandle TDefaultNativeDialogHost::WindowHandleOf(QWidget *Widget)
{
    return Widget ? TWindowHandle(Widget->winId()) : 0;
}

std::int32_t TDefaultNativeDialogHost::RunTaskDialog(quintptr, const TTaskDialogConfig &, const TNativeRunStorage &,
                                                     std::int32_t *, std::int32_t *, std::int32_t *)
{
    // No dialog to show: the cells stay as they are and the status says "failed".
    return std::int32_t(0x80004005u);
}

namespace {

TNativeDialogHost *currentHost = nullptr;

TNativeDialogHost &defaultHost()
{
#ifdef _WIN32
    return SystemNativeDialogHost();
#else
    static TDefaultNativeDialogHost host;
    return host;
#endif
}

} // namespace

TNativeDialogHost &NativeDialogHost() { return currentHost ? *currentHost : defaultHost(); }

TNativeDialogHost *SetNativeDialogHost(TNativeDialogHost *Host)
{
    TNativeDialogHost *previous = currentHost;
    currentHost = Host;
    return previous;
}

} // namespace Qor
