#pragma once

// The names the options give the common buttons and the stock icons, in the order of TCliButton
// and of the component's icon enumerations.

#include <QStringList>

namespace QorCli {

// "ok", "yes", "no", "cancel", "retry", "close"
const QStringList &CommonButtonNames();
// "none", "warning", "question", "error", "information", "shield"
const QStringList &IconNames();

} // namespace QorCli
