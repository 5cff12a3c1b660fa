// Arbitrary bytes as markup with every picture provider present: icon list, shell icons, named
// pictures (ordinary, huge, empty and sizeless ones) and a picture cache, rendered in all three
// modes on the fake canvas. The first byte selects the caller's switches, scale and resolution.

#include "tests/markup_images/fakeproviders.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

using namespace Qor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString markup = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::uint8_t flags = size > 0 ? data[0] : 0;
    static const double scales[] = {
        1.0, 0.5, 2.5, 1.0e12, -3.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        0.0};
    static const int dpis[] = {96, 144, 192, 1};

    FakeCanvas canvas;
    canvas.recording = false;
    canvas.dpiX = dpis[flags & 3];
    canvas.dpiY = dpis[(flags >> 2) & 3];

    FakeIconList icons(3, 16, 16);
    FakeShellIcons shell;
    FakePictureSource named;
    FakePicture small(10, 10);
    // Reports a huge size for layout; draws as a large but real graphic.
    FakePicture huge(100000, 100000);
    huge.displayW = std::numeric_limits<int>::max();
    huge.displayH = std::numeric_limits<int>::max();
    huge.frameLeft = 65535;
    huge.frameTop = 65535;
    FakePicture blank(10, 10);
    blank.isEmpty = true;
    FakePicture sizeless(0, 7);
    named.pictures.insert(QStringLiteral("a"), &small);
    named.pictures.insert(QStringLiteral("A"), &small);
    named.pictures.insert(QStringLiteral("h"), &huge);
    named.pictures.insert(QStringLiteral("H"), &huge);
    named.pictures.insert(QStringLiteral("e"), &blank);
    named.pictures.insert(QStringLiteral("z"), &sizeless);
    FakePictureCache cache;

    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = markup;
    in.Bounds = rectLTRB(3, 5, 203, 305);
    in.IconList = &icons;
    in.ShellIcons = &shell;
    in.PictureSource = &named;
    in.PictureCache = &cache;
    in.ScaleImages = flags & 16;
    in.ImageScale = scales[(flags >> 5) & 7];
    in.KeepColors = flags & 32;
    in.WrapWords = !(flags & 64);
    in.HitX = 20 + (flags & 63);
    in.HitY = 8 + (flags >> 3);
    const CanvasFont font = canvas.font();

    static const bool modes[3][2] = {{false, false}, {true, false}, {true, true}}; // draw, measure, size
    for (const auto &mode : modes) {
        in.MeasureOnly = mode[0];
        in.SizeOnly = mode[1];
        MarkupRenderOutput out;
        const bool hit = RenderMarkup(in, out);
        if (out.ExtentY <= 0 || out.ExtentX < 0)
            __builtin_trap();
        if (in.SizeOnly && hit)
            __builtin_trap();
        if (!(canvas.font() == font))
            __builtin_trap(); // the canvas font is restored
    }
    // Each addressed source is loaded once, however often it occurs.
    for (std::size_t i = 0; i < cache.items.size(); ++i)
        if (cache.items[i]->loads != 1)
            __builtin_trap();
    return 0;
}
