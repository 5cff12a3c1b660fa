#pragma once

// Which common button Enter clicks and which one Escape clicks. For Enter, the dialog's
// DefaultButton setting names the buttons it prefers, in order, and the first one the dialog has
// takes the role. Escape goes to Cancel, else No, else Close, else OK, whatever the setting.

#include "taskdialog/qortaskdialog.h"

#include <optional>

namespace Qor {

struct TCommonButtonRoles {
    std::optional<TCommonButton> defaultButton; // none: no common button is the default
    std::optional<TCommonButton> escapeButton;  // none: no common button takes Escape

    static TCommonButtonRoles Choose(int DefaultButton, TCommonButtons Present);

    // Escape never confirms: among several buttons marked for Escape, the one whose result is
    // Cancel wins, then No, then Close; lower ranks win, every other result ranks last.
    static int EscapeRank(int ModalResult);
};

} // namespace Qor
