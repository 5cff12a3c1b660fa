#pragma once

// Where the keyboard is in a dialog, as a test reads it: the focused control's name (its class
// without one), with the link it is on inside a text area; "<none>" when no control has it.

#include "taskdialog/form/facetextarea.h"

#include <QApplication>
#include <QString>
#include <QWidget>

inline QString FocusStop()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("<none>");
    // Inside a text area the keyboard is on the area's link focus.
    if (auto *area = qobject_cast<Qor::TFaceTextArea *>(w->parentWidget()); area && area->LinkFocus() == w)
        w = area;
    QString stop = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto *area = qobject_cast<Qor::TFaceTextArea *>(w); area && area->FocusedLink() >= 0)
        stop += QLatin1Char(':') + area->Links().at(size_t(area->FocusedLink())).Href;
    return stop;
}
