#pragma once

// A command-line mistake: the option (or file, or key) it concerns and what is wrong with it,
// reported as one line on stderr before any dialog is shown.

#include <QString>

namespace QorCli {

struct TCliError {
    QString option;  // "--width", "--json dialog.json: key \"width\"", or the stray argument
    QString problem; // "expects a whole number, not \"wide\""

    QString message() const { return option + QStringLiteral(": ") + problem; }
};

} // namespace QorCli
