#pragma once

#include "qorinputtaskdialog_export.h"

#include <stdexcept>
#include <string>

namespace Qor {

/// The framework's failed type-checked conversion: an object is not of the class the code requires.
class QORINPUTTASKDIALOG_EXPORT EInvalidCast : public std::runtime_error {
public:
    /// The error with the message "Invalid class typecast".
    EInvalidCast() : std::runtime_error("Invalid class typecast") {}
    /// The error with its own message.
    explicit EInvalidCast(const std::string &message) : std::runtime_error(message) {}
};

} // namespace Qor
