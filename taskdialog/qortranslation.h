#pragma once

// The component's own texts in other languages: common button captions, screen-reader names and
// picture errors. A program installs the translation next to its own:
//
//     QTranslator componentTranslator;
//     if (Qor::LoadTranslation(componentTranslator, QLocale::system()))
//         QCoreApplication::installTranslator(&componentTranslator);

#include "qorinputtaskdialog_export.h"

#include <QLocale>

class QTranslator;

namespace Qor {

// Loads the component's translation for the first of Locale's UI languages that it has into
// Translator. False when it has none of them (English, the texts' own language, needs none).
QORINPUTTASKDIALOG_EXPORT bool LoadTranslation(QTranslator &Translator, const QLocale &Locale);

} // namespace Qor
