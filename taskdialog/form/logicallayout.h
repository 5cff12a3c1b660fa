#pragma once

// The dialog form lays its child controls out in logical, left-to-right positions. In a
// right-to-left form they are mirrored into place when a layout operation ends and back when the
// next one begins; the face is painted through a mirroring canvas and hit-tested at mirrored points.

#include <QPointer>
#include <QWidget>

namespace Qor {

class TLogicalLayout {
public:
    // Form is the widget whose direct child controls are mirrored.
    explicit TLogicalLayout(QWidget &Form) : FForm(Form) {}
    TLogicalLayout(const TLogicalLayout &) = delete;
    TLogicalLayout &operator=(const TLogicalLayout &) = delete;

    // Left edge of a child control in logical positions, mirrored or not.
    int LogicalLeft(const QWidget *Child) const;

    // Holds the child controls in logical positions while a layout operation runs; the outermost
    // one mirrors them into place again at its end in a right-to-left form. A handler raised
    // inside the operation may free the form, and its layout with it: the scope then ends quietly.
    class Scope {
    public:
        explicit Scope(TLogicalLayout &Layout);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        TLogicalLayout *FLayout;
        QPointer<QWidget> FForm;
    };

private:
    void Begin();
    void End();
    // Mirrors every child control's left edge against a client Width (its own inverse).
    void MirrorChildren(int Width);

    QWidget &FForm;
    int FMirroredWidth = -1; // client width the children are mirrored against; -1 while logical
    int FLayoutDepth = 0;    // nesting of layout operations
};

} // namespace Qor
