// RenderMarkup against QTextDocument on the same paragraph, and one hit test.
// Run: QT_QPA_PLATFORM=offscreen build/bench/markup_bench --benchmark_repetitions=5
//        --benchmark_report_aggregates_only=true

#include "markup.h"
#include "qpaintercanvas.h"

#include <QApplication>
#include <QImage>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// One dialog paragraph: 390 characters, three links, bold, italic, underline and a coloured FONT.
const char kParagraph[] =
    "The update could not be installed because <b>another program</b> is using the files it needs. "
    "Close <i>all open windows</i> and try again, or read <a href=\"help://install\">the installation notes</a> "
    "for details. You can also <a href=\"app://retry\">retry now</a> or <u>postpone</u> it; "
    "<font color=\"#C00000\">unsaved work may be lost</font>. See <a href=\"help://log\">the log</a> for more info.";

// The same paragraph in the HTML that QTextDocument reads.
const char kParagraphHtml[] =
    "The update could not be installed because <b>another program</b> is using the files it needs. "
    "Close <i>all open windows</i> and try again, or read <a href=\"help://install\">the installation notes</a> "
    "for details. You can also <a href=\"app://retry\">retry now</a> or <u>postpone</u> it; "
    "<font color=\"#C00000\">unsaved work may be lost</font>. See <a href=\"help://log\">the log</a> for more info.";

static_assert(sizeof(kParagraph) - 1 == 390, "the paragraph is 390 characters");

constexpr int kWidth = 300;

QString repeated(const char *paragraph, int n)
{
    QString text;
    const QString one = QString::fromLatin1(paragraph);
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += one;
    }
    return text;
}

struct Surface {
    QImage image{kWidth + 20, 200, QImage::Format_RGB32};
    QPainterCanvas canvas{&image};
};

MarkupRenderInput sizeInput(Surface &surface, const QString &markup)
{
    MarkupRenderInput in;
    in.Canvas = &surface.canvas;
    in.Markup = markup;
    in.Bounds = rectLTRB(0, 0, kWidth, 100000);
    in.MeasureOnly = true;
    in.SizeOnly = true;
    in.KeepColors = true;
    return in;
}

// With a measuring cache kept between calls, as the dialog keeps one for its texts: the steady
// state of repeated layouts, paints and pointer moves over the same text.
void BM_RenderMarkup_Measure(benchmark::State &state)
{
    Surface surface;
    MarkupMeasureCache cache;
    const int n = int(state.range(0));
    MarkupRenderInput in = sizeInput(surface, repeated(kParagraph, n));
    in.MeasureCache = &cache;
    int height = 0;
    for (auto _ : state) {
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        height = out.ExtentY;
        benchmark::DoNotOptimize(height);
    }
    state.counters["height"] = height;
    state.SetBytesProcessed(int64_t(state.iterations()) * in.Markup.size());
}
BENCHMARK(BM_RenderMarkup_Measure)->Arg(1)->Arg(30)->Arg(300);

// Without a cache kept between calls: every call measures its pieces through the canvas again
// (repeated pieces within the call are measured once).
void BM_RenderMarkup_Measure_Cold(benchmark::State &state)
{
    Surface surface;
    const int n = int(state.range(0));
    const MarkupRenderInput in = sizeInput(surface, repeated(kParagraph, n));
    for (auto _ : state) {
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        benchmark::DoNotOptimize(out.ExtentY);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * in.Markup.size());
}
BENCHMARK(BM_RenderMarkup_Measure_Cold)->Arg(1)->Arg(30)->Arg(300);

void BM_QTextDocument_Layout(benchmark::State &state)
{
    Surface surface;
    const int n = int(state.range(0));
    const QString html = repeated(kParagraphHtml, n);
    const QFont font = QPainterCanvas::toQFont(surface.canvas.font());
    int height = 0;
    for (auto _ : state) {
        QTextDocument doc;
        doc.setDefaultFont(font);
        doc.setDocumentMargin(0);
        doc.setHtml(html);
        doc.setTextWidth(kWidth);
        height = int(doc.size().height());
        benchmark::DoNotOptimize(height);
    }
    state.counters["height"] = height;
    state.SetBytesProcessed(int64_t(state.iterations()) * html.size());
}
BENCHMARK(BM_QTextDocument_Layout)->Arg(1)->Arg(30)->Arg(300);

void hitTest(benchmark::State &state, bool keepCache)
{
    Surface surface;
    MarkupMeasureCache cache;
    MarkupRenderInput in = sizeInput(surface, QString::fromLatin1(kParagraph));
    in.SizeOnly = false;
    in.Bounds = rectLTRB(0, 0, kWidth, 1000);
    if (keepCache)
        in.MeasureCache = &cache;
    // Find a point inside the second link, a few pixels into it (not timed).
    bool found = false;
    for (int y = 1; y < 200 && !found; y += 2) {
        for (int x = 6; x < kWidth && !found; x += 3) {
            in.HitX = x;
            in.HitY = y;
            MarkupRenderOutput out;
            found = RenderMarkup(in, out) && out.AnchorNumberUnderPoint == 2;
        }
    }
    if (!found) {
        state.SkipWithError("no point inside the second link");
        return;
    }
    for (auto _ : state) {
        MarkupRenderOutput out;
        const bool hit = RenderMarkup(in, out);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["x"] = in.HitX;
    state.counters["y"] = in.HitY;
}

void BM_RenderMarkup_HitTest(benchmark::State &state) { hitTest(state, true); }
BENCHMARK(BM_RenderMarkup_HitTest);
void BM_RenderMarkup_HitTest_Cold(benchmark::State &state) { hitTest(state, false); }
BENCHMARK(BM_RenderMarkup_HitTest_Cold);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
