// Cold layout of text in non-Latin scripts by RenderMarkup against QTextDocument, same text, font
// and width (300): Cyrillic, Greek, CJK, Arabic, Hebrew and, for scale, Latin; 60, 600 and 5000
// words, marked up (every 11th word bold, every 17th a link, every 23rd italic) and plain. Words
// are drawn from a seeded vocabulary by Zipf's law, as in real text. Cold: nothing measured is
// kept between calls by the renderer or the canvas. Target: RenderMarkup at least 3 x faster in
// every script, size and form.
// Run: QT_QPA_PLATFORM=offscreen build/bench/scripts_bench --benchmark_filter='Cold|QTextDocument'
//        --benchmark_repetitions=5
//        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// A fresh process per case: bench/run-fresh-scripts.sh build/bench/scripts_bench

#include "taskdialog/markup/markup.h"
#include "taskdialog/qt/qpaintercanvas.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include "benchsupport.h"

#include <cmath>
#include <random>

using namespace Qor;

namespace {

constexpr int kWidth = 300;

struct Script {
    const char *name;
    char16_t first; // letters [first, first + count)
    int count;
    int minLength; // letters per word
    int maxLength;
};

const Script kScripts[] = {
    {"Latin", u'a', 26, 2, 9},   {"Cyrillic", 0x430, 32, 2, 9}, {"Greek", 0x3B1, 24, 2, 9},
    {"CJK", 0x4E00, 3000, 1, 3}, {"Arabic", 0x628, 18, 2, 7},   {"Hebrew", 0x5D0, 27, 2, 7},
};

// Words of Script drawn by Zipf's law from a vocabulary of 4000, seeded.
QStringList words(const Script &script, int count)
{
    std::mt19937 random(26);
    std::uniform_int_distribution<int> letter(0, script.count - 1);
    std::uniform_int_distribution<int> length(script.minLength, script.maxLength);
    QStringList vocabulary;
    for (int i = 0; i < 4000; ++i) {
        QString word;
        for (int n = length(random); n > 0; --n)
            word += QChar(char16_t(script.first + letter(random)));
        vocabulary << word;
    }
    std::vector<double> weights;
    for (int rank = 1; rank <= vocabulary.size(); ++rank)
        weights.push_back(1.0 / rank);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    QStringList result;
    for (int i = 0; i < count; ++i)
        result << vocabulary.at(pick(random));
    return result;
}

// How the n-th word (from 1) is marked up: every 11th bold, every 17th a link, every 23rd italic.
bool isBold(int n) { return n % 11 == 0; }
bool isLink(int n) { return n % 17 == 0; }
bool isItalic(int n) { return n % 23 == 0; }

QString marked(const QStringList &plain)
{
    QStringList out;
    for (int i = 0; i < plain.size(); ++i) {
        QString word = plain.at(i);
        const int n = i + 1;
        if (isItalic(n))
            word = QLatin1String("<i>") + word + QLatin1String("</i>");
        if (isLink(n))
            word = QStringLiteral("<a href=\"https://example.org/%1\">").arg(n) + word + QLatin1String("</a>");
        if (isBold(n))
            word = QLatin1String("<b>") + word + QLatin1String("</b>");
        out << word;
    }
    return out.join(QLatin1Char(' '));
}

// Args: script, words, marked up (1) or plain (0).
QString textOf(const benchmark::State &state)
{
    const QStringList plain = words(kScripts[state.range(0)], int(state.range(1)));
    return state.range(2) ? marked(plain) : plain.join(QLatin1Char(' '));
}

void label(benchmark::State &state)
{
    state.SetLabel(
        QStringLiteral("%1 %2")
            .arg(QLatin1String(kScripts[state.range(0)].name), QLatin1String(state.range(2) ? "marked" : "plain"))
            .toStdString());
}

// The canvas's font as a QFont, loaded: in a fresh process the peers start with their base font
// ready, as the renderer's canvas, made before its timed loop, has its own.
QFont baseFont()
{
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainterCanvas canvas(&probe);
    const QFont font = QPainterCanvas::toQFont(canvas.font());
    benchmark::DoNotOptimize(QFontMetricsF(font, &probe).height());
    return font;
}

void BM_Scripts_RenderMarkupCold(benchmark::State &state)
{
    const QString text = textOf(state);
    QImage image(kWidth + 20, 200, QImage::Format_RGB32);
    QPainterCanvas canvas(&image);
    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = text;
    in.Bounds = rectLTRB(0, 0, kWidth, 1 << 24);
    in.MeasureOnly = in.SizeOnly = in.KeepColors = true;
    int height = 0;
    {
        const TdInstructionCount counted;
        for (auto _ : state) {
            QPainterCanvas::clearMeasureCache();
            MarkupRenderOutput out;
            RenderMarkup(in, out);
            height = out.ExtentY;
            benchmark::DoNotOptimize(height);
        }
    }
    state.counters["height"] = height;
    label(state);
}

void BM_Scripts_QTextDocument(benchmark::State &state)
{
    const QString text = textOf(state);
    const QFont font = baseFont();
    int height = 0;
    {
        const TdInstructionCount counted;
        for (auto _ : state) {
            QTextDocument doc;
            doc.setDefaultFont(font);
            doc.setDocumentMargin(0);
            if (state.range(2))
                doc.setHtml(text);
            else
                doc.setPlainText(text);
            doc.setTextWidth(kWidth);
            height = int(doc.size().height());
            benchmark::DoNotOptimize(height);
        }
    }
    state.counters["height"] = height;
    label(state);
}

// The least any exact layout of the text pays: the advance of each distinct character in each font
// it is drawn in (the base font; bold, italic and underlined link fonts where marked up), each
// font loaded with its fallback for the script. Cheap once Qt has loaded the fonts and glyphs; in
// a fresh process (bench/run-fresh-scripts.sh) it is the fixed cost both layouts pay, and
// QTextDocument's time over it the most any layout can gain there.
void BM_Scripts_FontsFirstUse(benchmark::State &state)
{
    const QStringList plain = words(kScripts[state.range(0)], int(state.range(1)));
    const QFont base = baseFont();
    QHash<int, QString> lettersByStyle; // bit 0 bold, 1 italic, 2 underlined
    for (int i = 0; i < plain.size(); ++i) {
        const int n = i + 1;
        const int style = state.range(2) ? (isBold(n) ? 1 : 0) | (isItalic(n) ? 2 : 0) | (isLink(n) ? 4 : 0) : 0;
        QString &letters = lettersByStyle[style];
        for (const QChar c : plain.at(i))
            if (!letters.contains(c))
                letters += c;
    }
    QList<std::pair<QFont, QString>> measured;
    for (auto it = lettersByStyle.cbegin(); it != lettersByStyle.cend(); ++it) {
        QFont font = base;
        font.setBold(it.key() & 1);
        font.setItalic(it.key() & 2);
        font.setUnderline(it.key() & 4);
        measured.append({font, it.value()});
    }
    QImage image(1, 1, QImage::Format_RGB32);
    {
        const TdInstructionCount counted;
        for (auto _ : state) {
            qreal advances = 0;
            for (const auto &[font, letters] : std::as_const(measured)) {
                const QFontMetricsF metrics(font, &image);
                for (const QChar c : letters)
                    advances += metrics.horizontalAdvance(c);
            }
            benchmark::DoNotOptimize(advances);
        }
    }
    label(state);
}

void scriptArgs(benchmark::internal::Benchmark *b)
{
    for (int script = 0; script < int(std::size(kScripts)); ++script)
        for (int count : {60, 600, 5000})
            for (int markup : {1, 0})
                b->Args({script, count, markup});
}

BENCHMARK(BM_Scripts_RenderMarkupCold)->Apply(scriptArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scripts_QTextDocument)->Apply(scriptArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scripts_FontsFirstUse)->Apply(scriptArgs)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
