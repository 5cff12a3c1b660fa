// Compiled by a 32-bit Windows compiler against the system's own declarations: every member of
// our configuration and button records must lie where the system's does, with the same width,
// and our protocol codes must carry the system's values. Compiling this file is the test.
// The tables below are laid out by hand, one row per group of codes or members.
// clang-format off

#include "taskdialog/native/taskdialogcodes.h"
#include "taskdialog/native/taskdialogrecords.h"

#include <cstdint>

using Qor::TTaskDialogButtonRecord;
using Qor::TTaskDialogConfig;
using Qor::TTaskDialogWideString;

// Our code values, captured before the system's headers make some of the same names macros.
#define TD_CODES(X)                                                                                          \
    X(S_OK) X(S_FALSE)                                                                                       \
    X(TDN_CREATED) X(TDN_NAVIGATED) X(TDN_BUTTON_CLICKED) X(TDN_HYPERLINK_CLICKED) X(TDN_TIMER)              \
    X(TDN_DESTROYED) X(TDN_RADIO_BUTTON_CLICKED) X(TDN_DIALOG_CONSTRUCTED) X(TDN_VERIFICATION_CLICKED)       \
    X(TDN_HELP) X(TDN_EXPANDO_BUTTON_CLICKED)                                                                \
    X(TDM_NAVIGATE_PAGE) X(TDM_CLICK_BUTTON) X(TDM_SET_MARQUEE_PROGRESS_BAR) X(TDM_SET_PROGRESS_BAR_STATE)   \
    X(TDM_SET_PROGRESS_BAR_RANGE) X(TDM_SET_PROGRESS_BAR_POS) X(TDM_SET_PROGRESS_BAR_MARQUEE)                \
    X(TDM_SET_ELEMENT_TEXT) X(TDM_CLICK_RADIO_BUTTON) X(TDM_ENABLE_BUTTON) X(TDM_ENABLE_RADIO_BUTTON)        \
    X(TDM_CLICK_VERIFICATION) X(TDM_UPDATE_ELEMENT_TEXT) X(TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE)          \
    X(TDM_UPDATE_ICON)                                                                                       \
    X(TDE_CONTENT) X(TDE_EXPANDED_INFORMATION) X(TDE_FOOTER) X(TDE_MAIN_INSTRUCTION)                         \
    X(PBST_NORMAL) X(PBST_ERROR) X(PBST_PAUSED)                                                              \
    X(TDF_ENABLE_HYPERLINKS) X(TDF_USE_HICON_MAIN) X(TDF_ALLOW_DIALOG_CANCELLATION)                          \
    X(TDF_USE_COMMAND_LINKS) X(TDF_USE_COMMAND_LINKS_NO_ICON) X(TDF_EXPAND_FOOTER_AREA)                      \
    X(TDF_EXPANDED_BY_DEFAULT) X(TDF_VERIFICATION_FLAG_CHECKED) X(TDF_SHOW_PROGRESS_BAR)                     \
    X(TDF_SHOW_MARQUEE_PROGRESS_BAR) X(TDF_CALLBACK_TIMER) X(TDF_POSITION_RELATIVE_TO_WINDOW)                \
    X(TDF_NO_DEFAULT_RADIO_BUTTON) X(TDF_CAN_BE_MINIMIZED)                                                   \
    X(TDCBF_OK_BUTTON) X(TDCBF_YES_BUTTON) X(TDCBF_NO_BUTTON) X(TDCBF_CANCEL_BUTTON) X(TDCBF_RETRY_BUTTON)   \
    X(TDCBF_CLOSE_BUTTON)

#define TD_CAPTURE(name) constexpr long long ours_##name = Qor::name;
TD_CODES(TD_CAPTURE)
// The system declares these two as resource names (pointers), whose values are no constants.
constexpr long long ours_TD_SHIELD_ICON_VALUE = Qor::TD_SHIELD_ICON;
constexpr long long ours_TD_INFORMATION_ICON_VALUE = Qor::TD_INFORMATION_ICON;

// windows.h first: commctrl.h builds on it.
#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <type_traits>

static_assert(sizeof(void *) == 4, "the layout proof needs a 32-bit Windows compiler");

#define TD_SAME_CODE(name) static_assert(ours_##name == (long long)(name), "code " #name);
TD_CODES(TD_SAME_CODE)

// Every member of the records: same offset, same width.
#define TD_CONFIG_MEMBERS(X)                                                                                 \
    X(cbSize) X(hwndParent) X(hInstance) X(dwFlags) X(dwCommonButtons) X(pszWindowTitle) X(pszMainIcon)      \
    X(pszMainInstruction) X(pszContent) X(cButtons) X(pButtons) X(nDefaultButton) X(cRadioButtons)           \
    X(pRadioButtons) X(nDefaultRadioButton) X(pszVerificationText) X(pszExpandedInformation)                 \
    X(pszExpandedControlText) X(pszCollapsedControlText) X(pszFooterIcon) X(pszFooter) X(pfCallback)         \
    X(lpCallbackData) X(cxWidth)

#define TD_SAME_CONFIG_MEMBER(name)                                                                          \
    static_assert(offsetof(TTaskDialogConfig, name) == offsetof(TASKDIALOGCONFIG, name), "offset of " #name); \
    static_assert(sizeof(TTaskDialogConfig::name) == sizeof(TASKDIALOGCONFIG::name), "width of " #name);
TD_CONFIG_MEMBERS(TD_SAME_CONFIG_MEMBER)

// The icon handles share their slots with the identifiers.
static_assert(offsetof(TASKDIALOGCONFIG, hMainIcon) == offsetof(TTaskDialogConfig, pszMainIcon), "hMainIcon");
static_assert(offsetof(TASKDIALOGCONFIG, hFooterIcon) == offsetof(TTaskDialogConfig, pszFooterIcon), "hFooterIcon");
static_assert(sizeof(TTaskDialogConfig) == sizeof(TASKDIALOGCONFIG), "size of the configuration record");

static_assert(offsetof(TTaskDialogButtonRecord, nButtonID) == offsetof(TASKDIALOG_BUTTON, nButtonID), "nButtonID");
static_assert(offsetof(TTaskDialogButtonRecord, pszButtonText) == offsetof(TASKDIALOG_BUTTON, pszButtonText), "pszButtonText");
static_assert(sizeof(TTaskDialogButtonRecord::nButtonID) == sizeof(TASKDIALOG_BUTTON::nButtonID), "width of nButtonID");
static_assert(sizeof(TTaskDialogButtonRecord::pszButtonText) == sizeof(TASKDIALOG_BUTTON::pszButtonText), "width of pszButtonText");
static_assert(sizeof(TTaskDialogButtonRecord) == sizeof(TASKDIALOG_BUTTON), "size of the button record");

// Signedness where the system's members are signed.
static_assert(std::is_signed_v<decltype(TTaskDialogConfig::nDefaultButton)> == std::is_signed_v<decltype(TASKDIALOGCONFIG::nDefaultButton)>, "");
static_assert(std::is_signed_v<decltype(TTaskDialogButtonRecord::nButtonID)> == std::is_signed_v<decltype(TASKDIALOG_BUTTON::nButtonID)>, "");

// A text slot holds UTF-16 code units, as the system's wide strings do.
static_assert(sizeof(TTaskDialogWideString::value_type) == sizeof(WCHAR), "text slot unit");

// The footer icon identifiers that have no main-icon counterpart.
static_assert(ours_TD_SHIELD_ICON_VALUE == (WORD)(-4) && ours_TD_INFORMATION_ICON_VALUE == (WORD)(-3), "footer icon identifiers");
