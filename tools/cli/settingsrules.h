#pragma once

// The rules between options, applied once all are read: they must agree (one dialog kind, a
// default button that exists, ...), and a zenity-compatible kind brings what zenity shows for it
// (its buttons, icon, input and radio buttons).

#include "tools/cli/clierror.h"
#include "tools/cli/clisettings.h"

#include <optional>

namespace QorCli {

std::optional<TCliError> FinishSettings(TCliSettings &Settings);

} // namespace QorCli
