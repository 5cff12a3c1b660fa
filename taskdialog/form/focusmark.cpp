#include "taskdialog/form/focusmark.h"

#include "taskdialog/form/facetextarea.h"
#include "taskdialog/taskdialogbutton.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>

namespace Qor {

namespace {

// The control of Form that holds W: the form's child (a combo box for its line edit), or in a
// scroll area of the form the row of the area's widget; null outside the form.
QWidget *controlOf(QWidget *Form, QWidget *W)
{
    QWidget *control = W;
    while (control && control->parentWidget() != Form)
        control = control->parentWidget();
    auto *area = qobject_cast<QScrollArea *>(control);
    QWidget *rows = area ? area->widget() : nullptr;
    if (!rows || !rows->isAncestorOf(W))
        return control;
    while (W->parentWidget() != rows)
        W = W->parentWidget();
    return W;
}

// Controls that show the focus themselves.
bool marksItself(const QWidget *Control)
{
    return qobject_cast<const TTaskDialogButton *>(Control) || qobject_cast<const TFaceTextArea *>(Control);
}

} // namespace

TFocusMark::TFocusMark(QWidget *Form, const QColor &Color) : QWidget(Form), FForm(Form), FColor(Color)
{
    setObjectName(QStringLiteral("FocusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *Now) { FocusMoved(Now); });
}

void TFocusMark::FocusMoved(QWidget *Focused)
{
    QWidget *control = controlOf(FForm, Focused);
    // The styles, too, show the focus only where it came from the keyboard.
    if (control && (marksItself(control) || !FForm->testAttribute(Qt::WA_KeyboardFocusChange)))
        control = nullptr;
    if (control != FMarked) {
        if (FMarked)
            FMarked->removeEventFilter(this);
        FMarked = control;
        if (FMarked)
            FMarked->installEventFilter(this);
    }
    Follow();
}

void TFocusMark::Follow()
{
    if (!FMarked || !FMarked->isVisible()) {
        hide();
        // Kept by the form: a scroll area's widget may go with its rows back in the form.
        if (parentWidget() != FForm)
            setParent(FForm);
        return;
    }
    if (parentWidget() != FMarked->parentWidget())
        setParent(FMarked->parentWidget());
    const int m = FrameWidth;
    setGeometry(FMarked->geometry().adjusted(-m, -m, m, m).intersected(parentWidget()->rect()));
    raise();
    show();
    update();
}

bool TFocusMark::eventFilter(QObject *Watched, QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
    case QEvent::Show:
    case QEvent::Hide: Follow(); break;
    default: break;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TFocusMark::paintEvent(QPaintEvent *)
{
    if (!FMarked)
        return;
    // The frame lies outside the control, where the face or the band is behind it.
    QPainter painter(this);
    const QRect control(FMarked->pos() - pos(), FMarked->size());
    QRegion frame(control.adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth));
    frame -= QRegion(control);
    painter.setClipRegion(frame);
    painter.fillRect(rect(), FColor);
}

} // namespace Qor
