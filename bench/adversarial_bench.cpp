// Texts built to be slow: a different font size on every word, and long words whose letters
// alternate between right-to-left and left-to-right. Targets: no such text of 1 MB takes more than
// 0.5 s to show, nor 20 ms per pointer move. A QTextDocument layout of the same markup runs beside
// them for scale.
// Run: QT_QPA_PLATFORM=offscreen build/bench/adversarial_bench --benchmark_repetitions=3
//        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include "benchsupport.h"

#include <memory>

using namespace Qor;

namespace {

// Words of about Size characters in all, each in a font size of its own (sizes cycle over the
// 995 from 6 to 1000 points).
QString sizedWords(qsizetype Size)
{
    QString text;
    for (int i = 0; text.size() < Size; ++i)
        text += QStringLiteral("<font size=\"%1\">word%2</font> ").arg(6 + (i * 37) % 995).arg(i % 1000);
    return text;
}

// Words of Length letters that alternate between Hebrew and Latin, about Size characters in all.
QString alternatingWords(qsizetype Size, int Length)
{
    QString word;
    for (int i = 0; i < Length; ++i)
        word += i % 2 ? QChar(u'a' + i % 26) : QChar(char16_t(0x05D0 + i % 27));
    QString text;
    while (text.size() < Size)
        text += word + QLatin1Char(' ');
    return text;
}

void configure(TQorInputTaskDialog &d, const QString &Content)
{
    d.SetTitle(QStringLiteral("Report"));
    d.SetInstruction(QStringLiteral("The whole report"));
    d.SetContent(Content);
    d.SetCommonButtons(TCommonButtons{cbOK});
    d.SetDialogFlags({dfHyperlinks});
}

QString content(int Kind, qsizetype Size)
{
    switch (Kind) {
    case 0: return sizedWords(Size);
    case 1: return alternatingWords(Size, 4000);
    default: return alternatingWords(Size, 40);
    }
}

// Args: kind (0 sized words, 1 alternating 4000-letter words, 2 alternating 40-letter words), size.
void BM_Adversarial_Show(benchmark::State &state)
{
    TQorInputTaskDialog d;
    configure(d, content(int(state.range(0)), state.range(1)));
    {
        const TdInstructionCount counted;
        for (auto _ : state) {
            std::unique_ptr<TQorMessageForm> form = ShownBenchForm(d);
            benchmark::DoNotOptimize(form.get());
            form.reset();
            QCoreApplication::processEvents();
        }
    }
}

// Pointer moves over the first shown rows and, scrolled, over the last ones.
void BM_Adversarial_PointerMove(benchmark::State &state)
{
    TQorInputTaskDialog d;
    configure(d, content(int(state.range(0)), state.range(1)));
    std::unique_ptr<TQorMessageForm> form = ShownBenchForm(d);
    if (state.range(2))
        ScrollContentToEnd(*form);
    const QRect area = form->GetContentRect();
    const int inset = qMin(20, area.height() / 3);
    TimePointerMoves(state, *form, QPointF(area.left() + 40, area.top() + inset),
                     QPointF(area.left() + 120, area.bottom() - inset));
}

void BM_Adversarial_QTextDocumentLayout(benchmark::State &state)
{
    const QString html = content(int(state.range(0)), state.range(1));
    TQorInputTaskDialog d;
    configure(d, QStringLiteral("x"));
    const int column = ShownBenchForm(d)->GetContentRect().width();
    {
        const TdInstructionCount counted;
        for (auto _ : state) {
            QTextDocument document;
            document.setHtml(html);
            document.setTextWidth(column);
            benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        }
    }
}

void adversarialArgs(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1, 2})
        b->Args({kind, 1 << 20});
    b->Args({1, 4000});
}

void pointerArgs(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1, 2})
        for (int end : {0, 1})
            b->Args({kind, 1 << 20, end});
    b->Args({1, 4000, 0});
}

BENCHMARK(BM_Adversarial_Show)->Apply(adversarialArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Adversarial_PointerMove)->Apply(pointerArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Adversarial_QTextDocumentLayout)->Apply(adversarialArgs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
