// Cost of a dialog whose content is long: show, one repaint and one pointer move over a 1 KB and
// a 1 MB content with links, and a QTextDocument layout of the same markup for scale; one repaint
// over a 1 KB and a 1 MB content without markup. Targets: a repaint and a pointer move over 1 MB
// cost at most 2 x the same over 1 KB; showing 1 MB costs at most 0.5 x the QTextDocument layout
// of it. The show of 1 MB and 4 MB of plain content beside a QTextDocument setPlainText layout of
// it; its peak memory beside a QMessageBox's with the same text (bench/plain-text-peak.sh). Targets:
// at most 0.5 x either.
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include "benchsupport.h"

#include <memory>

using namespace Qor;

namespace {

// About Size characters of lines with a link on each (line breaks written as "\n").
QString linkedText(qsizetype Size)
{
    QString text;
    for (int i = 0; text.size() < Size; ++i)
        text += QStringLiteral("Line %1 of a long report: see <a href=\"L%1\">entry %1</a> for details.\\n").arg(i);
    return text;
}

// The same lines without markup.
QString plainText(qsizetype Size)
{
    QString text;
    for (int i = 0; text.size() < Size; ++i)
        text += QStringLiteral("Line %1 of a long report: see entry %1 for details.\\n").arg(i);
    return text;
}

void configure(TQorInputTaskDialog &d, qsizetype Size)
{
    d.SetTitle(QStringLiteral("Report"));
    d.SetInstruction(QStringLiteral("The whole report"));
    d.SetContent(linkedText(Size));
    d.SetCommonButtons(TCommonButtons{cbOK});
    d.SetDialogFlags({dfHyperlinks});
}

// Build, lay out, show and paint once.
void BM_LongContent_Show(benchmark::State &state)
{
    TQorInputTaskDialog d;
    configure(d, state.range(0));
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
BENCHMARK(BM_LongContent_Show)->Arg(1 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// Paints the whole shown form of d once per iteration.
void repaintShown(benchmark::State &state, TQorInputTaskDialog &d)
{
    std::unique_ptr<TQorMessageForm> form = ShownBenchForm(d);
    QImage image(form->size(), QImage::Format_ARGB32_Premultiplied);
    {
        const TdInstructionCount counted;
        for (auto _ : state) {
            form->render(&image);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
}

// One paint of the whole shown form.
void BM_LongContent_Repaint(benchmark::State &state)
{
    TQorInputTaskDialog d;
    configure(d, state.range(0));
    repaintShown(state, d);
}
BENCHMARK(BM_LongContent_Repaint)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// One paint of the whole shown form whose content is drawn without markup.
void BM_LongPlainContent_Repaint(benchmark::State &state)
{
    TQorInputTaskDialog d;
    configure(d, state.range(0));
    d.SetContent(plainText(state.range(0)));
    d.SetDialogFlags({});
    repaintShown(state, d);
}
BENCHMARK(BM_LongPlainContent_Repaint)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// One pointer move over the content, alternating between a link and the text before it.
void BM_LongContent_PointerMove(benchmark::State &state)
{
    TQorInputTaskDialog d;
    configure(d, state.range(0));
    std::unique_ptr<TQorMessageForm> form = ShownBenchForm(d);
    // A point on a link in the middle of the shown rows, and one on the text before it.
    const QRect area = form->GetContentRect();
    QPoint onLink(-1, -1);
    for (int x = area.left(); x < area.right() && onLink.x() < 0; ++x)
        if (!form->AnchorAt(x, area.center().y()).isEmpty())
            onLink = QPoint(x + 2, area.center().y());
    if (onLink.x() < 0) {
        state.SkipWithError("no link in the shown rows");
        return;
    }
    const QPoint points[] = {onLink, QPoint(area.left() + 3, onLink.y())};
    int i = 0;
    int overLink = 0;
    {
        const TdInstructionCount counted;
        for (auto _ : state) {
            const QPointF at = points[i++ & 1];
            QMouseEvent move(QEvent::MouseMove, at, form->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(form.get(), &move);
            overLink += form->cursor().shape() == Qt::PointingHandCursor;
        }
    }
    state.counters["overLink"] = benchmark::Counter(overLink, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LongContent_PointerMove)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// Lines of a copy log: Windows paths, whose "\N" the hit test takes for a line break; "\n"
// ends each line.
QString pathLog(qsizetype Size)
{
    QString text;
    for (int i = 0; text.size() < Size; ++i)
        text += QStringLiteral("Copied C:\\Users\\Public\\Documents\\Report %1.docx to "
                               "\\\\Server\\New folder\\Archive %2\\Notes %1.txt\\n")
                    .arg(i)
                    .arg(i % 97);
    return text;
}

// Pointer moves over the last shown rows of a content scrolled to its end, alternating between
// two points (the first move, which finds the rows, is not timed).
void pointerMovesAtEnd(benchmark::State &state, TQorInputTaskDialog &d)
{
    std::unique_ptr<TQorMessageForm> form = ShownBenchForm(d);
    ScrollContentToEnd(*form);
    const QRect area = form->GetContentRect();
    TimePointerMoves(state, *form, QPointF(area.left() + 40, area.bottom() - 20),
                     QPointF(area.left() + 120, area.bottom() - 40));
}

// Plain content (no hyperlinks flag): drawn without markup, hit-tested as markup.
void BM_PlainContent_PointerMoveAtEnd(benchmark::State &state)
{
    TQorInputTaskDialog d;
    configure(d, 1 << 10);
    d.SetContent(pathLog(state.range(0)).replace(QStringLiteral("\\N"), QStringLiteral("\\M")));
    d.SetDialogFlags({});
    pointerMovesAtEnd(state, d);
}
BENCHMARK(BM_PlainContent_PointerMoveAtEnd)->Arg(1 << 10)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);

// Marked-up content holding "\N", which the hit test alone takes for a line break.
void BM_PathContent_PointerMoveAtEnd(benchmark::State &state)
{
    TQorInputTaskDialog d;
    configure(d, 1 << 10);
    d.SetContent(pathLog(state.range(0)));
    pointerMovesAtEnd(state, d);
}
BENCHMARK(BM_PathContent_PointerMoveAtEnd)->Arg(1 << 10)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);

// Plain content holding "\N".
void BM_PlainPathContent_PointerMoveAtEnd(benchmark::State &state)
{
    TQorInputTaskDialog d;
    configure(d, 1 << 10);
    d.SetContent(pathLog(state.range(0)));
    d.SetDialogFlags({});
    pointerMovesAtEnd(state, d);
}
BENCHMARK(BM_PlainPathContent_PointerMoveAtEnd)->Arg(1 << 10)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);

// A shown form's first paint after its content is scrolled from the top to the end (the form is
// made and shown untimed).
void BM_LongContent_JumpToEnd(benchmark::State &state)
{
    TQorInputTaskDialog d;
    configure(d, state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TQorMessageForm> form = ShownBenchForm(d);
        QImage image(form->size(), QImage::Format_ARGB32_Premultiplied);
        auto *bar = form->findChild<QScrollBar *>(QStringLiteral("ContentScrollBar"));
        state.ResumeTiming();
        {
            const TdInstructionCount counted;
            if (bar)
                bar->setValue(bar->maximum());
            form->render(&image);
            benchmark::DoNotOptimize(image.constBits());
        }
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LongContent_JumpToEnd)->Arg(1 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// The same markup (line breaks as <br>) parsed and laid out by QTextDocument in the same column.
void BM_LongContent_QTextDocumentLayout(benchmark::State &state)
{
    QString html = linkedText(state.range(0));
    html.replace(QStringLiteral("\\n"), QStringLiteral("<br>"));
    TQorInputTaskDialog d;
    configure(d, 1 << 10);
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
BENCHMARK(BM_LongContent_QTextDocumentLayout)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Build, lay out, show and paint once, the content drawn without markup.
void BM_LongPlainContent_Show(benchmark::State &state)
{
    TQorInputTaskDialog d;
    configure(d, 1 << 10);
    d.SetContent(plainText(state.range(0)));
    d.SetDialogFlags({});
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
BENCHMARK(BM_LongPlainContent_Show)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// The same lines (line breaks as line feeds) laid out by QTextDocument as plain text in the same column.
void BM_LongPlainContent_QTextDocumentLayout(benchmark::State &state)
{
    QString plain = plainText(state.range(0));
    plain.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    TQorInputTaskDialog d;
    configure(d, 1 << 10);
    d.SetContent(plainText(state.range(0)));
    d.SetDialogFlags({});
    const int column = ShownBenchForm(d)->GetContentRect().width();
    {
        const TdInstructionCount counted;
        for (auto _ : state) {
            QTextDocument document;
            document.setPlainText(plain);
            document.setTextWidth(column);
            benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        }
    }
}
BENCHMARK(BM_LongPlainContent_QTextDocumentLayout)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// The peak resident memory of the process so far, in MiB (Linux), or 0.
double PeakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// One show of the dialog with the plain content, and the process's peak memory after it: run
// alone in a fresh process (bench/plain-text-peak.sh), beside BM_LongPlainContent_MessageBoxPeak.
void BM_LongPlainContent_ShowPeak(benchmark::State &state)
{
    TQorInputTaskDialog d;
    configure(d, 1 << 10);
    d.SetContent(plainText(state.range(0)));
    d.SetDialogFlags({});
    const double before = PeakMiB();
    for (auto _ : state) {
        std::unique_ptr<TQorMessageForm> form = ShownBenchForm(d);
        benchmark::DoNotOptimize(form.get());
    }
    state.counters["PeakMiB"] = PeakMiB();
    state.counters["StartMiB"] = before;
}
BENCHMARK(BM_LongPlainContent_ShowPeak)->Arg(1 << 20)->Arg(4 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);

// A QMessageBox with the same text (line breaks as line feeds), shown and painted once.
void BM_LongPlainContent_MessageBoxPeak(benchmark::State &state)
{
    QString plain = plainText(state.range(0));
    plain.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    const double before = PeakMiB();
    for (auto _ : state) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Report"), plain, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.show();
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        box.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["PeakMiB"] = PeakMiB();
    state.counters["StartMiB"] = before;
}
BENCHMARK(BM_LongPlainContent_MessageBoxPeak)->Arg(1 << 20)->Arg(4 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
