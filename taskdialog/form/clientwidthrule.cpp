#include "taskdialog/form/clientwidthrule.h"

#include <algorithm>

namespace Qor {

int TClientWidthRule::ButtonRow(Counting C) const
{
    return commonButtons + customButtons + (C.verificationInRow ? verificationInRow : 0) + expandControl;
}

int TClientWidthRule::Width(Counting C) const
{
    const int whole = std::max({caption, radioButtons, verificationBox, C.commandLinks ? commandLinks : 0});
    int inner = std::max({instruction, ButtonRow(C), footer}) + 2 * marginX;
    if (C.expandedText)
        inner = std::max(inner, 2 * marginX + expandedText);
    return std::min(std::max({whole, inner, minWidth}), maxWidth);
}

} // namespace Qor
