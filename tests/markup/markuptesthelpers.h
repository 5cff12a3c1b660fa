#pragma once

#include "taskdialog/markup/markup.h"
#include "tests/support/fakecanvas.h"

#include <memory>

// One RenderMarkup call on a fresh fake canvas (8-point characters are 7 x 15, bold 8 x 15).
struct MarkupRun {
    FakeCanvas canvas;
    Qor::MarkupRenderInput in;
    Qor::MarkupRenderOutput out;
    bool hit = false;

    explicit MarkupRun(const QString &markup, QRect bounds = Qor::rectLTRB(0, 0, 300, 1000), int charWidth8 = 7)
        : canvas(charWidth8, 15)
    {
        in.Canvas = &canvas;
        in.Markup = markup;
        in.Bounds = bounds;
    }
    MarkupRun &go()
    {
        hit = Qor::RenderMarkup(in, out);
        return *this;
    }
    QList<FakeCanvas::Op> texts() const { return canvas.opsOfKind(QStringLiteral("text")); }
};

// Measures like the dialog's layout does (sizes only, kept colours).
inline std::unique_ptr<MarkupRun> sizeOf(const QString &markup, int width = 300)
{
    auto run = std::make_unique<MarkupRun>(markup, Qor::rectLTRB(0, 0, width, 1000));
    run->in.MeasureOnly = true;
    run->in.SizeOnly = true;
    run->in.KeepColors = true;
    run->go();
    return run;
}

// Draws like the dialog's paint does.
inline std::unique_ptr<MarkupRun> drawn(const QString &markup, int width = 300)
{
    auto run = std::make_unique<MarkupRun>(markup, Qor::rectLTRB(0, 0, width, 1000));
    run->in.BlinkVisible = false;
    run->go();
    return run;
}
