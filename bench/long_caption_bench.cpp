// Repainting a dialog whose button caption or instruction is long: one repaint of the push button
// with a 1 KB and a 1 MB caption, and of the whole dialog with a 1 KB and a 1 MB instruction.
// Target: a repaint with 1 MB costs at most 2 x the same with 1 KB (what shows is bounded).
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <memory>

using namespace Qor;

namespace {

QString longText(qsizetype Size)
{
    QString text = QStringLiteral("Install");
    while (text.size() < Size)
        text += QStringLiteral(" the update now");
    return text.left(Size);
}

void BM_LongCaption_ButtonRepaint(benchmark::State &state)
{
    TCustomQorTaskDialog d;
    d.SetInstruction(QStringLiteral("Choose"));
    d.SetCustomButtons({longText(state.range(0))});
    std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&d));
    form->ApplyFaceColors();
    QWidget *button = form->CustomButtonList.at(0);
    QImage image(button->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        button->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_LongCaption_ButtonRepaint)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

void BM_LongInstruction_Repaint(benchmark::State &state)
{
    TCustomQorTaskDialog d;
    d.SetInstruction(longText(state.range(0)));
    d.SetCommonButtons({cbOK});
    std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&d));
    form->ApplyFaceColors();
    QImage image(form->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        form->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_LongInstruction_Repaint)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
