#pragma once

// The command line of qor-taskdialog: one table row per option (name, value, help, effect), read
// in order into TCliSettings. --help and the manual page are made from the same rows, so they
// name every option the parser takes.

#include "tools/cli/clierror.h"
#include "tools/cli/clisettings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace QorCli {

class TOptionTable {
public:
    // What an option does with its value; an empty result is success, else the problem.
    using TApply = std::function<std::optional<QString>(TCliSettings &Settings, const QString &Value)>;

    struct TOption {
        QString name;      // without the leading "--"
        QString valueName; // empty: a switch without value
        QString group;     // heading in --help and the manual page
        QString help;
        TApply apply;
        bool repeatable = false;
        bool zenity = false; // part of the zenity-compatible subset

        bool takesValue() const { return !valueName.isEmpty(); }
    };

    // The program's one table.
    static const TOptionTable &instance();

    const QList<TOption> &options() const { return FOptions; }
    const TOption *find(const QString &Name) const;

    // Reads Arguments (without the program's name) into Settings: "--name VALUE", "--name=VALUE",
    // switches, and, for --list, the cells of the rows. Then checks that the options agree with
    // each other and completes what the zenity-compatible kinds imply. The first mistake ends it.
    std::optional<TCliError> parse(const QStringList &Arguments, TCliSettings &Settings) const;

    QString helpText() const;
    // The manual page in roff (man(7)).
    QString manPage() const;
    // The JSON schema of --json's files (tools/cli/qor-taskdialog.schema.json is this text).
    QString jsonSchema() const;

private:
    TOptionTable();
    void add(TOption Option) { FOptions.append(std::move(Option)); }
    void addTextOptions();
    void addButtonOptions();
    void addWindowOptions();
    void addInputOptions();
    void addProgressOptions();
    void addResultOptions();
    void addZenityOptions();

    std::optional<TCliError> parseArguments(const QStringList &Arguments, TCliSettings &Settings,
                                            const QString &JsonSource) const;

    QList<TOption> FOptions;
};

} // namespace QorCli
