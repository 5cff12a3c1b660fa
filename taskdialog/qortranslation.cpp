#include "taskdialog/qortranslation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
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

namespace {

bool automatic = true;
bool installedOnce = false;
QPointer<QTranslator> automaticTranslator;

} // namespace

void SetAutomaticTranslation(bool Enabled)
{
    automatic = Enabled;
    if (Enabled) {
        installedOnce = false;
        return;
    }
    if (automaticTranslator) {
        QCoreApplication::removeTranslator(automaticTranslator);
        delete automaticTranslator.data();
    }
}

bool AutomaticTranslation() { return automatic; }

void InstallAutomaticTranslation()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!automatic || installedOnce || !application || QThread::currentThread() != application->thread())
        return;
    installedOnce = true;
    // English, the texts' own language, has no translation; the translator then goes at once.
    auto *translator = new QTranslator(application);
    if (LoadTranslation(*translator, QLocale()) && QCoreApplication::installTranslator(translator))
        automaticTranslator = translator;
    else
        delete translator;
}

} // namespace Qor
