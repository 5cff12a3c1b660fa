/*
 * Checks the record built from the component's settings and the results a native run brings back.
 * Tests of plain numbers such as flags and icon ids call configOf, which builds the record without
 * a run. Tests of texts, buttons and handles run ExecuteNative against a ScriptedHost and read
 * what it captured during the call, since the record's pointer members name objects that belong to
 * the run. The last group varies the library, its entry point and the outcome of the call, and
 * checks which results the component keeps or replaces.
 */
#include "scriptedhost.h"
#include "taskdialog/native/nativetaskdialog.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/exceptions.h"
#include "tests/component/fakeservices.h"

#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// Makes the native run callable without the run decision in front of it.
// The record Component's settings give (without running anything).
TTaskDialogConfig configOf(const TCustomQorTaskDialog &Component)
{
    // Host and storage end with this function, and the record's pointer members refer to that
    // storage. Callers may read only the members that are plain numbers: flags, button bits and
    // icon ids.
    ScriptedHost host;
    TNativeRunStorage storage;
    TTaskDialogConfig config;
    std::memset(&config, 0xCC, sizeof config); // every member must be written or zeroed
    BuildTaskDialogConfig(Component, host, config, storage);
    return config;
}

QIcon someIcon()
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined pixels, so it is filled before use.
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The record's bytes

TEST(NativeRecord, BytesOfAFullySetComponent)
{
    ScriptedHost host;
    host.script = {{TDN_BUTTON_CLICKED, 101}};
    ScopedHost scope(&host);

    NativeDialog d;
    d.SetParentWindowHandle(0x4242);
    // In the source "\\n" is a backslash followed by n, two characters. The title, content and
    // footer turn the pair into a line break; the verification and expanded texts keep it, as
    // expectedTexts shows.
    d.SetTitle("Ti\\ntle");
    d.SetInstruction("Main");
    d.SetContent("Body");
    d.SetFooter("Foot\\nnote");
    d.SetVerificationText("Don't\\nask");
    d.SetExpandedText("More\\ntext");
    d.SetExpandControlText("Less");
    d.SetCollapsControlText("More");
    d.SetCommonButtons({cbOK, cbCancel});
    d.SetDialogFlags({dfHyperlinks, dfAllowCancel});
    d.SetIcon(tiWarning);
    d.SetFooterIcon(tfiInformation);
    d.SetDefaultButton(101);
    d.SetInitialRadioId(201);
    d.SetCustomButtons({"Save", "Discard"});
    d.SetRadioCaptions({"One", "Two"});

    EXPECT_EQ(d.ExecuteNative(), 101);
    ASSERT_EQ(host.runs, 1);
    const auto &b = host.capture.bytes;

    // cbSize, hwndParent, hInstance, dwFlags, dwCommonButtons, byte for byte.
    const std::array<std::uint8_t, 20> head = {0x60, 0, 0,    0, 0x42, 0x42, 0,    0, 0, 0,
                                               0,    0, 0x09, 0, 0,    0,    0x09, 0, 0, 0};
    // Five little-endian words: the size 0x60 (96), the parent 0x4242, an instance of 0, the flags
    // 0x09 (0x08 allow cancel, 0x01 hyperlinks) and the buttons 0x09 (0x08 Cancel, 0x01 OK).
    EXPECT_TRUE(std::equal(head.begin(), head.end(), b.begin()));
    EXPECT_EQ(u32At(b, 24), 84u);     // pszMainIcon: warning
    EXPECT_EQ(u32At(b, 36), 2u);      // cButtons
    EXPECT_EQ(u32At(b, 44), 101u);    // nDefaultButton
    EXPECT_EQ(u32At(b, 48), 2u);      // cRadioButtons
    EXPECT_EQ(u32At(b, 56), 201u);    // nDefaultRadioButton
    EXPECT_EQ(u32At(b, 76), 0xFFFDu); // pszFooterIcon: information
    EXPECT_EQ(u32At(b, 92), 0u);      // cxWidth
    // Every pointer member names an object of the run.
    for (std::size_t offset : {20, 28, 32, 40, 52, 60, 64, 68, 72, 80, 84, 88}) {
        SCOPED_TRACE(offset);
        EXPECT_GE(u32At(b, offset), TNativeRunStorage::FirstSlot);
    }

    const QMap<QString, QString> expectedTexts = {
        {"pszWindowTitle", "Ti\ntle"},
        {"pszMainInstruction", "Main"},
        {"pszContent", "Body"},
        {"pszFooter", "Foot\nnote"},
        {"pszVerificationText", "Don't\\nask"},
        {"pszExpandedInformation", "More\\ntext"},
        {"pszExpandedControlText", "Less"},
        {"pszCollapsedControlText", "More"},
    };
    // Compares the whole map, so a text that landed in the wrong member or in an additional one
    // fails too.
    EXPECT_EQ(host.capture.texts, expectedTexts);
    // Ids follow the order of the captions, from 100 for custom buttons and from 200 for radio
    // buttons, which makes the clicked 101 "Discard".
    EXPECT_EQ(host.capture.buttons, (std::vector<ScriptedHost::Button>{{100, "Save"}, {101, "Discard"}}));
    EXPECT_EQ(host.capture.radioButtons, (std::vector<ScriptedHost::Button>{{200, "One"}, {201, "Two"}}));
    ASSERT_EQ(host.capture.buttonBytes.size(), 2u);
    EXPECT_EQ(u32At(host.capture.buttonBytes[0], 0), 100u);
    EXPECT_EQ(u32At(host.capture.buttonBytes[1], 0), 101u);
    EXPECT_GE(u32At(host.capture.buttonBytes[1], 4), TNativeRunStorage::FirstSlot);
    EXPECT_TRUE(host.capture.callbackIsNativeDialogCallback);
    // The host resolves the slot back to the full pointer. It has to be the QObject address, the
    // form in which NativeDialogCallback receives its component.
    EXPECT_EQ(host.capture.callbackData, reinterpret_cast<qintptr>(static_cast<QObject *>(&d)));
}

