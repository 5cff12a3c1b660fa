/*
 * Sums the button row and picks the widest row as the client width; maxWidth is applied last, so
 * it wins over minWidth.
 */
#include "taskdialog/form/clientwidthrule.h"

#include <algorithm>

namespace Qor {

int TClientWidthRule::ButtonRow() const { return commonButtons + customButtons + verificationInRow + expandControl; }

int TClientWidthRule::Width() const
{
    const int whole = std::max({caption, radioButtons, verificationBox, commandLinks});
    const int inner = std::max({instruction, ButtonRow(), footer, expandedText}) + 2 * marginX;
    return std::min(std::max({whole, inner, minWidth}), maxWidth);
}

} // namespace Qor
