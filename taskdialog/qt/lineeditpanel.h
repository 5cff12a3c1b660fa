#pragma once

// Line edits whose frame is painted from a picture kept between dialogs.
//
// The style paints a line edit's panel (background and anti-aliased rounded frame) afresh on every
// paint, the largest single cost of showing a dialog with an input line. Its pixels depend only on
// the panel's size, state and colours, so a picture of it, made once, is drawn instead: the same
// pixels wherever the picture lands on whole pixels and is drawn as the style would draw.

class QLineEdit;

namespace Qor {

// Paints Edit's panel from the kept pictures where that gives the style's own pixels (the
// application's style is the stock one it knows, no style sheet, no scaling); everything else
// about the edit goes to the application's style as before.
void UseCachedPanel(QLineEdit *Edit);

// How many panel pictures have been painted so far (each one made when no kept picture fitted).
int PanelPicturesMade();

} // namespace Qor
