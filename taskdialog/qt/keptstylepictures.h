#pragma once

// Widgets whose costliest style drawing is painted from pictures kept between paints and dialogs.
//
// The style paints a line edit's panel (background and anti-aliased rounded frame), a push button
// (its caption laid out and shaped anew) and a scroll bar (gradients as tall as the bar) afresh on
// every paint: the largest single costs of showing a dialog with an input line and buttons and of
// repainting one with a scrolling text. Their pixels depend only on the style option (size, state,
// caption, range, position, colours), the font and the pixels they are painted over, so a picture
// of them, made once, is drawn instead: the same pixels wherever the picture lands on whole pixels
// and is drawn as the style would draw.

class QWidget;

namespace Qor {

// Paints Widget's line-edit panel, push button or scroll bar from the kept pictures where that
// gives the style's own pixels (the application's style is the stock one it knows, no style sheet,
// no scaling); everything else about the widget goes to the application's style as before.
void UseKeptStylePictures(QWidget *Widget);

// How many pictures have been painted so far (each one made when no kept picture fitted).
int StylePicturesMade();

} // namespace Qor
