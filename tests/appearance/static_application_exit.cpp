// A program whose application object is a static made before the process-wide caches of the
// Qt canvas and of the dialog's buttons: at exit the caches' own statics end first and the
// application after them, whose end empties the caches. The program must end cleanly.

#include "taskdialog/qt/qpaintercanvas.h"
#include "taskdialog/qt/stylecachedbutton.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

using namespace Qor;

namespace {

int argc = 1;
char programName[] = "static_application_exit";
char *argv[] = {programName, nullptr};

// Made at the start of main, freed by the exit handlers after every static made later.
QApplication &application()
{
    static QApplication app(argc, argv);
    return app;
}

} // namespace

int main()
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    (void)application();

    QImage image(120, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    QRect rect(0, 0, 120, 40);
    canvas.drawText(QStringLiteral("Measured and drawn"), rect, dtSingleLine);
    painter.end();

    StyleCachedPushButton button(QStringLiteral("OK"));
    button.resize(80, 26);
    const QImage picture = button.grab().toImage();
    std::printf("painted %dx%d\n", picture.width(), picture.height());
    return 0;
}
