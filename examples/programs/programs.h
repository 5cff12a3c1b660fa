#pragma once

// The dialogs of the example programs.
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Asks for a new name of the file OldName, with the old name preset. The new name,
// or nothing when the user cancels (or leaves the name as it was, or empty).
std::optional<QString> askForNewName(QWidget *Window, const QString &OldName);

// Asks whether to delete Files, with two command links: true for "Delete", false for "Keep".
// Escape and the window's close button keep the files.
bool confirmDelete(QWidget *Window, const QStringList &Files);

// The export formats of exportChoice, in the order of its radio buttons.
enum class ExportFormat { Pdf, OpenDocument, PlainText };

// Asks for the format to export a document in, with the details of each format behind the
// expand button. The chosen format, or nothing when the user cancels.
std::optional<ExportFormat> askExportFormat(QWidget *Window);

// Makes the program a German one laid out right to left: the default locale, the layout
// direction, and translators for Qt's, the component's and the program's own texts.
void useGermanRightToLeft();
