/*
 * Runs the gallery tests under one QApplication, its look prepared before any test draws.
 */
#include "tools/gallery/gallery.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);
    PrepareGalleryLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
