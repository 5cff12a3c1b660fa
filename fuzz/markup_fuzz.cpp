// Arbitrary bytes as markup, rendered in all three modes and both directions on the fake canvas.
// The first byte also selects the caller's switches, so that they are explored too.

#include "taskdialog/markup/markup.h"
#include "tests/support/fakecanvas.h"

#include <cstddef>
#include <cstdint>

using namespace Qor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString markup = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::uint8_t flags = size > 0 ? data[0] : 0;

    FakeCanvas canvas;
    canvas.recording = false;
    MarkupRenderInput in;
    in.Canvas = &canvas;
    in.Markup = markup;
    in.Bounds = rectLTRB(3, 5, 303, 405);
    in.WrapWords = !(flags & 1);
    in.KeepColors = flags & 2;
    in.HotUnderlineOnly = flags & 4;
    in.BlinkVisible = flags & 8;
    in.FocusedAnchor = (flags >> 4) & 3;
    in.HotAnchor = (flags >> 4) & 3;
    in.HotAnchorBackColor = (flags & 64) ? clYellow : clNone;
    in.HotAnchorTextColor = (flags & 128) ? clRed : clNone;
    in.HitX = 40 + flags;
    in.HitY = 12 + (flags & 31);
    const CanvasFont font = canvas.font();

    // Both paragraph directions: right to left, every run of Latin letters is shown turned around.
    static const bool modes[6][3] = {{false, false, false}, {true, false, false}, {true, true, false},
                                     {false, false, true},  {true, false, true},  {true, true, true}};
    for (const auto &mode : modes) { // draw, measure, size; direction
        in.RightToLeft = mode[2];
        in.MeasureOnly = mode[0];
        in.SizeOnly = mode[1];
        MarkupRenderOutput out;
        const bool hit = RenderMarkup(in, out);
        if (out.ExtentY <= 0)
            __builtin_trap(); // every layout is at least one line tall
        if (in.SizeOnly && hit)
            __builtin_trap();
        if (!(canvas.font() == font) || canvas.brushColor() != clWhite)
            __builtin_trap(); // the canvas font and brush are restored
    }
    return 0;
}
