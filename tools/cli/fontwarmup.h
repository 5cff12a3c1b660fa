#pragma once

// Loads the system's font configuration on a thread of its own while the main thread connects to
// the display. Reading fontconfig's files is the largest single piece of a dialog's start-up, and
// it needs no display; Qt finds the configuration loaded when it builds its font database and
// uses it as it is, so the dialog shows the same fonts. Without fontconfig this does nothing.

#include <thread>

namespace QorCli {

class TFontWarmUp {
public:
    TFontWarmUp();
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp &) = delete;
    TFontWarmUp &operator=(const TFontWarmUp &) = delete;

    // Waits until the configuration is loaded; call it before anything measures a font, so that
    // the two threads never load it twice.
    void wait();

private:
    std::thread FThread;
};

} // namespace QorCli
