#pragma once

// What the benchmark binaries share: their main, a shown dialog form, and timed pointer moves.

#include "instructioncount.h"

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <memory>

// Runs the benchmarks named on the command line under a QApplication (offscreen unless
// QT_QPA_PLATFORM says otherwise); unknown arguments are an error.
inline int RunBenchmarks(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The emulated form of d, shown and painted once.
inline std::unique_ptr<TQorMessageForm> ShownBenchForm(TCustomQorTaskDialog &d)
{
    std::unique_ptr<TQorMessageForm> form(Qor::CreateEmulatedForm(&d));
    form->ApplyFaceColors();
    form->show();
    QImage image(form->size(), QImage::Format_ARGB32_Premultiplied);
    form->render(&image);
    return form;
}

// Scrolls the content to its end and paints the form, as the scroll repaints it.
inline void ScrollContentToEnd(TQorMessageForm &form)
{
    auto *bar = form.findChild<QScrollBar *>(QStringLiteral("ContentScrollBar"));
    if (!bar)
        return;
    bar->setValue(bar->maximum());
    QImage image(form.size(), QImage::Format_ARGB32_Premultiplied);
    form.render(&image);
}

// Pointer moves over form, alternating between two points; the first move is not timed.
inline void TimePointerMoves(benchmark::State &state, TQorMessageForm &form, QPointF first, QPointF second)
{
    const auto move = [&](const QPointF &at) {
        QMouseEvent event(QEvent::MouseMove, at, form.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &event);
    };
    move(second);
    const QPointF points[] = {first, second};
    int i = 0;
    const TdInstructionCount counted;
    for (auto _ : state)
        move(points[i++ & 1]);
}
