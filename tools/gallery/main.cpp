// taskdialog-gallery <out-dir>: writes the gallery's dialog pictures as PNG files into out-dir.
#include "gallery.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: taskdialog-gallery <out-dir>\n");
        return 2;
    }
    // Offscreen unless the caller chose a platform; the desktop's own settings must not leak in.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);
    try {
        PrepareGalleryLook();
        const QList<GalleryShot> shots = RenderGallery(QString::fromLocal8Bit(argv[1]));
        for (const GalleryShot &shot : shots)
            std::printf("%s %dx%d  %s\n", qPrintable(shot.FileName), shot.Size.width(), shot.Size.height(),
                        qPrintable(shot.Caption));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "taskdialog-gallery: %s\n", e.what());
        return 1;
    }
    return 0;
}
