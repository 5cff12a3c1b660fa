#pragma once

// Runs a task dialog on the real X server and drives it from inside its own modal loop, once the
// window manager has framed it and given it the keyboard.

#include "tests/support/realwindow.h"

#include <QString>

#include <functional>

class TCustomQorTaskDialog;
class TQorMessageForm;

namespace realwindow {

// Where the keyboard is: the focused control's name (its class without one), with the link it
// is on inside a text area; "<none>" when no control has it.
QString focusStop();

// Calls Drive from the dialog's loop once its window is framed and active; a dialog that Drive
// did not end is ended (and reported) so that a failing test does not hang. Then run the dialog.
void runDialog(TCustomQorTaskDialog &Dialog, std::function<void(TQorMessageForm &, X11Window &)> Drive);

} // namespace realwindow
