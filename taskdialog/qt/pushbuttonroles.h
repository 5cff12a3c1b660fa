#pragma once

class QPushButton;
class QWidget;

namespace Qor {

// Roles of push buttons in a dialog, kept on any QPushButton (or descendant) as properties:
//   default     - the Enter button (also QPushButton::setDefault)
//   cancel      - the Escape button
//   modal result - clicking a button with a non-zero modal result ends its form (control->window())
//                  with that result; 0 keeps the form open.
// The dialog form reads the roles to wire Enter and Escape.


void SetPushButtonDefault(QPushButton *Button, bool Value);
bool IsPushButtonDefault(const QPushButton *Button);
void SetPushButtonCancel(QPushButton *Button, bool Value);
bool IsPushButtonCancel(const QPushButton *Button);
void SetPushButtonModalResult(QPushButton *Button, int Value);
int PushButtonModalResult(const QPushButton *Button);

// The first push button among Form's descendants marked for Escape, or null.
QPushButton *FindCancelButton(QWidget *Form);

} // namespace Qor
