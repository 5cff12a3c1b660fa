#pragma once

// The rows of the dialog form that are not text (its radio buttons, command links and custom push
// buttons wrapped into lines), once they are taller than the screen leaves them: they move into a vertical scroll area between the texts
// and the button row, so that the buttons, the verification box and the footer stay in view.
//
// The form lays the rows out in its own logical (left-to-right) positions, as it does when they
// fit. At the end of a layout the body takes them into its scroll area, mirrored there in a
// right-to-left form; at the start of the next it puts them back into the form's positions, so
// that the layout reads and writes the same geometry whether the body scrolls or not. The scroll
// position holds across layouts, and the focused row is kept in view.

#include <QList>
#include <QObject>
#include <QPointer>

class QScrollArea;
class QWidget;

namespace Qor {

class TScrollBody : public QObject {
    Q_OBJECT

public:
    // Form is the dialog form the rows are children of.
    explicit TScrollBody(QWidget &Form);

    // Whether the rows are in the scroll area; the area, or null.
    bool IsScrolling() const { return !FArea.isNull(); }
    QScrollArea *Area() const;
    // Width the scroll bar takes from the rows beside it.
    int BarRoom() const;
    // Shortest view the body gets when it scrolls: Count rows, or all of them when they are fewer.
    static int ShortestView(const QList<QWidget *> &Rows, int Count);

    // A layout starts: the rows get the form's logical positions again (they stay in the area).
    void ToFormPositions();
    // The layout ends with the rows scrolling: they go into the area, which shows the form's
    // logical band from Top, ViewHeight high, of rows reaching down to Top + RowsHeight.
    void Scroll(const QList<QWidget *> &Rows, int Top, int RowsHeight, int ViewHeight);
    // The layout ends with the rows fitting: they go back to the form at their logical positions,
    // and the area is removed.
    void Release();

private:
    // The area with its rows' widget, made on the first Scroll.
    void CreateArea();
    // Moves Row into Parent, keeping whether it is shown and its geometry.
    static void Reparent(QWidget *Row, QWidget *Parent);
    // Form positions to the rows widget's and back (their own inverse): up by the body's top and,
    // right to left, mirrored in the rows widget's width.
    void MapRows(int DeltaY);
    void ShowFocusedRow();

    QWidget &FForm;
    QPointer<QScrollArea> FArea;
    QList<QPointer<QWidget>> FRows;
    int FTop = 0;
    bool FInFormPositions = false;
};

} // namespace Qor
