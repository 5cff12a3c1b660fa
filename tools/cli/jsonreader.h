#pragma once

// A whole dialog from a JSON file (--json FILE): one object whose keys are the option names
// without "--" and whose values are what the options take: a string (or number) for an option
// with a value, true or false for a switch, an array for a repeatable option. The reader turns
// the object into the arguments it stands for, so the option table checks them as it checks the
// command line. The form is documented by tools/cli/qor-taskdialog.schema.json.

#include "tools/cli/clierror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace QorCli {

class TOptionTable;

class TJsonDialogReader {
public:
    explicit TJsonDialogReader(const TOptionTable &Table) : FTable(Table) {}

    // Reads File; on failure the error names "--json FILE" and, where it lies in one, the key.
    std::optional<TCliError> readFile(const QString &File, QStringList &Arguments) const;
    // The same for JSON text; Source names it in errors.
    std::optional<TCliError> read(const QByteArray &Json, const QString &Source, QStringList &Arguments) const;

private:
    const TOptionTable &FTable;
};

} // namespace QorCli
