/*
 * Turns a dialog's JSON text into the argument list it stands for, without applying anything
 * itself. readFile loads the bytes and hands them to read, which looks up each key in the option
 * table and appends "--name", with the value as a separate element. TOptionTable::parseArguments
 * calls this and then runs the list through its own loop, so ranges and names of values are
 * checked there, while this code checks only JSON types. An error returns at once and may leave
 * earlier keys in Arguments.
 */
#include "tools/cli/jsonreader.h"

#include "tools/cli/optiontable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

namespace QorCli {

namespace {

// The text an option's value stands for: strings as they are, numbers as written.
std::optional<QString> scalarText(const QJsonValue &Value)
{
    if (Value.isString())
        return Value.toString();
    if (Value.isDouble()) {
        const double d = Value.toDouble();
        // Whole numbers go through qint64 because QString::number(double) keeps six significant
        // digits: 1234567 would become "1.23457e+06", which a whole-number option refuses.
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d);
    }
    // Booleans, null, objects and nested lists have no text; the caller words the error.
    return std::nullopt;
}

QString keyName(const QString &Source, const QString &Key)
{
    return QStringLiteral("--json %1: key \"%2\"").arg(Source, Key);
}

} // namespace

std::optional<TCliError> TJsonDialogReader::readFile(const QString &File, QStringList &Arguments) const
{
    QFile file(File);
    if (!file.open(QIODevice::ReadOnly))
        return TCliError{QStringLiteral("--json"),
                         QStringLiteral("cannot read \"%1\": %2").arg(File, file.errorString())};
    return read(file.readAll(), File, Arguments);
}

std::optional<TCliError> TJsonDialogReader::read(const QByteArray &Json, const QString &Source,
                                                 QStringList &Arguments) const
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(Json, &parseError);
    const QString where = QStringLiteral("--json %1").arg(Source);
    if (parseError.error != QJsonParseError::NoError)
        return TCliError{
            where,
            QStringLiteral("not valid JSON at byte %1: %2").arg(parseError.offset).arg(parseError.errorString())};
    if (!document.isObject())
        return TCliError{where, QStringLiteral("the dialog must be a JSON object")};

    const QJsonObject object = document.object();
    // QJsonObject iterates in key order, not file order, so "month" is applied before "year"
    // however the file lists them.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        const TOptionTable::TOption *option = FTable.find(key);
        // These three are in the table but belong to the command line; jsonSchema() leaves out the
        // same names.
        if (!option || key == QLatin1String("json") || key == QLatin1String("help") || key == QLatin1String("version"))
            return TCliError{keyName(Source, key), QStringLiteral("no such setting")};
        const QString name = QStringLiteral("--") + key;
        const QJsonValue value = it.value();

        if (!option->takesValue()) {
            if (!value.isBool())
                return TCliError{keyName(Source, key), QStringLiteral("expects true or false")};
            // False adds nothing, so it cannot switch off what an earlier command-line option set.
            if (value.toBool())
                Arguments << name;
            continue;
        }
        if (value.isArray()) {
            if (!option->repeatable)
                return TCliError{keyName(Source, key), QStringLiteral("takes one value, not a list")};
            // Each element gets its own option, in list order: "radio": ["A", "B"] gives --radio A
            // --radio B. An empty list adds nothing.
            for (const QJsonValue &element : value.toArray()) {
                const std::optional<QString> text = scalarText(element);
                if (!text)
                    return TCliError{keyName(Source, key), QStringLiteral("expects a list of strings")};
                Arguments << name << *text;
            }
            continue;
        }
        const std::optional<QString> text = scalarText(value);
        if (!text)
            return TCliError{keyName(Source, key), option->repeatable
                                                       ? QStringLiteral("expects a string or a list of strings")
                                                       : QStringLiteral("expects a string or a number")};
        Arguments << name << *text;
    }
    return std::nullopt;
}

} // namespace QorCli
