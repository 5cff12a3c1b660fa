#include "taskdialog/form/scrollbody.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace Qor {

namespace {

// Rows kept in view when the body scrolls to the focused one: a little of its neighbours shows.
constexpr int FocusMargin = 4;

} // namespace

TScrollBody::TScrollBody(QWidget &Form) : QObject(&Form), FForm(Form)
{
    // Tab, the arrow keys among the radio buttons and a click all move the focus: whichever did,
    // the row that has it is scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *Now) {
        if (Now && FArea && FArea->widget() && FArea->widget()->isAncestorOf(Now))
            ShowFocusedRow();
    });
}

QScrollArea *TScrollBody::Area() const { return FArea; }

int TScrollBody::BarRoom() const { return FForm.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &FForm); }

int TScrollBody::ShortestView(const QList<QWidget *> &Rows, int Count)
{
    int tallest = 0;
    for (const QWidget *row : Rows)
        tallest = std::max(tallest, row->height());
    return tallest * int(std::min<qsizetype>(Rows.size(), Count));
}

void TScrollBody::ToFormPositions()
{
    if (!FArea || FInFormPositions)
        return;
    MapRows(FTop);
    FInFormPositions = true;
}

void TScrollBody::Scroll(const QList<QWidget *> &Rows, int Top, int RowsHeight, int ViewHeight)
{
    CreateArea();
    QWidget *rows = FArea->widget();
    ToFormPositions();
    FRows.clear();
    for (QWidget *row : Rows) {
        FRows.append(row);
        if (row->parentWidget() != rows)
            Reparent(row, rows);
    }
    FArea->setGeometry(0, Top, FForm.width(), ViewHeight);
    rows->resize(FForm.width() - BarRoom(), RowsHeight);
    FTop = Top;
    MapRows(-Top);
    FInFormPositions = false;
    FArea->show();
    if (QWidget *focused = QApplication::focusWidget(); focused && rows->isAncestorOf(focused))
        ShowFocusedRow();
}

void TScrollBody::Release()
{
    if (!FArea)
        return;
    ToFormPositions();
    for (QWidget *row : FRows)
        if (row)
            Reparent(row, &FForm);
    FRows.clear();
    // What else lies among the rows (a mark beside one of them) is the form's too.
    for (QWidget *other : FArea->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        Reparent(other, &FForm);
    delete FArea.data();
    FInFormPositions = false;
}

void TScrollBody::CreateArea()
{
    if (FArea)
        return;
    FArea = new QScrollArea(&FForm);
    FArea->setObjectName(QStringLiteral("ScrollBody"));
    // The rows keep the tab order they have in the form; the area itself is no stop in it.
    FArea->setFocusPolicy(Qt::NoFocus);
    FArea->setFrameShape(QFrame::NoFrame);
    FArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("ScrollBodyRows"));
    FArea->setWidget(rows);
    // The form's face shows through, as it does behind rows that fit.
    rows->setAutoFillBackground(false);
    FArea->viewport()->setAutoFillBackground(false);
    FArea->setAutoFillBackground(false);
    // A step of the wheel or an arrow of the bar moves about a row.
    FArea->verticalScrollBar()->setSingleStep(std::max(1, FForm.fontMetrics().height()));
}

void TScrollBody::Reparent(QWidget *Row, QWidget *Parent)
{
    const bool shown = !Row->isHidden();
    const QRect geometry = Row->geometry();
    Row->setParent(Parent);
    Row->setGeometry(geometry);
    Row->setVisible(shown);
}

void TScrollBody::MapRows(int DeltaY)
{
    const bool mirrored = FForm.layoutDirection() == Qt::RightToLeft;
    const int width = FArea->widget()->width();
    for (QWidget *row : FRows) {
        if (!row)
            continue;
        const int x = mirrored ? width - row->x() - row->width() : row->x();
        row->move(x, row->y() + DeltaY);
    }
}

void TScrollBody::ShowFocusedRow()
{
    QWidget *focused = QApplication::focusWidget();
    QWidget *rows = FArea->widget();
    while (focused && focused->parentWidget() != rows)
        focused = focused->parentWidget();
    if (!focused)
        return;
    // A view hardly taller than the row shows the row whole, without the margin.
    const int margin = std::clamp((FArea->viewport()->height() - focused->height()) / 2, 0, FocusMargin);
    FArea->ensureWidgetVisible(focused, 0, margin);
}

} // namespace Qor
