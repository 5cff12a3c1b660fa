#pragma once

// The dialog's client width: the widest of what its rows need, at least the dialog's minimum, at
// most what the screen allows. Construction and the live update of the texts (RefreshTexts)
// count the same rows, so that a shown dialog is never narrower than its controls need and is as
// wide as a new dialog with the same settings.

namespace Qor {

struct TClientWidthRule {
    int marginX = 0;
    int minWidth = 0; // the dialog's minimum client width
    int maxWidth = 0; // widest the screen allows

    // Widths the client must hold whole, margins included.
    int caption = 0; // the window caption
    int radioButtons = 0;
    int verificationBox = 0;
    int commandLinks = 0;
    // Widths that lie between the margins.
    int instruction = 0;   // with the icon column
    int commonButtons = 0; // each button with the gap after it
    int customButtons = 0;
    int verificationInRow = 0;
    int expandControl = 0; // the expand button with the longer of its captions
    int footer = 0;
    int expandedText = 0;

    // The button row: push buttons, the verification text and the expand control.
    int ButtonRow() const;
    int Width() const;
};

} // namespace Qor
