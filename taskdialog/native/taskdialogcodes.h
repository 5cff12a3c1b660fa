#pragma once

// Codes of the system task dialog's protocol: callback results, notifications, messages, flags,
// common-button bits and icon identifiers. Free of Qt and of the system's headers, which define
// the same names as macros: a file that includes those must not include this one.

#include <cstdint>

namespace Qor {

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
constexpr std::uint32_t TDM_NAVIGATE_PAGE = 0x465;
constexpr std::uint32_t TDM_CLICK_BUTTON = 0x466;
constexpr std::uint32_t TDM_SET_MARQUEE_PROGRESS_BAR = 0x467;
constexpr std::uint32_t TDM_SET_PROGRESS_BAR_STATE = 0x468;
constexpr std::uint32_t TDM_SET_PROGRESS_BAR_RANGE = 0x469;
constexpr std::uint32_t TDM_SET_PROGRESS_BAR_POS = 0x46A;
constexpr std::uint32_t TDM_SET_PROGRESS_BAR_MARQUEE = 0x46B;
constexpr std::uint32_t TDM_SET_ELEMENT_TEXT = 0x46C;
constexpr std::uint32_t TDM_CLICK_RADIO_BUTTON = 0x46E;
constexpr std::uint32_t TDM_ENABLE_BUTTON = 0x46F;
constexpr std::uint32_t TDM_ENABLE_RADIO_BUTTON = 0x470;
constexpr std::uint32_t TDM_CLICK_VERIFICATION = 0x471;
constexpr std::uint32_t TDM_UPDATE_ELEMENT_TEXT = 0x472;
constexpr std::uint32_t TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE = 0x473;
constexpr std::uint32_t TDM_UPDATE_ICON = 0x474;

// Elements of TDM_SET_ELEMENT_TEXT and TDM_UPDATE_ELEMENT_TEXT (wParam).
constexpr std::uint32_t TDE_CONTENT = 0;
constexpr std::uint32_t TDE_EXPANDED_INFORMATION = 1;
constexpr std::uint32_t TDE_FOOTER = 2;
constexpr std::uint32_t TDE_MAIN_INSTRUCTION = 3;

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

} // namespace Qor