TEST(NativeRecord, DefaultComponentLeavesTextsAndArraysNull)
{
    ScriptedHost host;
    ScopedHost scope(&host);
    NativeDialog d;
    d.ExecuteNative();
    ASSERT_EQ(host.runs, 1);
    const auto &b = host.capture.bytes;

    EXPECT_EQ(u32At(b, 0), 96u);
    EXPECT_EQ(u32At(b, 4), std::uint32_t(host.applicationWindow));
    EXPECT_EQ(u32At(b, 24), 17u);  // tiBlank
    // The initial radio id is written even though there are no radio buttons.
    EXPECT_EQ(u32At(b, 56), 200u); // InitialRadioId
    EXPECT_NE(u32At(b, 84), 0u);
    EXPECT_NE(u32At(b, 88), 0u);
    // Walks the 24 words of the record. Six have a value without any setting and are skipped, the
    // other 18 have to be zero; a member that is never written would be noticed here.
    for (std::size_t offset = 0; offset < 96; offset += 4) {
        if (offset == 0 || offset == 4 || offset == 24 || offset == 56 || offset == 84 || offset == 88)
            continue;
        SCOPED_TRACE(offset);
        EXPECT_EQ(u32At(b, offset), 0u);
    }
    EXPECT_TRUE(host.capture.texts.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Flags, common buttons, icons

TEST(NativeRecord, FlagWord)
{
    struct Case {
        const char *name;
        TDialogFlags flags;
        TTaskDialogPosition position;
        bool customIcon;
        std::uint32_t expected;
    };
    const TDialogFlags all = {dfHyperlinks,         dfCommandLinks,  dfCommandLinksNoIcon,   dfExpandedByDefault,
                              dfExpandFooterArea,   dfCanMinimize,   dfVerificationChecked,  dfProgressBar,
                              dfMarqueeProgressBar, dfCallbackTimer, dfNoDefaultRadioButton, dfAllowCancel};
    // Two rules go beyond one bit for each flag. A progress bar or marquee adds the timer bit
    // 0x0800, so dfProgressBar gives 0x0200 | 0x0800 = 0x0A00. Of the two command-link flags the
    // one without icon wins, so 0x0010 is dropped. In the last case that leaves 0xEB in the low
    // byte and 0xDF in the high byte, which is 0xDFEB.
    const Case cases[] = {
        {"none", {}, dpScreenCenter, false, 0},
        {"command links", {dfCommandLinks}, dpScreenCenter, false, 0x0010},
        {"command links without icon", {dfCommandLinksNoIcon}, dpScreenCenter, false, 0x0020},
        {"both command-link flags", {dfCommandLinks, dfCommandLinksNoIcon}, dpScreenCenter, false, 0x0020},
        {"command links and hyperlinks", {dfCommandLinks, dfHyperlinks}, dpScreenCenter, false, 0x0011},
        {"hyperlinks", {dfHyperlinks}, dpScreenCenter, false, 0x0001},
        {"expanded by default", {dfExpandedByDefault}, dpScreenCenter, false, 0x0080},
        {"expand footer area", {dfExpandFooterArea}, dpScreenCenter, false, 0x0040},
        {"can minimize", {dfCanMinimize}, dpScreenCenter, false, 0x8000},
        {"verification checked", {dfVerificationChecked}, dpScreenCenter, false, 0x0100},
        {"progress bar brings the timer", {dfProgressBar}, dpScreenCenter, false, 0x0A00},
        {"marquee brings the timer", {dfMarqueeProgressBar}, dpScreenCenter, false, 0x0C00},
        {"callback timer", {dfCallbackTimer}, dpScreenCenter, false, 0x0800},
        {"no default radio button", {dfNoDefaultRadioButton}, dpScreenCenter, false, 0x4000},
        {"allow cancel", {dfAllowCancel}, dpScreenCenter, false, 0x0008},
        {"owner form centre", {}, dpOwnerFormCenter, false, 0x1000},
        {"custom icon", {}, dpScreenCenter, true, 0x0002},
        {"everything", all, dpOwnerFormCenter, true, 0xDFEB},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCustomQorTaskDialog d;
        d.SetDialogFlags(c.flags);
        d.SetDialogPosition(c.position);
        if (c.customIcon)
            d.SetCustomIcon(someIcon());
        EXPECT_EQ(configOf(d).dwFlags, c.expected);
    }
}

TEST(NativeRecord, CommonButtonBits)
{
    const std::pair<TCommonButton, std::uint32_t> cases[] = {
        {cbOK, TDCBF_OK_BUTTON},         {cbYes, TDCBF_YES_BUTTON},     {cbNo, TDCBF_NO_BUTTON},
        {cbCancel, TDCBF_CANCEL_BUTTON}, {cbRetry, TDCBF_RETRY_BUTTON}, {cbClose, TDCBF_CLOSE_BUTTON},
    };
    std::uint32_t all = 0;
    for (const auto &[button, bit] : cases) {
        SCOPED_TRACE(int(button));
        TCustomQorTaskDialog d;
        d.SetCommonButtons({button});
        EXPECT_EQ(configOf(d).dwCommonButtons, bit);
        all |= bit;
    }
    TCustomQorTaskDialog d;
    d.SetCommonButtons({cbOK, cbYes, cbNo, cbCancel, cbRetry, cbClose});
    EXPECT_EQ(configOf(d).dwCommonButtons, all);
    // The six buttons fill the low six bits without overlap; two constants sharing a bit would
    // leave a gap here.
    EXPECT_EQ(all, 0x3Fu);
}

TEST(NativeRecord, IconIdentifiers)
{
    const std::pair<TTaskDialogIcon, std::uint32_t> mainIcons[] = {
        {tiBlank, 17},       {tiWarning, 84}, {tiQuestion, 99}, {tiError, 98},
        {tiInformation, 81}, {tiNotUsed, 0},  {tiShield, 78},
    };
    for (const auto &[icon, id] : mainIcons) {
        SCOPED_TRACE(int(icon));
        TCustomQorTaskDialog d;
        d.SetIcon(icon);
        const TTaskDialogConfig config = configOf(d);
        EXPECT_EQ(config.pszMainIcon, id);
        // With this flag the dialog would take the icon member for a handle, so it must stay clear
        // while the member holds an identifier.
        EXPECT_EQ(config.dwFlags & TDF_USE_HICON_MAIN, 0u);
    }
    // The numbering differs from the main icon's: information is 81 there but 0xFFFD here, shield
    // 78 there but 0xFFFC here, and blank is 17 there but 0 here.
    const std::pair<TTaskDialogFooterIcon, std::uint32_t> footerIcons[] = {
        {tfiBlank, 0},  {tfiWarning, 84},         {tfiQuestion, 99},
        {tfiError, 98}, {tfiInformation, 0xFFFD}, {tfiShield, 0xFFFC},
    };
    for (const auto &[icon, id] : footerIcons) {
        SCOPED_TRACE(int(icon));
        TCustomQorTaskDialog d;
        d.SetFooterIcon(icon);
        EXPECT_EQ(configOf(d).pszFooterIcon, id);
    }
}

TEST(NativeRecord, CustomIconOverridesIconButNotFooterIcon)
{
    ScriptedHost host;
    ScopedHost scope(&host);
    NativeDialog d;
    d.SetIcon(tiError);
    d.SetFooterIcon(tfiWarning);
    d.SetCustomIcon(someIcon());
    d.ExecuteNative();

    EXPECT_NE(host.capture.config.dwFlags & TDF_USE_HICON_MAIN, 0u);
    ASSERT_TRUE(host.capture.mainIcon.has_value());
    // Copies of a QIcon share their cache key, so this compares identity: the host was given the
    // component's own icon and not a lookalike.
    EXPECT_EQ(host.capture.mainIcon->cacheKey(), d.CustomIcon().cacheKey());
    EXPECT_EQ(host.capture.config.pszFooterIcon, 84u);
}

// ---------------------------------------------------------------------------------------------
// Buttons and texts

TEST(NativeRecord, ButtonIdsAndUnescapedCaptions)
{
    ScriptedHost host;
    ScopedHost scope(&host);
    NativeDialog d;
    // The first caption's break is unescaped, while the capital \N in the third is not a break and
    // stays as written.
    d.SetCustomButtons({"Save\\nKeeps the file", "Discard", "Back\\Nslash"});
    d.SetRadioCaptions({"First\\nline", "Second"});
    d.ExecuteNative();

    EXPECT_EQ(host.capture.config.cButtons, 3u);
    EXPECT_EQ(host.capture.buttons, (std::vector<ScriptedHost::Button>{
                                        {100, "Save\nKeeps the file"}, {101, "Discard"}, {102, "Back\\Nslash"}}));
    EXPECT_EQ(host.capture.config.cRadioButtons, 2u);
    EXPECT_EQ(host.capture.radioButtons, (std::vector<ScriptedHost::Button>{{200, "First\nline"}, {201, "Second"}}));
}

TEST(NativeRecord, LineBreaksUnescapedOnlyInTheLaidOutTexts)
{
    struct Case {
        const char *member;
        std::function<void(TCustomQorTaskDialog &, const QString &)> set;
        bool unescaped;
    };
    const Case cases[] = {
        {"pszWindowTitle", [](TCustomQorTaskDialog &d, const QString &t) { d.SetTitle(t); }, true},
        {"pszMainInstruction", [](TCustomQorTaskDialog &d, const QString &t) { d.SetInstruction(t); }, true},
        {"pszContent", [](TCustomQorTaskDialog &d, const QString &t) { d.SetContent(t); }, true},
        {"pszFooter", [](TCustomQorTaskDialog &d, const QString &t) { d.SetFooter(t); }, true},
        {"pszVerificationText", [](TCustomQorTaskDialog &d, const QString &t) { d.SetVerificationText(t); }, false},
        {"pszExpandedInformation", [](TCustomQorTaskDialog &d, const QString &t) { d.SetExpandedText(t); }, false},
        {"pszExpandedControlText", [](TCustomQorTaskDialog &d, const QString &t) { d.SetExpandControlText(t); }, false},
        {"pszCollapsedControlText", [](TCustomQorTaskDialog &d, const QString &t) { d.SetCollapsControlText(t); },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member);
        ScriptedHost host;
        ScopedHost scope(&host);
        NativeDialog d;
        c.set(d, "one\\ntwo");
        d.ExecuteNative();
        // Exactly one text is present, so the setter filled its own member and no other.
        EXPECT_EQ(host.capture.texts.size(), 1);
        EXPECT_EQ(host.capture.texts.value(c.member), c.unescaped ? QString("one\ntwo") : QString("one\\ntwo"));
    }
}

TEST(NativeRecord, UnescapeLineBreaks)
{
    // Only a backslash directly followed by a lowercase n is replaced. A doubled backslash is no
    // escape of its own: in the last case the first one stays and the second forms the pair with
    // n.
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"no pair", "no pair"},
        {"a\\nb", "a\nb"},
        {"\\n\\nx\\n", "\n\nx\n"},
        {"capital \\N stays", "capital \\N stays"},
        {"trailing \\", "trailing \\"},
        {"n\\ and \\ n", "n\\ and \\ n"},
        {"a\\\\nb", "a\\\nb"},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in.toStdString());
        EXPECT_EQ(UnescapeLineBreaks(in), out);
    }
}

