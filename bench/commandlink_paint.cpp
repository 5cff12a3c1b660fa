// Cost of painting a command link: the caption is split and measured on every paint.
#include "taskdialog/taskdialogbutton.h"

#include "taskdialog/qt/qpaintercanvas.h"
#include "tests/support/fakecanvas.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace Qor;

namespace {

// Times a command link's paint twice, once on a fake canvas and once through QPainter into an
// image, and then times the text measuring alone. Both paint cases set up their button through the
// same function, so their figures differ by the canvas. The cases register themselves at static
// initialisation, but run only after main has built the QApplication.
const QString kCaption = QStringLiteral("Save the document\\nKeeps your changes and closes the editor\\nA third line");

void configure(TTaskDialogButton &button)
{
    button.resize(330, 70);
    button.setCaption(kCaption);
    // Starts from the button's own font, so only size and style differ from it.
    CanvasFont heading = button.Font();
    heading.size = 11;
    heading.style = fsBold;
    button.setHeadingFont(heading);
    button.setBorderColorHot(0x00FFE16C);
    button.setBorderColorDown(0x00FFE16C);
    button.setPicture(LoadBitmapResource(QStringLiteral("TD_ARW")));
}

void BM_PaintOnFakeCanvas(benchmark::State &state)
{
    TTaskDialogButton button;
    configure(button);
    FakeCanvas canvas;
    canvas.recording = false;
    for (auto _ : state)
        button.paintOn(canvas, true);
}
BENCHMARK(BM_PaintOnFakeCanvas);

void BM_PaintOnImage(benchmark::State &state)
{
    TTaskDialogButton button;
    configure(button);
    // Must follow configure, whose resize gives the image its 330 x 70 pixels.
    QImage image(button.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        // Built anew on each pass, so the timing includes the fill and the painter's setup and
        // teardown.
        QPainter painter(&image);
        QPainterCanvas canvas(&image, &painter);
        button.paintOn(canvas, true);
    }
}
BENCHMARK(BM_PaintOnImage);

void BM_MeasureCommandLinkText(benchmark::State &state)
{
    FakeCanvas canvas;
    canvas.recording = false;
    CanvasFont heading = canvas.font();
    heading.size = 11;
    heading.style = fsBold;
    int width = 0;
    int height = 0;
    for (auto _ : state) {
        MeasureCommandLinkText(&canvas, kCaption, heading, canvas.font(), 0, width, height, true);
        benchmark::DoNotOptimize(width + height);
    }
}
BENCHMARK(BM_MeasureCommandLinkText);

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, whose constructor picks the platform plugin; it also
    // overrides a value set in the environment.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
