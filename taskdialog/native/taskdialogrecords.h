#pragma once

// The system task dialog's configuration and button records in their 32-bit layout
// (little-endian, 4-byte members, pointers 32 bits wide). Free of Qt and of the system's headers,
// so that a 32-bit Windows compiler can hold them against the system's own declarations.
//
// Pointer members are 32-bit slots. A slot is not a machine address: it names an object of the
// run's storage (0 = null), which the host resolves. This keeps the records byte-exact on a 64-bit
// process while everything they refer to stays alive for the run.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Qor {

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
    TNativeSlot pszMainIcon; // an identifier, or the icon's slot with TDF_USE_HICON_MAIN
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
    TNativeSlot pszFooterIcon; // an identifier
    TNativeSlot pszFooter;
    TNativeSlot pfCallback;
    TNativeSlot lpCallbackData;
    std::uint32_t cxWidth;

    bool operator==(const TTaskDialogConfig &) const = default;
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

static_assert(
    std::is_standard_layout_v<TTaskDialogButtonRecord> && std::is_trivially_copyable_v<TTaskDialogButtonRecord>);
static_assert(sizeof(TTaskDialogButtonRecord) == 8);
static_assert(offsetof(TTaskDialogButtonRecord, nButtonID) == 0);
static_assert(offsetof(TTaskDialogButtonRecord, pszButtonText) == 4);

// A button caption's text slot: 1024 UTF-16 units with the terminating zero, at most 1023 characters.
constexpr int TaskDialogTextSlotUnits = 1024;
using TTaskDialogWideString = std::array<char16_t, TaskDialogTextSlotUnits>;
static_assert(sizeof(TTaskDialogWideString) == 2048);

using TTaskDialogButtonArray = std::vector<TTaskDialogButtonRecord>;
using TTaskDialogWideStringArray = std::vector<TTaskDialogWideString>;

} // namespace Qor
