// The gallery writes every picture it lists, each one a laid-out dialog (white face and grey button
// band, or the dark palette's), the same bytes on every run; the command reports wrong use and
// failures by exit code.
#include "tools/gallery/gallery.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The order counts: it is compared with the order in which RenderGallery returns its shots, and
// only the comparison with the folder sorts it. A picture added to the gallery needs its entry
// here too.
const QStringList ExpectedFiles = {
    QStringLiteral("input-edit.png"),           QStringLiteral("input-combo-edit.png"),
    QStringLiteral("input-combo-list.png"),     QStringLiteral("input-memo.png"),
    QStringLiteral("input-date.png"),           QStringLiteral("input-custom.png"),
    QStringLiteral("command-links.png"),        QStringLiteral("many-command-links.png"),
    QStringLiteral("radio-progress.png"),       QStringLiteral("scrolling-radios.png"),
    QStringLiteral("expanded-footer.png"),      QStringLiteral("markup-images.png"),
    QStringLiteral("dark-input-edit.png"),      QStringLiteral("dark-command-links.png"),
    QStringLiteral("dark-radio-progress.png"),  QStringLiteral("dark-scrolling-radios.png"),
    QStringLiteral("dark-expanded-footer.png"), QStringLiteral("rtl-input-edit.png"),
    QStringLiteral("rtl-command-links.png"),    QStringLiteral("rtl-radio-progress.png"),
    QStringLiteral("rtl-scrolling-radios.png"), QStringLiteral("rtl-expanded-footer.png"),
    QStringLiteral("de-input-edit.png"),
};

// Written as 0xAARRGGBB with full alpha, so it can be compared directly with what QImage::pixel
// returns for an opaque pixel.
constexpr QRgb Face = 0xFFFFFFFF;     // the form's white
constexpr QRgb BandFill = 0xFFF0F0F0; // the grey button band

// Face and band of a picture: white and grey, or the dark palette's base and window.
std::pair<QRgb, QRgb> faceAndBand(const QString &fileName)
{
    // Only the dark- prefix changes the colours; the rtl- and de- pictures are expected in the
    // light ones.
    if (!fileName.startsWith(QLatin1String("dark-")))
        return {Face, BandFill};
    // The dark colours are read from the gallery's own palette, so a change there needs no change
    // here.
    const QPalette dark = GalleryDarkPalette();
    return {dark.color(QPalette::Base).rgb(), dark.color(QPalette::Window).rgb()};
}

// Returns the SHA-256 of a file's bytes, or an empty array if it cannot be opened. A real hash has
// 32 bytes even for an empty file, so empty can only mean failure.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Renders the gallery once for the whole suite and lets the tests share the result. They only read
// it, so they can run in any order.
class GalleryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Created here and not as a static object because rendering needs the QApplication that
        // main sets up first.
        Dir = new QTemporaryDir;
        ASSERT_TRUE(Dir->isValid());
        Shots = new QList<GalleryShot>(RenderGallery(Dir->filePath(QStringLiteral("pictures"))));
    }
    static void TearDownTestSuite()
    {
        delete Shots;
        // Deleting the QTemporaryDir also removes the pictures from disk.
        delete Dir;
        Shots = nullptr;
        Dir = nullptr;
    }
    static QString pathOf(const QString &fileName) { return Dir->filePath(QStringLiteral("pictures/") + fileName); }

    static QTemporaryDir *Dir;
    static QList<GalleryShot> *Shots;
};

QTemporaryDir *GalleryTest::Dir = nullptr;
QList<GalleryShot> *GalleryTest::Shots = nullptr;

TEST_F(GalleryTest, WritesEveryListedPictureAtItsReportedSize)
{
    QStringList written;
    for (const GalleryShot &shot : *Shots) {
        // Collected in the order returned, for the comparison with ExpectedFiles after the loop.
        written << shot.FileName;
        EXPECT_FALSE(shot.Caption.isEmpty()) << qPrintable(shot.FileName);
        QImage image;
        ASSERT_TRUE(image.load(pathOf(shot.FileName), "PNG")) << qPrintable(shot.FileName);
        EXPECT_EQ(image.size(), shot.Size) << qPrintable(shot.FileName);
        // Never narrower than the dialog's minimum client width.
        EXPECT_GE(image.width(), 350) << qPrintable(shot.FileName);
    }
    EXPECT_EQ(written, ExpectedFiles);
    // With both lists sorted, a missing picture and a stray file in the folder each make the
    // comparison fail.
    const QStringList onDisk = QDir(Dir->filePath(QStringLiteral("pictures"))).entryList(QDir::Files, QDir::Name);
    QStringList expectedSorted = ExpectedFiles;
    expectedSorted.sort();
    EXPECT_EQ(onDisk, expectedSorted);
}

TEST_F(GalleryTest, EachPictureIsAShownDialogWithItsFaceAndBand)
{
    for (const GalleryShot &shot : *Shots) {
        SCOPED_TRACE(qPrintable(shot.FileName));
        QImage image(pathOf(shot.FileName));
        ASSERT_FALSE(image.isNull());
        image = image.convertToFormat(QImage::Format_ARGB32);
        const auto [face, band] = faceAndBand(shot.FileName);
        // Top-left inside the frame: the face; bottom-left inside the frame: the band.
        EXPECT_EQ(image.pixel(5, 5), face);
        // In a picture 200 pixels high this reads row 195, the fifth from the bottom.
        EXPECT_EQ(image.pixel(5, image.height() - 5), band);
        // Something was drawn besides face and band (texts, icon, buttons).
        int other = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != face && image.pixel(x, y) != band)
                    ++other;
        // At least 2 percent must be other colours: a 350 by 200 picture has 70000 pixels, so more
        // than 1400 of them have to differ from face and band.
        EXPECT_GT(other, image.width() * image.height() / 50);
    }
}

