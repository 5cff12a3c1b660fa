#pragma once

#include "winedialoghost.h"

#include <QString>

// Wine for the whole test binary: finds the loader and the host program, and gives the run a
// prefix of its own, created once (wineboot) and removed with its server at the end.
class WineEnvironment {
public:
    // Empty when the real dialog can run; otherwise why it cannot (the tests skip with it).
    static QString unavailableReason();
    // How to start the host program in the run's prefix.
    static Qor::TWineHostSetup hostSetup();
};