TEST(NativeRecord, CaptionsCutToTheirSlot)
{
    const QString smile = QString::fromUtf16(u"\U0001F600");
    struct Case {
        const char *name;
        QString caption;
        QString expected;
    };
    // A caption keeps at most 1023 UTF-16 units. Unescaping comes before the cut: 1022 units and
    // the pair are 1024 in the source but 1023 afterwards, so the break survives. The emoji takes
    // two units, so 1022 + 2 is one too many; cutting between its halves would leave an invalid
    // character, so both go and 1022 remain.
    const Case cases[] = {
        {"1023 units fit", QString(1023, 'a'), QString(1023, 'a')},
        {"1024 units lose the last", QString(1024, 'b'), QString(1023, 'b')},
        {"1500 units", QString(1500, 'c'), QString(1023, 'c')},
        {"an unescaped break counts once", QString(1022, 'd') + "\\n", QString(1022, 'd') + "\n"},
        {"no half of a surrogate pair", QString(1022, 'e') + smile, QString(1022, 'e')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host;
        ScopedHost scope(&host);
        NativeDialog d;
        d.SetCustomButtons({c.caption});
        d.SetRadioCaptions({c.caption});
        d.SetContent(QString(2000, 'x'));
        d.ExecuteNative();
        ASSERT_EQ(host.capture.buttons.size(), 1u);
        EXPECT_EQ(host.capture.buttons[0].text, c.expected);
        // QString::size counts UTF-16 units as well, so the two lengths compare directly.
        EXPECT_EQ(host.capture.buttonSlotUnits0, c.expected.size());
        ASSERT_EQ(host.capture.radioButtons.size(), 1u);
        EXPECT_EQ(host.capture.radioButtons[0].text, c.expected);
        // The other texts are copies of their own size.
        EXPECT_EQ(host.capture.texts.value("pszContent").size(), 2000);
    }
}

// ---------------------------------------------------------------------------------------------
// Parent window

TEST(NativeRecord, ParentWindow)
{
    // Declared outside the loop, so both owners outlive the dialogs, which become their children
    // and leave them again at the end of each pass.
    QWidget ownerForm;
    QObject plainOwner;
    struct Case {
        const char *name;
        QObject *owner;
        bool applicationIsParent;
        TWindowHandle parentHandle;
        bool ownerHandle; // expect the owner's handle (else parentHandle, else the application's)
    };
    // An explicit handle comes first, and the owner is then not even looked at. Next the
    // application's window is taken if it is to be the parent or there is no owner. Only what
    // remains uses the owner's handle, which requires a widget.
    const Case cases[] = {
        {"explicit handle wins", &ownerForm, false, 0x777, false},
        {"explicit handle wins over a non-widget owner", &plainOwner, false, 0x777, false},
        {"owner form", &ownerForm, false, 0, true},
        {"application is parent", &ownerForm, true, 0, false},
        {"no owner", nullptr, false, 0, false},
        {"non-widget owner, application is parent", &plainOwner, true, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host;
        ScopedHost scope(&host);
        NativeDialog d(c.owner);
        d.SetApplicationIsParent(c.applicationIsParent);
        d.SetParentWindowHandle(c.parentHandle);
        d.ExecuteNative();
        // Falls back to 1 if the host holds no handle for the form, so that a parent of zero
        // cannot pass as a match.
        const TWindowHandle expected = c.ownerHandle    ? host.widgetHandles.value(&ownerForm, 1)
                                       : c.parentHandle ? c.parentHandle
                                                        : host.applicationWindow;
        EXPECT_EQ(host.capture.config.hwndParent, std::uint32_t(expected));
    }
}

TEST(NativeRecord, NonWidgetOwnerAsParentIsAnInvalidCast)
{
    ScriptedHost host;
    ScopedHost scope(&host);
    QObject plainOwner;
    NativeDialog d(&plainOwner);
    // Leaves the owner as the only source of a parent window. It is no widget, so the cast fails
    // while the record is still being built.
    d.SetApplicationIsParent(false);
    d.SetChosenRadioId(203);
    d.SetVerificationState(true);
    int created = 0;
    d.OnDialogCreated = [&](QObject *) { ++created; };

    EXPECT_THROW(d.ExecuteNative(), EInvalidCast);
    // The exception comes before the call: no run, no event, and the earlier results stay.
    EXPECT_EQ(host.runs, 0);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(d.ChosenRadioId(), 203);
    EXPECT_TRUE(d.VerificationState());
    EXPECT_EQ(d.DialogWindowHandle(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Library, entry point, results

TEST(NativeRun, ThisPlatformHasNoLibrary)
{
    // The run decision says "native" here; the platform's own host has no task dialog library.
    FakeServices services;
    services.osMajor = 10;
    services.comctlVersion = versionMS(6, 16);
    ScopedServices scopedServices(&services);

    // No ScopedHost is installed here, so Execute meets the platform's own host.
    TCustomQorTaskDialog d;
    d.SetChosenRadioId(203);
    d.SetVerificationState(true);
    d.SetDialogFlags({dfProgressBar, dfCallbackTimer});
    int events = 0;
    d.OnDialogCreated = [&](QObject *) { ++events; };
    d.OnDialogTick = [&](QObject *) { ++events; };
    d.OnDialogButtonClick = [&](QObject *, int) { ++events; };
    d.OnDialogClose = [&](QObject *, bool &) { ++events; };

    // -1 tells that no dialog could be called up at all, while a call that was made and failed
    // gives 0. There is no fallback to the emulated form either.
    EXPECT_EQ(d.Execute(), -1);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(d.EmulatedForm(), nullptr);
    EXPECT_EQ(d.ChosenRadioId(), 203);
    EXPECT_TRUE(d.VerificationState());
    EXPECT_EQ(d.DialogWindowHandle(), 0u);
}

TEST(NativeRun, LibraryAndEntryPoint)
{
    struct Case {
        const char *name;
        quintptr module;
        bool entryPoint;
        int expected;
        int runs;
    };
    // Module values below 32 count as load errors, so 31 and 32 test both sides of the limit. Only
    // the run that takes place can return the scripted 7.
    const Case cases[] = {
        {"library not loaded", 0, true, -1, 0},
        {"module handle 31 is an error", 31, true, -1, 0},
        {"module handle 32 is a module", 32, true, 7, 1},
        {"entry point missing", 0x7000, false, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host;
        host.module = c.module;
        host.hasEntryPoint = c.entryPoint;
        host.script = {{TDN_BUTTON_CLICKED, 7}};
        ScopedHost scope(&host);
        NativeDialog d;
        d.SetChosenRadioId(203);
        EXPECT_EQ(d.ExecuteNative(), c.expected);
        EXPECT_EQ(host.runs, c.runs);
        EXPECT_EQ(host.loaded, QStringList{"comctl32.dll"});
        // The entry point is looked up only in a valid module. With 0x7000 the lookup happens and
        // fails, so the name is recorded although nothing runs.
        EXPECT_EQ(host.lookedUp, c.module < 32 ? QStringList() : QStringList{"TaskDialogIndirect"});
        if (c.runs == 0) {
            EXPECT_EQ(d.ChosenRadioId(), 203);
        }
    }
}

TEST(NativeRun, ExecuteRunsTheNativePathEndToEnd)
{
    FakeServices services;
    // Version 6 for both the system and the common controls is enough for Execute to choose the
    // native path by itself.
    services.osMajor = 6;
    services.comctlVersion = versionMS(6, 0);
    ScopedServices scopedServices(&services);
    ScriptedHost host;
    host.script = {
        {TDN_CREATED}, {TDN_RADIO_BUTTON_CLICKED, 201}, {TDN_VERIFICATION_CLICKED, 1}, {TDN_BUTTON_CLICKED, 101}};
    ScopedHost scope(&host);

    TCustomQorTaskDialog d;
    d.SetCustomButtons({"A", "B"});
    d.SetRadioCaptions({"X", "Y"});
    bool emulatedFormSeen = false;
    // Looked at while the dialog is shown, because that is when an emulated form would exist.
    d.OnDialogCreated = [&](QObject *) { emulatedFormSeen = d.EmulatedForm() != nullptr; };

    EXPECT_EQ(d.Execute(), 101);
    EXPECT_EQ(host.runs, 1);
    EXPECT_FALSE(emulatedFormSeen);
    EXPECT_EQ(d.ChosenRadioId(), 201);
    EXPECT_TRUE(d.VerificationState());
}

TEST(NativeRun, ResultsFromTheCells)
{
    struct Case {
        const char *name;
        std::vector<ScriptedHost::Step> script;
        TDialogFlags flags;
        int button;
        int radio;
        bool verification;
    };
    // Where the script clicks nothing, the starting state decides: the first radio button gives
    // 200, or 0 with dfNoDefaultRadioButton, and the box starts as dfVerificationChecked says.
    // Notifications then override it, so in the last case the box starts checked and the 0 clears
    // it.
    const Case cases[] = {
        {"first radio starts selected", {{TDN_BUTTON_CLICKED, idOK}}, {}, idOK, 200, false},
        {"no default radio button", {{TDN_BUTTON_CLICKED, idOK}}, {dfNoDefaultRadioButton}, idOK, 0, false},
        {"clicked radio and box",
         {{TDN_RADIO_BUTTON_CLICKED, 201}, {TDN_VERIFICATION_CLICKED, 1}, {TDN_BUTTON_CLICKED, idNo}},
         {},
         idNo,
         201,
         true},
        {"box starts checked",
         {{TDN_BUTTON_CLICKED, idCloseNative}},
         {dfVerificationChecked},
         idCloseNative,
         200,
         true},
        {"box unchecked again",
         {{TDN_VERIFICATION_CLICKED, 0}, {TDN_BUTTON_CLICKED, 100}},
         {dfVerificationChecked},
         100,
         200,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host;
        host.script = c.script;
        ScopedHost scope(&host);
        NativeDialog d;
        d.SetRadioCaptions({"X", "Y"});
        d.SetDialogFlags(c.flags);
        // Starts from values that differ from the expected ones, -5 and the opposite check state,
        // so a run that stored nothing would fail.
        d.SetChosenRadioId(-5);
        d.SetVerificationState(!c.verification);
        EXPECT_EQ(d.ExecuteNative(), c.button);
        EXPECT_EQ(d.ChosenRadioId(), c.radio);
        EXPECT_EQ(d.VerificationState(), c.verification);
    }
}

TEST(NativeRun, FailedCallGivesZeroAndClearsResults)
{
    ScriptedHost host;
    // The library and the entry point are there, so the call counts as a run, but it fails. Unlike
    // a missing library, which leaves the earlier results alone, this overwrites them: 200 becomes
    // 0 and the checked box becomes unchecked.
    host.callFails = true;
    ScopedHost scope(&host);
    NativeDialog d;
    d.SetRadioCaptions({"X"});
    d.SetChosenRadioId(200);
    d.SetVerificationState(true);
    EXPECT_EQ(d.ExecuteNative(), 0);
    EXPECT_EQ(host.runs, 1);
    EXPECT_EQ(d.ChosenRadioId(), 0);
    EXPECT_FALSE(d.VerificationState());
}
