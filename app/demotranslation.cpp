/*
 * Loads and installs the component's translator, then the demo's, and keeps a flag for each so
 * that the destructor removes just those that went in.
 */
#include "demotranslation.h"

#include "taskdialog/qortranslation.h"

#include <QCoreApplication>

static void InitDemoTranslationResource() { Q_INIT_RESOURCE(qorinputtaskdialogdemo_translations); }

TDemoTranslation::TDemoTranslation(const QLocale &Locale)
{
    // Has to run before FDemo.load, which reads from the resource path registered here.
    InitDemoTranslationResource();
    FComponentInstalled = Qor::LoadTranslation(FComponent, Locale) && QCoreApplication::installTranslator(&FComponent);
    // Qt asks the translator installed last first, so the demo's text wins where both have one.
    // For de_DE the load tries names ending in _de_DE before _de.
    FDemoInstalled = FDemo.load(Locale, QStringLiteral("qorinputtaskdialogdemo"), QStringLiteral("_"),
                                QStringLiteral(":/qorinputtaskdialogdemo_translations"))
                     && QCoreApplication::installTranslator(&FDemo);
}

TDemoTranslation::~TDemoTranslation()
{
    if (FDemoInstalled)
        QCoreApplication::removeTranslator(&FDemo);
    if (FComponentInstalled)
        QCoreApplication::removeTranslator(&FComponent);
}
