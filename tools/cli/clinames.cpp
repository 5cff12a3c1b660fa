/*
 * Holds two fixed name lists, built on first use, whose order is part of their meaning: the dialog
 * casts a name's position to a button or icon value, so entries must not be reordered.
 */
#include "tools/cli/clinames.h"

namespace QorCli {

const QStringList &CommonButtonNames()
{
    static const QStringList names{QStringLiteral("ok"),     QStringLiteral("yes"),   QStringLiteral("no"),
                                   QStringLiteral("cancel"), QStringLiteral("retry"), QStringLiteral("close")};
    return names;
}

const QStringList &IconNames()
{
    static const QStringList names{QStringLiteral("none"),  QStringLiteral("warning"),     QStringLiteral("question"),
                                   QStringLiteral("error"), QStringLiteral("information"), QStringLiteral("shield")};
    return names;
}

} // namespace QorCli
