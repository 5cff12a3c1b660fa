// Every text of the component has a translation in each of its languages, and every text of the
// demo one in German: the translation files are brought up to date from the sources (into a copy)
// and none of their entries may be unfinished.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct Catalogue {
    QString tsFile;
    QStringList sourceDirs;
};

// "ts=dir|dir,ts=dir|..." as the build writes it.
QList<Catalogue> catalogues()
{
    QList<Catalogue> list;
    for (const QString &entry : QString::fromUtf8(TD_TRANSLATION_CATALOGUES).split(QLatin1Char(','))) {
        const QStringList parts = entry.split(QLatin1Char('='));
        if (parts.size() == 2)
            list.append({parts[0], parts[1].split(QLatin1Char('|'))});
    }
    return list;
}

struct Entry {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

QList<Entry> readEntries(const QString &TsFile)
{
    QFile file(TsFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Entry> entries;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            entries.append({context, xml.readElementText(), {}, {}});
        } else if (xml.name() == u"translation" && !entries.isEmpty()) {
            entries.last().type = xml.attributes().value(QLatin1String("type")).toString();
            entries.last().translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    EXPECT_FALSE(xml.hasError()) << qPrintable(TsFile) << ": " << qPrintable(xml.errorString());
    return entries;
}

// The catalogue's file brought up to date from its sources, in Dir.
QString updatedCopy(const Catalogue &C, const QTemporaryDir &Dir)
{
    const QString copy = Dir.filePath(QFileInfo(C.tsFile).fileName());
    EXPECT_TRUE(QFile::copy(C.tsFile, copy)) << qPrintable(C.tsFile);
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(TD_LUPDATE), QStringList{QStringLiteral("-silent"), QStringLiteral("-locations"),
                                                          QStringLiteral("none"), QStringLiteral("-no-obsolete")}
                                                  + C.sourceDirs + QStringList{QStringLiteral("-ts"), copy});
    EXPECT_TRUE(lupdate.waitForFinished(120000));
    EXPECT_EQ(lupdate.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().constData();
    return copy;
}

} // namespace

TEST(TranslationFiles, EveryTextOfTheSourcesIsTranslatedInEveryLanguage)
{
    const QList<Catalogue> all = catalogues();
    QStringList componentLanguages, demoLanguages;
    for (const Catalogue &c : all) {
        SCOPED_TRACE(qPrintable(c.tsFile));
        const QString name = QFileInfo(c.tsFile).completeBaseName();
        const bool demo = name.startsWith(QLatin1String("qorinputtaskdialogdemo_"));
        (demo ? demoLanguages : componentLanguages) << name.section(QLatin1Char('_'), 1);
        // A text each catalogue must hold, so that an empty or unread file does not pass.
        const QString known = demo ? QStringLiteral("Preset input value:") : QStringLiteral("Cancel");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QList<Entry> entries = readEntries(updatedCopy(c, dir));
        QStringList untranslated;
        bool knownFound = false;
        for (const Entry &e : entries) {
            knownFound = knownFound || e.source == known;
            if (!e.type.isEmpty() || e.translation.trimmed().isEmpty())
                untranslated << e.context + QStringLiteral("/") + e.source + QStringLiteral(" [") + e.type
                                    + QStringLiteral("]");
        }
        EXPECT_TRUE(knownFound) << qPrintable(known);
        EXPECT_EQ(untranslated, QStringList()) << "run the update_translations_* target and translate them";
    }
    componentLanguages.sort();
    EXPECT_EQ(componentLanguages,
              (QStringList{"ar", "de", "es", "fr", "he", "it", "ja", "pl", "pt_BR", "ru", "zh_CN"}));
    EXPECT_EQ(demoLanguages, QStringList{"de"});
}