TEST_F(GalleryTest, GermanDemoDialogIsNotTheEnglishOne)
{
    QImage english(pathOf(QStringLiteral("input-edit.png")));
    QImage german(pathOf(QStringLiteral("de-input-edit.png")));
    ASSERT_FALSE(english.isNull());
    ASSERT_FALSE(german.isNull());
    // QImage's comparison also takes size and format into account, so both pictures are brought to
    // one format and the format cannot be what differs.
    english = english.convertToFormat(QImage::Format_ARGB32);
    german = german.convertToFormat(QImage::Format_ARGB32);
    // Its texts and buttons read differently: the button bands differ.
    const int bandHeight = 40;
    EXPECT_NE(english.copy(0, english.height() - bandHeight, english.width(), bandHeight),
              german.copy(0, german.height() - bandHeight, german.width(), bandHeight));
}

TEST_F(GalleryTest, ASecondRunWritesTheSameBytes)
{
    QTemporaryDir again;
    ASSERT_TRUE(again.isValid());
    const QList<GalleryShot> shots = RenderGallery(again.path());
    // Checked first because the loop below only walks the new shots and would not notice one that
    // is absent from them.
    ASSERT_EQ(shots.size(), Shots->size());
    for (const GalleryShot &shot : shots) {
        const QByteArray first = fileHash(pathOf(shot.FileName));
        // Without this check, two files that cannot be read would both hash to an empty array and
        // count as equal.
        ASSERT_FALSE(first.isEmpty()) << qPrintable(shot.FileName);
        EXPECT_EQ(fileHash(again.filePath(shot.FileName)), first) << qPrintable(shot.FileName);
    }
}

// The pictures in docs/gallery are what the gallery draws now: a change to how dialogs look
// draws them again in the same commit.
TEST_F(GalleryTest, PicturesAreTheCommittedOnes)
{
    for (const GalleryShot &shot : *Shots) {
        SCOPED_TRACE(qPrintable(shot.FileName));
        // MARKUP_DOCS_DIR is a string literal defined by the build and joined to the path at
        // compile time.
        const QImage committed(QStringLiteral(MARKUP_DOCS_DIR "/gallery/") + shot.FileName);
        const QImage drawn(pathOf(shot.FileName));
        ASSERT_FALSE(committed.isNull());
        ASSERT_FALSE(drawn.isNull());
        // Pixels are compared, not file bytes, so a different PNG encoding of the same picture
        // still passes.
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32), committed.convertToFormat(QImage::Format_ARGB32));
    }
}

// One run of the gallery command: the arguments to give it, the exit code to expect and a text its
// error output must contain.
struct CommandCase {
    const char *Name;
    // When false, the command gets no folder at all and BlockedFolder is not looked at.
    bool WithArgument;
    bool BlockedFolder; // the output folder lies below a plain file
    int ExitCode;
    const char *ErrorPart;
};

class GalleryCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(GalleryCommandTest, ReportsByExitCode)
{
    const CommandCase c = GetParam();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QStringList arguments;
    if (c.WithArgument) {
        if (c.BlockedFolder) {
            // Opening for writing creates the file. No folder can be made below a plain file, so
            // the path plain/pictures is bound to fail.
            QFile plain(work.filePath(QStringLiteral("plain")));
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
            arguments << work.filePath(QStringLiteral("plain/pictures"));
        } else {
            // This folder does not exist yet; the command has to make it.
            arguments << work.filePath(QStringLiteral("pictures"));
        }
    }
    QProcess process;
    process.start(QStringLiteral(GALLERY_EXE), arguments);
    // Allows two minutes, since the successful case draws the whole gallery in the child process.
    ASSERT_TRUE(process.waitForFinished(120000));
    // An exit code means something only after a normal exit, so a crash is told apart here.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.ExitCode);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_TRUE(errors.contains(QLatin1String(c.ErrorPart))) << qPrintable(errors);
    // Only a successful run has to name each picture on standard output and leave it in the
    // folder.
    if (c.ExitCode == 0) {
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        for (const QString &file : ExpectedFiles) {
            EXPECT_TRUE(out.contains(file)) << qPrintable(file);
            EXPECT_TRUE(QFile::exists(work.filePath(QStringLiteral("pictures/") + file))) << qPrintable(file);
        }
    }
}

// Wrong use gives 2, a folder that cannot be made gives 1 and success gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, GalleryCommandTest,
                         ::testing::Values(CommandCase{"NoArgument", false, false, 2, "usage: taskdialog-gallery"},
                                           CommandCase{"FolderCannotBeMade", true, true, 1, "cannot make the folder"},
                                           CommandCase{"Writes", true, false, 0, ""}),
                         [](const ::testing::TestParamInfo<CommandCase> &info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters and digits.
                             return std::string(info.param.Name);
                         });

} // namespace
