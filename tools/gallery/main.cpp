// taskdialog-gallery <out-dir>: writes the gallery's dialog pictures as PNG files into out-dir.
// taskdialog-gallery --markup <out-dir>: writes the pictures of the markup reference instead.
#include "gallery.h"
#include "markupgallery.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char *argv[])
{
    const bool markup = argc == 3 && std::strcmp(argv[1], "--markup") == 0;
    const bool dialogs = argc == 2 && argv[1][0] != '-';
    if (!markup && !dialogs) {
        std::fprintf(stderr, "usage: taskdialog-gallery [--markup] <out-dir>\n");
        return 2;
    }
    // Offscreen unless the caller chose a platform; the desktop's own settings must not leak in.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);
    try {
        PrepareGalleryLook();
        const QString outDir = QString::fromLocal8Bit(argv[argc - 1]);
        const QList<GalleryShot> shots = markup ? RenderMarkupGallery(outDir) : RenderGallery(outDir);
        for (const GalleryShot &shot : shots)
            std::printf("%s %dx%d  %s\n", qPrintable(shot.FileName), shot.Size.width(), shot.Size.height(),
                        qPrintable(shot.Caption));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "taskdialog-gallery: %s\n", e.what());
        return 1;
    }
    return 0;
}
