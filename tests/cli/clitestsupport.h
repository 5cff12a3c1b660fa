#pragma once

// Shared by the program's tests: settings read from arguments as the program reads them, and
// failure messages that show QStrings and QStringLists as text.

#include "tools/cli/optiontable.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join("|").toStdString() << ']'; }
QT_END_NAMESPACE

namespace clitest {

// The settings Arguments give; a mistake fails the test.
inline QorCli::TCliSettings settingsOf(const QStringList &Arguments)
{
    QorCli::TCliSettings settings;
    const std::optional<QorCli::TCliError> error = QorCli::TOptionTable::instance().parse(Arguments, settings);
    EXPECT_FALSE(error) << error->message().toStdString();
    return settings;
}

} // namespace clitest
