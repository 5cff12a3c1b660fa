// The whole dialog form from any settings and texts: build and layout, painting into an image,
// link hit-tests, expanding and collapsing, and a live text update must neither crash nor hang.
//
// The form must also stay on the screen's available area whatever the texts, and keep the
// invariants of the sweep tests: no controls over each other or over its painted texts, every
// control inside the client, every caption whole or deliberately elided.
//
// Input: six bytes of settings, then the texts separated by NUL bytes, in the order of
// TextSlot below (missing texts are empty). Markup goes to every text.
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include "taskdialog/qt/qpaintercanvas.h"
#include "tests/support/dialogsweep.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Qor;

namespace {

enum TextSlot {
    tsTitle,
    tsInstruction,
    tsContent,
    tsExpandedText,
    tsFooter,
    tsVerificationText,
    tsCustomButtons, // one per line
    tsRadioCaptions, // one per line
    tsInputText,
    tsCollapsControlText,
    tsExpandControlText,
    tsLiveContent, // the content after the live update
    tsLiveFooter,  // the footer after the live update
    TextSlotCount
};

struct Input {
    std::uint16_t flags = 0;
    std::uint8_t commonButtons = 0;
    std::uint8_t icons = 0;
    std::uint8_t inputType = 0;
    std::uint8_t probes = 0;
    QString texts[TextSlotCount];
};

Input parse(const std::uint8_t *data, std::size_t size)
{
    Input in;
    std::uint8_t head[6] = {};
    const std::size_t headSize = size < 6 ? size : 6;
    for (std::size_t i = 0; i < headSize; ++i)
        head[i] = data[i];
    in.flags = std::uint16_t(head[0] | (head[1] << 8)) & 0x0FFF;
    in.commonButtons = head[2] & 0x3F;
    in.icons = head[3];
    in.inputType = head[4] % 7;
    in.probes = head[5];
    const QByteArray rest(reinterpret_cast<const char *>(data) + headSize, qsizetype(size - headSize));
    const QList<QByteArray> parts = rest.split('\0');
    for (int i = 0; i < TextSlotCount && i < parts.size(); ++i)
        in.texts[i] = QString::fromUtf8(parts.at(i));
    return in;
}

void configure(TCustomQorTaskDialog &d, const Input &in)
{
    d.SetForceEmulation(true);
    d.SetDialogFlags(TDialogFlags::fromBits(in.flags));
    d.SetCommonButtons(TCommonButtons::fromBits(in.commonButtons));
    d.SetIcon(TTaskDialogIcon(in.icons % 7));
    d.SetFooterIcon(TTaskDialogFooterIcon((in.icons / 7) % 6));
    d.SetInputType(TInputType(in.inputType));
    d.SetTitle(in.texts[tsTitle]);
    d.SetInstruction(in.texts[tsInstruction]);
    d.SetContent(in.texts[tsContent]);
    d.SetExpandedText(in.texts[tsExpandedText]);
    d.SetFooter(in.texts[tsFooter]);
    d.SetVerificationText(in.texts[tsVerificationText]);
    if (!in.texts[tsCustomButtons].isEmpty())
        d.SetCustomButtons(in.texts[tsCustomButtons].split(QLatin1Char('\n')).mid(0, 20));
    if (!in.texts[tsRadioCaptions].isEmpty())
        d.SetRadioCaptions(in.texts[tsRadioCaptions].split(QLatin1Char('\n')).mid(0, 20));
    d.SetInputText(in.texts[tsInputText]);
    d.SetInputItems(in.texts[tsInputText].split(QLatin1Char('\n')).mid(0, 20));
    d.SetCollapsControlText(in.texts[tsCollapsControlText]);
    d.SetExpandControlText(in.texts[tsExpandControlText]);
}

// The form, frame allowance included, lies in the screen's available area.
void checkOnScreen(const TQorMessageForm &form)
{
    const QRect available = form.screen() ? form.screen()->availableGeometry() : QRect(0, 0, 4096, 4096);
    if (form.width() > available.width() || form.height() > form.MaxClientHeight()
        || form.MaxClientHeight() > available.height() || form.y() < available.top()
        || form.y() + form.height() > available.bottom() + 1) {
        std::fprintf(stderr, "form %dx%d at %d,%d leaves the available area %dx%d at %d,%d\n", form.width(),
                     form.height(), form.x(), form.y(), available.width(), available.height(), available.x(),
                     available.y());
        std::abort();
    }
}

void checkInvariants(TQorMessageForm &form)
{
    const QStringList faults = dialogsweep::CheckGeometry(form) + dialogsweep::CheckCaptions(form);
    if (faults.isEmpty())
        return;
    std::fprintf(stderr, "%s\n", qPrintable(faults.join(QLatin1Char('\n'))));
    std::abort();
}

// Paints the form's face into an image of its size and tests links at a grid of points.
void exercise(TQorMessageForm &form, int probes)
{
    checkOnScreen(form);
    checkInvariants(form);
    const QSize available = form.screen() ? form.screen()->availableGeometry().size() : QSize(4096, 4096);
    QImage image(form.size().boundedTo(available), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        QPainterCanvas canvas(&image, &painter);
        canvas.setFont(form.DrawingCanvas()->font());
        form.PaintOn(canvas);
    }
    const int steps = 3 + probes % 6;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j)
            (void)form.AnchorAt(form.width() * i / steps, form.height() * j / steps);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // Never destroyed: a static application would outlive the library's own statics at exit
    // (its destroyed signal would reach a font table already gone).
    static QApplication *app = new QApplication(*argc, *argv);
    (void)app;
    // One form built here loads the font database and the pictures: under the sanitizers that
    // takes most of a second, which the time limit per input would otherwise charge to the first.
    TCustomQorTaskDialog warmUp;
    std::unique_ptr<TQorMessageForm>(CreateEmulatedForm(&warmUp)).reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Input in = parse(data, size);
    TCustomQorTaskDialog d;
    configure(d, in);
    std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&d));
    if (!form)
        std::abort();
    exercise(*form, in.probes);

    if (form->ExpandButton) {
        form->ToggleExpanded();
        exercise(*form, in.probes);
        form->ToggleExpanded();
    }

    d.SetContent(in.texts[tsLiveContent]);
    d.SetFooter(in.texts[tsLiveFooter]);
    form->RefreshTexts();
    exercise(*form, in.probes);
    return 0;
}
