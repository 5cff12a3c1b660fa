// Entry of a real-window test binary (linked in by td_add_realwindow_gtest unless the test brings
// its own main). It refuses to run anywhere but on an X server: a real-window test that ran
// offscreen would check nothing real.

#include "realwindow.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!realwindow::onX11()) {
        std::fprintf(stderr, "%s: needs an X server; run it through scripts/run-realwindow.sh\n", argv[0]);
        return 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
