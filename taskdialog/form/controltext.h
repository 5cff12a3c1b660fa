#pragma once

class QString;
class QWidget;

namespace Qor {

// "The control's text" of a caller's input control: one rule that both puts a text into the
// control and reads it back, so that a text that goes in unchanged comes out unchanged.
//
//   line edit                  its text
//   editable combo box         the text in its edit field
//   list combo box             the chosen item (set: the first item equal to the text ignoring
//                              case, or none)
//   plain or rich text edit    its plain text, lines separated by CR LF
//   spin box, date/time edit   the text as shown (set: shown and taken as the value when valid)
//   other controls             their string user property, else a string "text" or "title"
//                              property, else the line edit inside them, else the window title

QString ControlText(const QWidget *Control);
void SetControlText(QWidget *Control, const QString &Text);

} // namespace Qor
