#pragma once

// The start-up's side tasks (see TSideTask): work Qt would do on the main thread at a point where
// the main thread has other things to do. Each leaves its result where Qt looks for it, so the
// dialog is the same as without them.

#include <functional>

namespace QorCli {

// Loads the system's font configuration (fontconfig's files), the largest single piece of a
// dialog's start-up; it needs no display, so it runs while the application connects to one. Qt
// finds the configuration loaded when it fills its font database. Empty without fontconfig.
std::function<void()> FontConfigurationTask();

// Connects to the session bus. On X11 and Wayland, Qt's screen-reader bridge connects to it when
// the first widget reports a change, and waits for it on the main thread: a bus socket and its
// greeting, or, where no bus address is set, a bus launcher that is started and fails. Connected
// here first, the bridge finds the connection made (or its failure known) while the dialog was
// being built. Empty where no bridge would connect (offscreen, minimal). Start it once the
// application object exists: the connection belongs to it.
std::function<void()> SessionBusTask();

} // namespace QorCli
