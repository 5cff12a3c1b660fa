#pragma once

// One argument of a Windows command line, quoted so that the program's start-up code (the
// rules of CommandLineToArgvW and the C runtime) reads it back as exactly that one argument:
// spaces, tabs and quotes stay inside it. Qt-free, so that it is tested on every system.

#include <cstddef>
#include <string>

namespace Qor {

template <typename String>
String QuoteCommandLineArgument(const String &Argument)
{
    using Char = typename String::value_type;
    String quoted(1, Char('"'));
    std::size_t backslashes = 0;
    for (const Char c : Argument) {
        if (c == Char('\\')) {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and the quote escaped; elsewhere they are literal.
        const std::size_t count = c == Char('"') ? 2 * backslashes + 1 : backslashes;
        quoted.append(count, Char('\\'));
        quoted.push_back(c);
        backslashes = 0;
    }
    // Before the closing quote, every backslash is doubled.
    quoted.append(2 * backslashes, Char('\\'));
    quoted.push_back(Char('"'));
    return quoted;
}

} // namespace Qor
