/*
 * Switches a form's direct children between logical and mirrored positions. Nested scopes count
 * depth, so only the outermost Begin and End move anything, and FMirroredWidth records which state
 * holds.
 */
#include "taskdialog/form/logicallayout.h"

namespace Qor {

int TLogicalLayout::LogicalLeft(const QWidget *Child) const
{
    return FMirroredWidth < 0 ? Child->x() : FMirroredWidth - Child->x() - Child->width();
}

TLogicalLayout::Scope::Scope(TLogicalLayout &Layout) : FLayout(&Layout), FForm(&Layout.FForm) { FLayout->Begin(); }

TLogicalLayout::Scope::~Scope()
{
    if (FForm)
        FLayout->End();
}

void TLogicalLayout::Begin()
{
    if (FLayoutDepth++ == 0 && FMirroredWidth >= 0) {
        // Undone against the stored width, as the form may have been resized since: at width 200,
        // a 50 wide child at 10 goes to 140 and back.
        MirrorChildren(FMirroredWidth);
        FMirroredWidth = -1;
    }
}

void TLogicalLayout::End()
{
    if (--FLayoutDepth == 0 && FForm.layoutDirection() == Qt::RightToLeft) {
        MirrorChildren(FForm.width());
        FMirroredWidth = FForm.width();
    }
}

void TLogicalLayout::MirrorChildren(int Width)
{
    for (QWidget *child : FForm.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->move(Width - child->x() - child->width(), child->y());
}

} // namespace Qor
