// Every gallery dialog shown as a real window on the X server, in the light look, the dark
// palette and right to left, and read back from the server: the window shows the dialog's face
// and band, its texts stand out from the face, and the right-to-left pictures are the mirror
// images of the left-to-right ones in where things stand.

#include "taskdialog/qt/dialogcolors.h"
#include "taskdialog/qt/qtcolor.h"
#include "tests/support/realwindow.h"
#include "tools/gallery/gallery.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <map>

using namespace Qor;

namespace {

using realwindow::X11Window;

// The picture as the X server shows it, once the window manager has framed the window.
QImage grabFromServer(QWidget &Form)
{
    X11Window window(&Form);
    EXPECT_TRUE(window.waitUntilManaged()) << "not framed";
    QTest::qWait(100); // the first paint reaches the server
    const QImage image = window.grabFromServer();
    EXPECT_EQ(image.size(), Form.size());
    return image;
}

struct Look {
    QRgb face;
    QRgb band;
};

Look lookOf(const QString &FileName)
{
    const bool dark = FileName.startsWith(QLatin1String("dark-"));
    const TDialogColors colors = DialogColorsFor(dark ? GalleryDarkPalette() : QApplication::palette());
    return {toQColor(colors.Face).rgb(), toQColor(colors.Band).rgb()};
}

double luminance(QRgb C)
{
    const auto channel = [](int V) {
        const double c = V / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(C)) + 0.7152 * channel(qGreen(C)) + 0.0722 * channel(qBlue(C));
}

double contrast(QRgb A, QRgb B)
{
    const double a = luminance(A), b = luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// First row of the button band: the first row from the bottom up whose left pixel is not the band.
int bandTop(const QImage &Image, QRgb Band)
{
    int y = Image.height() - 5;
    while (y > 0 && Image.pixel(5, y - 1) == Band)
        --y;
    return y;
}

// Leftmost and rightmost columns above Bottom holding a pixel other than Face (a 3-pixel edge
// left out for the frame).
std::pair<int, int> inkColumns(const QImage &Image, QRgb Face, int Bottom)
{
    int left = Image.width(), right = -1;
    for (int y = 3; y < Bottom; ++y)
        for (int x = 3; x < Image.width() - 3; ++x)
            if (Image.pixel(x, y) != Face) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

class RealGallery : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PrepareGalleryLook();
        Dir = new QTemporaryDir;
        Shots = new QList<GalleryShot>(RenderGallery(Dir->path(), grabFromServer));
        for (const GalleryShot &shot : *Shots)
            (*Pictures)[shot.FileName] = QImage(Dir->filePath(shot.FileName)).convertToFormat(QImage::Format_RGB32);
    }
    static void TearDownTestSuite()
    {
        delete Shots;
        delete Dir;
        Pictures->clear();
    }

    static QTemporaryDir *Dir;
    static QList<GalleryShot> *Shots;
    static std::map<QString, QImage> *Pictures;
};

QTemporaryDir *RealGallery::Dir = nullptr;
QList<GalleryShot> *RealGallery::Shots = nullptr;
std::map<QString, QImage> *RealGallery::Pictures = new std::map<QString, QImage>;

TEST_F(RealGallery, EveryDialogShowsItsFaceBandAndReadableTexts)
{
    ASSERT_FALSE(Shots->isEmpty());
    int dark = 0, rtl = 0;
    for (const GalleryShot &shot : *Shots) {
        SCOPED_TRACE(qPrintable(shot.FileName));
        dark += shot.FileName.startsWith(QLatin1String("dark-"));
        rtl += shot.FileName.startsWith(QLatin1String("rtl-"));
        const QImage &image = Pictures->at(shot.FileName);
        ASSERT_FALSE(image.isNull());
        const Look look = lookOf(shot.FileName);
        EXPECT_EQ(image.pixel(5, 5) | 0xFF000000, look.face | 0xFF000000);
        EXPECT_EQ(image.pixel(5, image.height() - 5) | 0xFF000000, look.band | 0xFF000000);
        // Text ink on the face: pixels above the band that stand out from the face as text must.
        const int band = bandTop(image, image.pixel(5, image.height() - 5));
        int ink = 0;
        for (int y = 0; y < band; ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += contrast(image.pixel(x, y), look.face) >= 4.5;
        EXPECT_GT(ink, 150);
    }
    EXPECT_GT(dark, 0);
    EXPECT_GT(rtl, 0);
}

TEST_F(RealGallery, RightToLeftPicturesMirrorTheirLeftToRightOnes)
{
    int compared = 0;
    for (const GalleryShot &shot : *Shots) {
        if (!shot.FileName.startsWith(QLatin1String("rtl-")))
            continue;
        SCOPED_TRACE(qPrintable(shot.FileName));
        const QImage &rtl = Pictures->at(shot.FileName);
        const QImage &ltr = Pictures->at(shot.FileName.mid(4));
        ASSERT_EQ(rtl.size(), ltr.size());
        const QRgb face = lookOf(shot.FileName).face | 0xFF000000;
        const int bottom =
            std::min(bandTop(ltr, ltr.pixel(5, ltr.height() - 5)), bandTop(rtl, rtl.pixel(5, rtl.height() - 5)));
        const auto [ltrLeft, ltrRight] = inkColumns(ltr, face, bottom);
        const auto [rtlLeft, rtlRight] = inkColumns(rtl, face, bottom);
        // What starts at the left margin left to right ends at the right margin right to left.
        EXPECT_NEAR(rtl.width() - 1 - rtlRight, ltrLeft, 1);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

} // namespace
