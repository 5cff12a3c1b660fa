#pragma once

// The component's own texts in other languages: screen-reader names, picture errors and, for
// programs that do not load Qt's own translations, the common buttons' captions. The component
// installs its translation for QLocale() by itself when the first component is made or the first
// dialog is built; a program that installs its translations itself turns that off first:
//
//     Qor::SetAutomaticTranslation(false);
//     QTranslator componentTranslator;
//     if (Qor::LoadTranslation(componentTranslator, QLocale::system()))
//         QCoreApplication::installTranslator(&componentTranslator);

#include "qorinputtaskdialog_export.h"

#include <QLocale>

class QTranslator;

namespace Qor {

/// Loads the component's translation for the first of Locale's UI languages that it has into
/// Translator. False when it has none of them (English, the texts' own language, needs none).
QORINPUTTASKDIALOG_EXPORT bool LoadTranslation(QTranslator &Translator, const QLocale &Locale);

/// Whether the component installs its translation by itself (on by default). Turning it off
/// removes the translation it has installed; turning it on again installs it at the next use.
QORINPUTTASKDIALOG_EXPORT void SetAutomaticTranslation(bool Enabled);
/// Whether automatic translation is on.
QORINPUTTASKDIALOG_EXPORT bool AutomaticTranslation();
/// Installs the component's translation for QLocale() once, when automatic translation is on and
/// an application object exists (the component calls this itself).
QORINPUTTASKDIALOG_EXPORT void InstallAutomaticTranslation();

} // namespace Qor
