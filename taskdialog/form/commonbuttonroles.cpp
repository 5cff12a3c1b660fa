#include "taskdialog/form/commonbuttonroles.h"

#include <algorithm>
#include <array>
#include <span>

namespace Qor {

namespace {

// The buttons a setting prefers for a role, best first.
struct Preference {
    std::array<TCommonButton, 4> buttons;
    int count = 0;

    std::span<const TCommonButton> list() const { return {buttons.data(), std::size_t(count)}; }
};

struct RoleRow {
    int setting; // DefaultButton
    Preference defaultButton;
};

constexpr Preference kNone{{}, 0};
constexpr Preference kOK{{cbOK}, 1};

// A setting not in the table prefers OK (its setting field is not read); -1 gives Enter to no
// common button.
constexpr RoleRow kOtherSetting{0, kOK};
constexpr RoleRow kRoleTable[] = {
    {-1, kNone},
    {0, {{cbOK, cbYes, cbRetry}, 3}},
    {1, {{cbOK, cbYes}, 2}},
    {2, {{cbCancel, cbNo}, 2}},
    {6, {{cbYes, cbOK}, 2}},
    {7, {{cbNo, cbOK}, 2}},
};

// Escape never confirms, whatever the setting gives Enter: a button that turns the question down
// takes it, and OK only in a dialog that has none of them (there OK answers nothing).
constexpr Preference kEscape{{cbCancel, cbNo, cbClose, cbOK}, 4};

std::optional<TCommonButton> firstPresent(const Preference &Order, TCommonButtons Present)
{
    for (TCommonButton b : Order.list())
        if (Present.contains(b))
            return b;
    return std::nullopt;
}

} // namespace

int TCommonButtonRoles::EscapeRank(int ModalResult)
{
    constexpr int order[] = {idCancel, idNo, idAbort};
    const auto found = std::find(std::begin(order), std::end(order), ModalResult);
    return int(found - std::begin(order));
}

TCommonButtonRoles TCommonButtonRoles::Choose(int DefaultButton, TCommonButtons Present)
{
    const RoleRow *row = std::find_if(std::begin(kRoleTable), std::end(kRoleTable),
                                      [DefaultButton](const RoleRow &r) { return r.setting == DefaultButton; });
    const RoleRow &chosen = row != std::end(kRoleTable) ? *row : kOtherSetting;
    return {firstPresent(chosen.defaultButton, Present), firstPresent(kEscape, Present)};
}

} // namespace Qor
