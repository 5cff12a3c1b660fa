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

// The session bus is left to Qt's screen-reader bridge on the main thread: connected from a side
// thread, a bus launcher forked there (no bus address set) could hang the program for good.

} // namespace QorCli
