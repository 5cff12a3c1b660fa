#pragma once

// The dialog's margins, spacings and button size in dialog units: a quarter of the average
// character's width across, an eighth of its height down, so that the dialog grows with its font.

namespace Qor {

class Canvas;

struct TDialogUnits {
    int charWidth = 0;  // average character width
    int lineHeight = 0; // height of a line of text
    int marginX = 0;
    int marginY = 0;
    int spacingX = 0;
    int spacingY = 0;
    int buttonHeight = 0;
    int buttonGap = 0; // between two push buttons of the row

    // The units of an average character CharWidth x CharHeight.
    static TDialogUnits FromCharSize(int CharWidth, int CharHeight);
    // The units of ACanvas's font.
    static TDialogUnits Of(Canvas *ACanvas);
    // Average character width (of "A".."Z" + "a".."z", integer division) and line height.
    static void AverageCharSize(Canvas *ACanvas, int &Width, int &Height);
};

} // namespace Qor
