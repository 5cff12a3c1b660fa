/*
 * Asks for an export format with radio buttons in a modal dialog, and can switch the whole program
 * to German and right-to-left layout. The two halves meet in Qt's translation lookup: the dialog
 * passes its English texts through the context "ExportChoice", and the translator defined here
 * answers for that context. The texts are looked up while the dialog is being built, so the switch
 * has to come before the question.
 */
#include "programs.h"

#include <QorInputTaskDialog/TaskDialog.h>

#include <QorInputTaskDialog/QorTranslation.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

std::optional<ExportFormat> askExportFormat(QWidget *Window)
{
    TCustomQorTaskDialog dialog(Window);
    dialog.SetTitle(QCoreApplication::translate("ExportChoice", "Export"));
    dialog.SetInstruction(QCoreApplication::translate("ExportChoice", "In which format?"));
    dialog.SetContent(QCoreApplication::translate("ExportChoice", "The document is saved in the chosen format."));
    dialog.SetIcon(Qor::tiQuestion);
    dialog.SetCommonButtons({Qor::cbOK, Qor::cbCancel});
    dialog.SetDialogFlags({Qor::dfAllowCancel});
    // Radio button n answers with the id RadioButtonIdBase + n; the first one starts chosen.
    dialog.SetRadioCaptions({QCoreApplication::translate("ExportChoice", "PDF"),
                             QCoreApplication::translate("ExportChoice", "OpenDocument text"),
                             QCoreApplication::translate("ExportChoice", "Plain text")});
    dialog.SetInitialRadioId(Qor::RadioButtonIdBase);
    dialog.SetExpandControlText(QCoreApplication::translate("ExportChoice", "About the formats"));
    dialog.SetCollapsControlText(QCoreApplication::translate("ExportChoice", "Hide the details"));
    dialog.SetExpandedText(QCoreApplication::translate(
        "ExportChoice", "<b>PDF</b> looks the same everywhere.\\n<b>OpenDocument</b> stays editable.\\n"
                        "<b>Plain text</b> keeps the words only."));
    if (dialog.Execute() != Qor::idOK)
        return std::nullopt;
    // Turns the radio id back into the button's index: RadioButtonIdBase + 1 gives 1,
    // OpenDocument. The cases follow the order of the captions above, so the two must change
    // together; an id outside 0 to 2 ends as no choice.
    switch (dialog.ChosenRadioId() - Qor::RadioButtonIdBase) {
    case 0: return ExportFormat::Pdf;
    case 1: return ExportFormat::OpenDocument;
    case 2: return ExportFormat::PlainText;
    }
    return std::nullopt;
}

namespace {

// The program's own texts in German; a real program loads them from its .qm file.
class GermanTexts : public QTranslator {
public:
    // No file is loaded into this translator, so the base class would report it as empty, and
    // installTranslator does not announce a language change for an empty one.
    bool isEmpty() const override { return false; }
    QString translate(const char *Context, const char *Text, const char *, int) const override
    {
        // A null string means "not mine": Qt then asks the translators installed earlier, and
        // shows the source text if none knows it.
        if (qstrcmp(Context, "ExportChoice") != 0)
            return {};
        static const QHash<QByteArray, QString> texts = {
            {"Export", QStringLiteral("Exportieren")},
            {"In which format?", QStringLiteral("In welchem Format?")},
            {"The document is saved in the chosen format.",
             QStringLiteral("Das Dokument wird im gewählten Format gespeichert.")},
            {"PDF", QStringLiteral("PDF")},
            {"OpenDocument text", QStringLiteral("OpenDocument-Text")},
            {"Plain text", QStringLiteral("Reiner Text")},
            {"About the formats", QStringLiteral("Zu den Formaten")},
            {"Hide the details", QStringLiteral("Details ausblenden")},
            {"<b>PDF</b> looks the same everywhere.\\n<b>OpenDocument</b> stays editable.\\n"
             "<b>Plain text</b> keeps the words only.",
             QStringLiteral("<b>PDF</b> sieht überall gleich aus.\\n<b>OpenDocument</b> bleibt bearbeitbar.\\n"
                            "<b>Reiner Text</b> behält nur die Wörter.")},
        };
        // The key is the exact source text, byte for byte, including the backslash and n in the
        // long entry. A caption reworded in askExportFormat without its key here finds nothing and
        // stays English.
        return texts.value(Text);
    }
};

} // namespace

// Needs the application object to exist already. The translators are static because Qt keeps only
// pointers to them, so they must outlive this call. Qt asks the one installed last first, which
// puts the program's own texts ahead of the component's and Qt's.
void useGermanRightToLeft()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // Qt's translation gives the common buttons' captions, the component's its own texts.
    static QTranslator qtTexts;
    // A translation that cannot be loaded is not installed; the texts it would have covered keep
    // their source wording and the rest still works.
    if (qtTexts.load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    static QTranslator componentTexts;
    if (Qor::LoadTranslation(componentTexts, german))
        QCoreApplication::installTranslator(&componentTexts);
    static GermanTexts programTexts;
    QCoreApplication::installTranslator(&programTexts);
}
