#pragma once

#include "qorinputtaskdialog_export.h"

class QPushButton;
class QWidget;

namespace Qor {

// Roles of push buttons in a dialog, kept on any QPushButton (or descendant) as properties:
//   default     - the Enter button (also QPushButton::setDefault)
//   cancel      - the Escape button
//   modal result - clicking a button with a non-zero modal result ends its form (control->window())
//                  with that result; 0 keeps the form open.
// The dialog form reads the roles to wire Enter and Escape.

QORINPUTTASKDIALOG_EXPORT void SetPushButtonDefault(QPushButton *Button, bool Value);
QORINPUTTASKDIALOG_EXPORT bool IsPushButtonDefault(const QPushButton *Button);
QORINPUTTASKDIALOG_EXPORT void SetPushButtonCancel(QPushButton *Button, bool Value);
QORINPUTTASKDIALOG_EXPORT bool IsPushButtonCancel(const QPushButton *Button);
QORINPUTTASKDIALOG_EXPORT void SetPushButtonModalResult(QPushButton *Button, int Value);
QORINPUTTASKDIALOG_EXPORT int PushButtonModalResult(const QPushButton *Button);

// The first push button among Form's descendants marked for Escape, or null.
QORINPUTTASKDIALOG_EXPORT QPushButton *FindCancelButton(QWidget *Form);

} // namespace Qor
