/*
 * Turns the average character size of a canvas's font into the dialog's distances.
 */
#include "taskdialog/form/dialogunits.h"

#include "taskdialog/platform/canvas.h"
#include "taskdialog/platform/muldiv.h"

#include <QString>

namespace Qor {

TDialogUnits TDialogUnits::FromCharSize(int CharWidth, int CharHeight)
{
    TDialogUnits units;
    units.charWidth = CharWidth;
    units.lineHeight = CharHeight;
    // Across, a unit is CharWidth / 4; down, CharHeight / 8. A 6 x 16 character gives marginX 8 *
    // 6 / 4 = 12 and marginY 8 * 16 / 8 = 16.
    units.marginX = MulDiv(8, CharWidth, 4);
    units.marginY = MulDiv(8, CharHeight, 8);
    units.spacingX = MulDiv(10, CharWidth, 4);
    units.spacingY = MulDiv(10, CharHeight, 8);
    units.buttonHeight = MulDiv(14, CharHeight, 8);
    units.buttonGap = MulDiv(4, CharWidth, 4);
    return units;
}

TDialogUnits TDialogUnits::Of(Canvas *ACanvas)
{
    int charWidth = 0, charHeight = 0;
    AverageCharSize(ACanvas, charWidth, charHeight);
    return FromCharSize(charWidth, charHeight);
}

void TDialogUnits::AverageCharSize(Canvas *ACanvas, int &Width, int &Height)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QSize size = ACanvas->textExtent(alphabet);
    // The alphabet has 52 letters; the division drops the remainder.
    Width = size.width() / 52;
    Height = size.height();
}

} // namespace Qor
