// Cost of showing a dialog: the input dialog of the demo against a QMessageBox with the same texts
// and buttons (target: ours at most 0.5 x the message box), a dialog with command links and an
// expanded text (whose glyphs every dialog shows), a glyph decoded from its resource against one
// taken from the process's loaded glyphs, and the link hit-test that runs on every pointer move
// over a dialog.
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/bitmap.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

using namespace Qor;

namespace {

const QString kTitle = QStringLiteral("Windows Vista Input dialog");
const QString kContent = QStringLiteral("Enter value here");

// The demo's input dialog as designed (its instruction is empty).
void configureDemoDialog(TQorInputTaskDialog &d)
{
    d.SetCommonButtons({cbOK, cbCancel});
    d.SetDefaultButton(0);
    d.SetIcon(tiInformation);
    d.SetInputType(itEdit);
    d.SetInputItems({QStringLiteral("BMW"), QStringLiteral("Audi"), QStringLiteral("Mercedes"),
                     QStringLiteral("Porsche"), QStringLiteral("VW"), QStringLiteral("Ferrari")});
    d.SetTitle(kTitle);
    d.SetContent(kContent);
    d.SetInputText(QStringLiteral("preset"));
}

// Shows the window (polish, layout, show event), paints it once into an image, frees it.
template <typename Dialog>
void showRenderFree(std::unique_ptr<Dialog> dialog)
{
    dialog->show();
    QImage image(dialog->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    dialog->render(&image);
    benchmark::DoNotOptimize(image.constBits());
    dialog.reset();
    QCoreApplication::processEvents();
}

void BM_InputDialog_Show(benchmark::State &state)
{
    TQorInputTaskDialog component;
    configureDemoDialog(component);
    for (auto _ : state) {
        std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&component));
        form->ApplyFaceColors(); // as the run colours the form before showing it
        showRenderFree(std::move(form));
    }
}
BENCHMARK(BM_InputDialog_Show)->Unit(benchmark::kMicrosecond);

void BM_QMessageBox_Show(benchmark::State &state)
{
    for (auto _ : state) {
        auto box = std::make_unique<QMessageBox>();
        box->setWindowTitle(kTitle);
        box->setIcon(QMessageBox::Information);
        box->setText(QString()); // the demo's instruction
        box->setInformativeText(kContent);
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Ok);
        showRenderFree(std::move(box));
    }
}
BENCHMARK(BM_QMessageBox_Show)->Unit(benchmark::kMicrosecond);

// Four command links (arrow glyphs in four states each) and the expand button's glyphs.
void BM_CommandLinkDialog_Show(benchmark::State &state)
{
    TCustomQorTaskDialog component;
    component.SetTitle(QStringLiteral("Document editor"));
    component.SetIcon(tiQuestion);
    component.SetInstruction(QStringLiteral("Save the changes to \"Report.txt\"?"));
    component.SetContent(QStringLiteral("The document was changed since it was last saved."));
    component.SetExpandedText(QStringLiteral("It was changed 12 minutes ago."));
    component.SetDialogFlags({dfCommandLinks});
    component.SetCustomButtons({QStringLiteral("&Save\\nKeeps your changes"), QStringLiteral("&Don't save"),
                                QStringLiteral("Save &as...\\nUnder a new name"), QStringLiteral("&Print")});
    component.SetCommonButtons({cbCancel});
    for (auto _ : state) {
        std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&component));
        form->ApplyFaceColors();
        showRenderFree(std::move(form));
    }
}
BENCHMARK(BM_CommandLinkDialog_Show)->Unit(benchmark::kMicrosecond);

// A command-link arrow as a paint needs it (keyed on its transparent colour). Arg 0: decoded from
// the resource every time, as every dialog did; arg 1: the process's loaded glyph.
void BM_Glyph_Load(benchmark::State &state)
{
    const bool decode = state.range(0) == 0;
    const QString name = QStringLiteral("TD_ARWHOT");
    for (auto _ : state) {
        TBitmap glyph;
        if (decode) {
            glyph.loadFromResourceName(name);
            glyph.setTransparentColor(clFuchsia);
            glyph.setTransparent(true);
        } else {
            glyph = LoadBitmapResource(name);
        }
        QImage keyed = glyph.keyedImage();
        benchmark::DoNotOptimize(keyed.constBits());
    }
}
BENCHMARK(BM_Glyph_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One pointer move over a content with three links. Arg 0: the pointer is over the second link;
// arg 1: over plain content text.
void BM_AnchorAt(benchmark::State &state)
{
    TCustomQorTaskDialog component;
    component.SetTitle(kTitle);
    component.SetIcon(tiInformation);
    component.SetInstruction(QStringLiteral("Where do you want to go?"));
    component.SetContent(
        QStringLiteral("Open the <a href=\"first\">first page</a>, the <a href=\"second\">second page</a> or the "
                       "<a href=\"third\">third page</a> of the guide; each one opens in your browser."));
    component.SetDialogFlags({dfHyperlinks});
    component.SetCommonButtons({cbOK, cbCancel});
    std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&component));

    // Probe the content for a point over the second link, or for one over plain text (just right
    // of a link's end, on the same line).
    const bool overLink = state.range(0) == 0;
    const QRect content = form->GetContentRect();
    QPoint probe(-1, -1);
    for (int y = content.top(); y < content.bottom() && probe.x() < 0; ++y) {
        for (int x = content.left() + 1; x < content.right(); ++x) {
            const QString anchor = form->AnchorAt(x, y);
            const bool found =
                overLink ? anchor == QLatin1String("second") : anchor.isEmpty() && !form->AnchorAt(x - 1, y).isEmpty();
            if (found) {
                probe = QPoint(x + (overLink ? 3 : 2), y);
                break;
            }
        }
    }
    const QString atProbe = probe.x() < 0 ? QString() : form->AnchorAt(probe.x(), probe.y());
    if (probe.x() < 0 || atProbe != (overLink ? QStringLiteral("second") : QString())) {
        state.SkipWithError("no point of the wanted kind found on the dialog");
        return;
    }
    for (auto _ : state) {
        QString anchor = form->AnchorAt(probe.x(), probe.y());
        benchmark::DoNotOptimize(anchor);
    }
}
BENCHMARK(BM_AnchorAt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

// The offscreen platform warns on every shown dialog that it cannot pass size hints on.
static void dropSizeHintWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    qt_message_output(type, context, message);
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(dropSizeHintWarning);
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);
    // Both dialogs in the same fixed font, so the figures do not depend on the machine's settings.
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    QApplication::setFont(font);
    QApplication::setFont(font, "QMessageBox");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
