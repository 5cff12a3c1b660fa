// Command-link captions of any content: splitting, measuring and painting must neither crash nor
// hang, and measuring must agree with itself.
#include "taskdialog/taskdialogbutton.h"

#include "taskdialog/qt/qpaintercanvas.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

using namespace Qor;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList lines;
    SplitLines(text, &lines);
    const bool separated = text.contains(QStringLiteral("\\n")) || text.contains(u'\r');
    for (const QString &line : lines)
        if (separated && (line.startsWith(u' ') || line.endsWith(u' ')))
            std::abort(); // split lines are trimmed
    if (!separated && !text.isEmpty() && lines != QStringList{text})
        std::abort(); // a heading alone is kept as it is

    static QImage image(200, 60, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterCanvas canvas(&image, &painter);
    CanvasFont heading = canvas.font();
    heading.size = 11;
    heading.style = fsBold;
    int w1 = -1, h1 = -1, w2 = -1, h2 = -1;
    MeasureCommandLinkText(&canvas, text, heading, canvas.font(), 0, w1, h1, false);
    MeasureCommandLinkText(&canvas, text, heading, canvas.font(), 0, w2, h2, true);
    if (w1 < 0 || h1 < 0 || w2 < w1 || h2 < h1)
        std::abort(); // spacing only ever adds

    TTaskDialogButton button;
    button.resize(200, 60);
    button.setCaption(text);
    button.setHeadingFont(heading);
    button.paintOn(canvas, size % 2 == 0);
    return 0;
}
