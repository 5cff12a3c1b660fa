#include "taskdialog/qortranslation.h"

#include <QTranslator>

// The compiled translations are a resource of the library; a static library's resources are
// linked only when something names them.
static void InitTranslationResource() { Q_INIT_RESOURCE(qorinputtaskdialog_translations); }

namespace Qor {

bool LoadTranslation(QTranslator &Translator, const QLocale &Locale)
{
    InitTranslationResource();
    return Translator.load(Locale, QStringLiteral("qorinputtaskdialog"), QStringLiteral("_"),
                           QStringLiteral(":/qorinputtaskdialog_translations"));
}

} // namespace Qor
