// RenderMarkup against QTextDocument on the same paragraph and on real text, and one hit test.
// Run: QT_QPA_PLATFORM=offscreen build/bench/markup_bench --benchmark_repetitions=3
//        --benchmark_report_aggregates_only=true
// Targets: cold RenderMarkup at least 3 x faster than QTextDocument (real text and the paragraph),
// warm at least 10 x.

#include "taskdialog/markup/markup.h"
#include "taskdialog/qt/qpaintercanvas.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include "benchsupport.h"

using namespace Qor;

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

// Qt's rich text on the same text, font and width: a new document per call.
void layOutDocuments(benchmark::State &state, const QString &html, const QFont &font)
{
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
}

void BM_QTextDocument_Layout(benchmark::State &state)
{
    Surface surface;
    const int n = int(state.range(0));
    const QString html = repeated(kParagraphHtml, n);
    layOutDocuments(state, html, QPainterCanvas::toQFont(surface.canvas.font()));
    state.SetBytesProcessed(int64_t(state.iterations()) * html.size());
}
BENCHMARK(BM_QTextDocument_Layout)->Arg(1)->Arg(30)->Arg(300);

// Text that does not repeat: the first N words of a licence text that every Debian system carries,
// with light markup (every 11th word bold, every 17th a link, every 23rd italic). Words repeat far
// less than in the paragraph above, so this shows the cost of measuring new pieces.
const char kRealTextPath[] = "/usr/share/common-licenses/GPL-3";

QString realTextMarkup(int words)
{
    QFile file(QString::fromLatin1(kRealTextPath));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList all = QString::fromUtf8(file.readAll()).split(blanks, Qt::SkipEmptyParts);
    QStringList marked;
    for (int i = 0; i < words && i < all.size(); ++i) {
        QString word = all.at(i);
        word.replace(QLatin1Char('&'), QLatin1String("&amp;"))
            .replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('>'), QLatin1String("&gt;"));
        const int n = i + 1;
        if (n % 23 == 0)
            word = QLatin1String("<i>") + word + QLatin1String("</i>");
        if (n % 17 == 0)
            word = QStringLiteral("<a href=\"https://example.org/%1\">").arg(n) + word + QLatin1String("</a>");
        if (n % 11 == 0)
            word = QLatin1String("<b>") + word + QLatin1String("</b>");
        marked << word;
    }
    return marked.size() == words ? marked.join(QLatin1Char(' ')) : QString();
}

// Cold: nothing measured is kept between calls, not even behind the canvas.
void BM_RenderMarkup_RealText(benchmark::State &state)
{
    Surface surface;
    const MarkupRenderInput in = sizeInput(surface, realTextMarkup(int(state.range(0))));
    if (in.Markup.isEmpty()) {
        state.SkipWithError("the licence text is missing or too short");
        return;
    }
    int height = 0;
    for (auto _ : state) {
        QPainterCanvas::clearMeasureCache();
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        height = out.ExtentY;
        benchmark::DoNotOptimize(height);
    }
    state.counters["height"] = height;
}
BENCHMARK(BM_RenderMarkup_RealText)->Arg(60)->Arg(600)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Warm: the canvas keeps its measurements between calls, as it does from the second dialog on.
void BM_RenderMarkup_RealText_Warm(benchmark::State &state)
{
    Surface surface;
    const MarkupRenderInput in = sizeInput(surface, realTextMarkup(int(state.range(0))));
    if (in.Markup.isEmpty()) {
        state.SkipWithError("the licence text is missing or too short");
        return;
    }
    for (auto _ : state) {
        MarkupRenderOutput out;
        RenderMarkup(in, out);
        benchmark::DoNotOptimize(out.ExtentY);
    }
}
BENCHMARK(BM_RenderMarkup_RealText_Warm)->Arg(60)->Arg(600)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_QTextDocument_RealText(benchmark::State &state)
{
    Surface surface;
    const QString html = realTextMarkup(int(state.range(0)));
    if (html.isEmpty()) {
        state.SkipWithError("the licence text is missing or too short");
        return;
    }
    layOutDocuments(state, html, QPainterCanvas::toQFont(surface.canvas.font()));
}
BENCHMARK(BM_QTextDocument_RealText)->Arg(60)->Arg(600)->Arg(5000)->Unit(benchmark::kMicrosecond);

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

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
