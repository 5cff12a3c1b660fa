// Entry of the Wayland tests. They refuse to run on any other platform: run offscreen or on X
// they would check nothing of Wayland.

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        std::fprintf(stderr, "%s: needs a Wayland compositor; run it through scripts/run-wayland.sh\n", argv[0]);
        return 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
