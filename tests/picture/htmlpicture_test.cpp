/*
 * Tests THTMLPicture and its GIF helpers on pictures made in memory, in temporary files or in the
 * program's resources. Most tests load bytes through a stream and then check the kept bytes, the
 * decoded image and the change events as separate things, because a failed decoding leaves the
 * bytes in place. GIF input comes from the builder, whose frame offsets give the expected cuts;
 * drawing is checked by probing single pixels on a black target. Two things are shared by the
 * whole process: the bound on decoded pixels, which a test must put back after changing it, and
 * the download thread counters.
 */
#include "gifbuilder.h"
#include "picturecontainer/htmlpicture.h"
#include "picturecontainer/picturecache.h"
#include "taskdialog/qt/qpaintercanvas.h"

#include "testwait.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qor;

namespace {

// Three frames with graphic control extensions on a 4 x 4 screen: red everywhere, green everywhere,
// and a blue 2 x 2 square at (1, 2).
gif::Built threeFrames()
{
    // The values run left, top, width, height, colour index, control extension. The third frame is
    // the one with an offset of its own, so it is the one that shows whether FrameLeft and
    // FrameTop are read from the right place.
    return gif::build(4, 4, {{0, 0, 4, 4, 0, true}, {0, 0, 4, 4, 1, true}, {1, 2, 2, 2, 2, true}});
}

// A 4 x 2 image: top row red red blue blue, bottom row green green white white.
QImage quadrantImage()
{
    // Four different corner colours, none of them black, let a probe of two opposite corners tell
    // every flip apart and also tell drawn pixels from the untouched black target.
    QImage image(4, 2, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) {
        image.setPixelColor(x, 0, x < 2 ? QColor(Qt::red) : QColor(Qt::blue));
        image.setPixelColor(x, 1, x < 2 ? QColor(Qt::green) : QColor(Qt::white));
    }
    return image;
}

QByteArray encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save is recorded as a test failure but does not stop the caller, which goes on with
    // whatever bytes were written.
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// QBuffer needs a byte array it may modify, hence the copy. Buffer and copy are gone when this
// returns, so the picture has to take its bytes during the call. An EPictureError passes through
// to the caller.
void loadBytes(THTMLPicture &picture, const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    picture.LoadFromStream(&buffer);
}

// The message of the EPictureError that action raises, or "" when it raises none.
QString pictureError(const std::function<void()> &action)
{
    // Other exception types are not caught here; they reach the test framework, which reports them
    // as a failure.
    try {
        action();
    } catch (const EPictureError &e) {
        return e.message();
    }
    return QString();
}

// Precondition: the picture holds a decoding, since the pointer is used directly. Coordinates are
// those of the decoded image, which for a cut GIF is the whole screen and not just the frame.
QColor decodedPixel(const THTMLPicture &picture, int x, int y)
{
    return picture.DecodedPicture()->image().pixelColor(x, y);
}

QImage blankTarget(int width, int height, int dpi = 96)
{
    QImage target(width, height, QImage::Format_RGB32);
    target.fill(Qt::black);
    // Images carry their resolution in dots per metre: 96 dpi becomes 3780 and 192 dpi becomes
    // 7559. Drawing at natural size depends on it, so a target without it would make those tests
    // depend on the default.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    target.setDotsPerMeterX(dotsPerMeter);
    target.setDotsPerMeterY(dotsPerMeter);
    return target;
}

} // namespace

TEST(HtmlPicture, StartsEmptyWithTheDocumentedDefaults)
{
    THTMLPicture picture;
    EXPECT_TRUE(picture.Empty());
    EXPECT_TRUE(picture.ImageData().isEmpty());
    EXPECT_FALSE(picture.Stretch());
    EXPECT_FALSE(picture.DecodedPicture());
    EXPECT_EQ(picture.PixelsPerInchX(), 96);
    EXPECT_EQ(picture.PixelsPerInchY(), 96);
    EXPECT_TRUE(picture.Asynchronous());
    EXPECT_FALSE(picture.DownloadBusy());
    EXPECT_EQ(picture.Frame(), 1);
    // -1 means that no count is held, which is also the answer for data that is not a GIF; a GIF
    // without countable frames gives 0.
    EXPECT_EQ(picture.FrameCount(), -1);
    EXPECT_EQ(picture.width(), 0);
    EXPECT_EQ(picture.height(), 0);
    EXPECT_EQ(picture.DisplayWidth(), 0);
    EXPECT_EQ(picture.DisplayHeight(), 0);
    EXPECT_TRUE(picture.SourceId().isEmpty());
    EXPECT_TRUE(picture.RemoteUrl().isEmpty());
}

// Two separate decisions are checked: the signature, which needs five bytes in the right case, and
// the count, which goes by control extensions and not by image descriptors. That is why a file
// with two frames but one extension counts as 1.
TEST(HtmlPicture, RecognisesGifsAndCountsTheirFrames)
{
    const QByteArray noExtensions = gif::build(4, 4, {{0, 0, 4, 4, 0, false}, {0, 0, 2, 2, 1, false}}).bytes;
    const QByteArray mixed = gif::build(4, 4, {{0, 0, 4, 4, 0, false}, {0, 0, 2, 2, 1, true}}).bytes;
    struct Case {
        const char *name;
        QByteArray bytes;
        bool isGif;
        int frames;
    } cases[] = {
        {"four bytes GIF8", QByteArray("GIF8"), false, -1},
        {"five bytes", QByteArray("GIF89"), true, 0},
        {"lower-case signature", QByteArray("gif89a0000000"), false, -1},
        {"three frames with extensions", threeFrames().bytes, true, 3},
        {"frames without extensions", noExtensions, true, 0},
        {"only the second frame has one", mixed, true, 1},
        {"png", encode(quadrantImage(), "PNG"), false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        THTMLPicture picture;
        // The short and the misspelt inputs cannot be decoded, so loading them raises. The bytes
        // are kept all the same, and IsGif and CountFrames work on those.
        try {
            loadBytes(picture, c.bytes);
        } catch (const EPictureError &) {
            // Only the byte tests matter here.
        }
        EXPECT_EQ(picture.IsGif(), c.isGif);
        EXPECT_EQ(picture.CountFrames(), c.frames);
        // Read after CountFrames, so that it shows what the call above left in the cache.
        EXPECT_EQ(picture.FrameCount(), c.isGif ? c.frames : -1); // -1 is never cached
    }
}

TEST(HtmlPicture, PatternNeedsTenBytesFromItsStart)
{
    // Extension and separator at the very end: j + 9 is past the last byte, so no frame.
    QByteArray bytes("GIF89a");
    // The signature takes 6 bytes and the pattern begins at j = 6, so j + 9 is 15, while the size
    // is also 15 and the last index 14. The one byte appended below brings the size to 16 and the
    // frame counts.
    bytes.append(QByteArray("\x21\xF9\x04\x00\x00\x00\x00\x00\x2C", 9));
    EXPECT_EQ(CountGifFrames(bytes), 0);
    bytes.append(char(0));
    EXPECT_EQ(CountGifFrames(bytes), 1);
    // Left and top lie beyond the end: they read as 0 instead of reading past the data.
    const GifFrameCut cut = CutGifFrames(bytes, 1);
    EXPECT_EQ(cut.frameLeft, 0);
    EXPECT_EQ(cut.frameTop, 0);
    // Frame 1 has nothing before it to drop, so the bytes come back unchanged.
    EXPECT_EQ(cut.bytes, bytes);
}

TEST(HtmlPicture, CutDropsTheFramesBeforeTheSelectedOne)
{
    const gif::Built g = threeFrames();
    const QByteArray &in = g.bytes;
    // Signature, screen descriptor and global table: 6 + 7 + 12 = 25 bytes, which a cut has to
    // keep so that the remaining frames still have their screen and colours.
    const QByteArray header = in.left(g.frameStart[0]);

    // Frames 1, 0 and -3 all return the input as it is. From 2 on, the expected result is the
    // header joined to everything from the selected frame's control extension, so later frames and
    // the trailer stay in.
    struct Case {
        int frame;
        QByteArray expected;
        int left, top;
    } cases[] = {
        {1, in, 0, 0},
        {0, in, 0, 0},
        {-3, in, 0, 0},
        {2, header + in.mid(g.frameStart[1]), 0, 0},
        {3, header + in.mid(g.frameStart[2]), 1, 2},
        {4, header, 0, 0}, // the last frame is skipped up to the end, trailer included
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frame);
        const GifFrameCut cut = CutGifFrames(in, c.frame);
        EXPECT_EQ(cut.bytes, c.expected);
        EXPECT_EQ(cut.frameLeft, c.left);
        EXPECT_EQ(cut.frameTop, c.top);
        // The screen size comes from the header and so is the same for each selection, even where
        // no frame is left.
        EXPECT_EQ(cut.screenWidth, 4);
        EXPECT_EQ(cut.screenHeight, 4);
    }
}

TEST(HtmlPicture, DecodesTheSelectedFrame)
{
    struct Case {
        int frame;
        // Given in screen coordinates. Frame 3 covers (1, 2) to (2, 3), so (0, 0) would hit the
        // background instead of its blue.
        QPoint probe;
        int colorIndex;
        int left, top;
    } cases[] = {
        {1, {0, 0}, 0, 0, 0},
        {2, {0, 0}, 1, 0, 0},
        {3, {1, 2}, 2, 1, 2},
        {0, {0, 0}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frame);
        THTMLPicture picture;
        // Chosen before loading: the selection survives the load, and the first decoding already
        // uses it.
        picture.SetFrame(c.frame);
        loadBytes(picture, threeFrames().bytes);
        ASSERT_TRUE(picture.DecodedPicture());
        EXPECT_EQ(decodedPixel(picture, c.probe.x(), c.probe.y()), gif::paletteColor(c.colorIndex));
        EXPECT_EQ(picture.FrameLeft(), c.left);
        EXPECT_EQ(picture.FrameTop(), c.top);
        EXPECT_EQ(picture.ScreenWidth(), 4);
        EXPECT_EQ(picture.ScreenHeight(), 4);
        // Frame 3 is only 2 x 2, yet the display size stays that of the screen.
        EXPECT_EQ(picture.DisplayWidth(), 4);
        EXPECT_EQ(picture.DisplayHeight(), 4);
    }
}

// As image tools write animations: the loop block stands between the first frame's control
// extension and its image.
TEST(HtmlPicture, FramesAreFoundPastALoopBlock)
{
    // The loop block adds 19 bytes, so the first image separator stands 27 bytes after the start
    // of its control extension instead of 8. A search for the separator at the fixed distance
    // would miss this frame and count 2.
    const QByteArray looped =
        gif::build(4, 4, {{0, 0, 4, 4, 0, true, true}, {0, 0, 4, 4, 1, true}, {1, 2, 2, 2, 2, true}}).bytes;
    THTMLPicture counted;
    loadBytes(counted, looped);
    EXPECT_EQ(counted.CountFrames(), 3);
    // The same expectations as without the loop block: the cut must still begin at the right
    // extension for frames 2 and 3, and frame 1 must still be readable.
    const struct {
        int frame;
        QPoint probe;
        int colorIndex;
        int left, top;
    } cases[] = {{1, {0, 0}, 0, 0, 0}, {2, {0, 0}, 1, 0, 0}, {3, {1, 2}, 2, 1, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.frame);
        THTMLPicture picture;
        picture.SetFrame(c.frame);
        loadBytes(picture, looped);
        ASSERT_TRUE(picture.DecodedPicture());
        EXPECT_EQ(decodedPixel(picture, c.probe.x(), c.probe.y()), gif::paletteColor(c.colorIndex));
        EXPECT_EQ(picture.FrameLeft(), c.left);
        EXPECT_EQ(picture.FrameTop(), c.top);
    }
}

// Around a frame smaller than the screen lies the screen's background: the global table's
// background colour, or transparent where there is none (no global table, an index outside it, or
// the frame's transparent index). A frame with a colour table of its own is no different: its own
// table is only for its own pixels.
TEST(HtmlPicture, AroundAFrameLiesTheScreenBackgroundWhateverTableTheFrameUses)
{
    // None of these colours occurs in the global table, so a pixel taken from the wrong table
    // cannot pass by chance.
    const std::vector<QColor> local = {QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90),
                                       QColor(100, 110, 120)};
    const gif::FrameLayout full{0, 0, 6, 6, 0, true};
    // In the rows with a full red frame first, white is still expected around the second frame:
    // the earlier frame is dropped, not painted underneath. In the row with transparent index 3
    // the background index is 3 too, which makes the surroundings transparent although the global
    // table has a white there.
    const struct Case {
        const char *name;
        gif::Screen screen;
        std::vector<gif::FrameLayout> frames;
        int frame;
        QColor inside;
        QColor around; // invalid: transparent
    } cases[] = {
        {"own table", {6, 6, 3, true}, {{2, 2, 2, 2, 1, true, false, local}}, 1, local[1], Qt::white},
        {"own table, later frame", {6, 6, 3, true}, {full, {2, 2, 2, 2, 1, true, false, local}}, 2, local[1], Qt::white},
        {"own table of two", {6, 6, 0, true}, {{1, 3, 2, 2, 1, true, false, {local[0], local[1]}}}, 1, local[1],
         gif::paletteColor(0)},
        {"own table, no global one", {6, 6, 3, false}, {{2, 2, 2, 2, 1, true, false, local}}, 1, local[1], QColor()},
        {"own table, background transparent", {6, 6, 3, true}, {{2, 2, 2, 2, 1, true, false, local, 3}}, 1, local[1],
         QColor()},
        {"global table", {6, 6, 3, true}, {full, {2, 2, 2, 2, 1, true}}, 2, gif::paletteColor(1), Qt::white},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        THTMLPicture picture;
        picture.SetFrame(c.frame);
        loadBytes(picture, gif::build(c.screen, c.frames).bytes);
        ASSERT_TRUE(picture.DecodedPicture());
        // One known format with alpha for all rows. QColor::rgb() has alpha 255, so comparing
        // whole pixel values also checks that coloured pixels are opaque.
        const QImage image = picture.DecodedPicture()->image().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(6, 6));
        // Frames are numbered from 1, the vector from 0.
        const gif::FrameLayout &f = c.frames[size_t(c.frame - 1)];
        const QRect frame(f.left, f.top, f.width, f.height);
        // Counting the mismatches gives one message for the 36 pixels of a row instead of up to 36
        // of them.
        int wrong = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const QRgb p = image.pixel(x, y);
                // Where transparency is expected only the alpha is compared, because the colour of
                // a fully transparent pixel has no meaning.
                if (frame.contains(x, y))
                    wrong += p != c.inside.rgb();
                else
                    wrong += c.around.isValid() ? p != c.around.rgb() : qAlpha(p) != 0;
            }
        EXPECT_EQ(wrong, 0) << "pixel (0, 0) is " << std::hex << image.pixel(0, 0);
    }
}

// The bound on decoded pixels is a memory bound: a valid photograph beyond it is refused as the
// memory it would take, not as data in a format that is not understood.
TEST(HtmlPicture, APictureBeyondTheSizeBoundIsAMemoryError)
{
    // 6000 x 4000 is 24,000,000 pixels, above the default bound of 4096 x 4096 = 16,777,216.
    // Eight-bit grey keeps the test's own image at 24 MB.
    QImage photo(6000, 4000, QImage::Format_Grayscale8);
    photo.fill(128);
    const QByteArray jpeg = encode(photo, "JPEG");
    ASSERT_FALSE(jpeg.isEmpty());
    THTMLPicture picture;
    EXPECT_EQ(pictureError([&] { loadBytes(picture, jpeg); }), PictureMessages::AllocFailed);
    EXPECT_FALSE(picture.DecodedPicture());
}

TEST(HtmlPicture, FramesWithoutControlExtensionDecodeTheWholeFile)
{
    // Screen 6 x 5, first frame a 3 x 2 green block: the whole file goes to the decoder, no screen read.
    THTMLPicture picture;
    // Without control extensions there are no countable frames, so this selection has nothing to
    // act on. The green found at (0, 0) below is the first frame's colour; frame 2 would be blue
    // there.
    picture.SetFrame(2);
    loadBytes(picture, gif::build(6, 5, {{0, 0, 3, 2, 1, false}, {0, 0, 6, 5, 2, false}}).bytes);
    EXPECT_EQ(picture.CountFrames(), 0);
    EXPECT_EQ(picture.ScreenWidth(), 0);
    EXPECT_EQ(picture.ScreenHeight(), 0);
    ASSERT_TRUE(picture.DecodedPicture());
    EXPECT_EQ(decodedPixel(picture, 0, 0), gif::paletteColor(1));
    // The display size then comes from the decoded image.
    EXPECT_EQ(picture.DisplayWidth(), picture.width());
    EXPECT_EQ(picture.DisplayHeight(), picture.height());
}

// The event belongs to a change of frame that decodes held bytes again. Setting a frame on an
// empty picture does not raise it, nor does loading: the counter is still at 1 after the load and
// the one later SetFrame.
TEST(HtmlPicture, WritingFrameRedecodesAndNotifies)
{
    THTMLPicture picture;
    int notified = 0;
    picture.OnFrameChange = [&](THTMLPicture *sender) {
        EXPECT_EQ(sender, &picture);
        ++notified;
    };
    picture.SetFrame(3); // nothing held: no decoding, no event
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(picture.DecodedPicture());

    loadBytes(picture, threeFrames().bytes);
    // The 3 set while the picture was empty was kept and applied by the load.
    EXPECT_EQ(picture.FrameLeft(), 1);
    picture.SetFrame(2);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(decodedPixel(picture, 0, 0), gif::paletteColor(1));
    EXPECT_EQ(picture.FrameLeft(), 0);
    EXPECT_EQ(picture.FrameTop(), 0);
}

// Selecting frame 4 of 3 cuts the file down to its header, which does not decode. The error is
// raised, but the new number stays and the earlier decoding is gone, so the sizes fall back to 0.
TEST(HtmlPicture, FrameBeyondTheLastLeavesNoImage)
{
    THTMLPicture picture;
    loadBytes(picture, threeFrames().bytes);
    EXPECT_EQ(pictureError([&] { picture.SetFrame(4); }), PictureMessages::InvalidFormat);
    EXPECT_EQ(picture.Frame(), 4);
    EXPECT_FALSE(picture.DecodedPicture());
    EXPECT_EQ(picture.width(), 0);
    EXPECT_EQ(picture.DisplayWidth(), 0);
}

TEST(HtmlPicture, RejectedDataRaisesTheInvalidFormatText)
{
    // The last input is a PNG broken off after 20 bytes: its signature is intact, but the header
    // chunk ends after the width. It stands for data whose format is recognised and which still
    // cannot be decoded.
    const QByteArray cases[] = {QByteArray(), QByteArray("GIF8"), QByteArray("hello, not a picture"),
                                encode(quadrantImage(), "PNG").left(20)};
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        THTMLPicture picture;
        // A valid picture goes in first, so that the check for no decoding proves the old one was
        // dropped and not merely that none ever existed.
        loadBytes(picture, encode(quadrantImage(), "PNG"));
        ASSERT_TRUE(picture.DecodedPicture());
        int changes = 0;
        // Connected after the valid load, so that load is not counted.
        picture.OnChange = [&](THTMLPicture *) { ++changes; };
        EXPECT_EQ(pictureError([&] { loadBytes(picture, bytes); }), PictureMessages::InvalidFormat);
        // The bytes are kept and the picture counts as loaded, but nothing is decoded or announced.
        EXPECT_FALSE(picture.Empty());
        EXPECT_EQ(picture.ImageData(), bytes);
        EXPECT_FALSE(picture.DecodedPicture());
        EXPECT_EQ(changes, 0);
    }
}

// ReadData treats undecodable data as LoadFromStream does: it raises, and the picture still no
// longer counts as empty.
TEST(HtmlPicture, ErrorsOfReadDataPropagate)
{
    THTMLPicture picture;
    QByteArray bytes("garbage bytes");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(pictureError([&] { picture.ReadData(&buffer); }), PictureMessages::InvalidFormat);
    EXPECT_FALSE(picture.EmptyFlag());
}

TEST(HtmlPicture, DecodesCommonFormatsWithSizesInHimetric)
{
    const QImage image = quadrantImage();
    // Only sizes are compared, not colours, because JPEG does not keep pixels exactly.
    for (const char *format : {"PNG", "BMP", "JPEG", "PPM"}) {
        SCOPED_TRACE(format);
        THTMLPicture picture;
        loadBytes(picture, encode(image, format));
        ASSERT_TRUE(picture.DecodedPicture());
        // HIMETRIC has 2540 units to the inch: 4 x 2540 / 96 = 105.8 rounds to 106, and for the
        // height 2 x 2540 / 96 = 52.9 rounds to 53.
        EXPECT_EQ(picture.DecodedPicture()->WidthHimetric(), 106); // 4 px at 96 dpi = 105.8
        EXPECT_EQ(picture.DecodedPicture()->HeightHimetric(), 53);
        EXPECT_EQ(picture.width(), 4);
        EXPECT_EQ(picture.height(), 2);
        EXPECT_EQ(picture.DisplayWidth(), 4);
        EXPECT_EQ(picture.DisplayHeight(), 2);
        EXPECT_FALSE(picture.IsGif());
    }
}

// The size is derived from the image and the resolution: 30 pixels at 192 per inch give 30 x 192 /
// 96 = 60, and 10 pixels at 48 give 5. SetWidth and SetHeight therefore have no effect.
TEST(HtmlPicture, WidthFollowsPixelsPerInchAndCannotBeSet)
{
    THTMLPicture picture;
    QImage image(30, 10, QImage::Format_RGB32);
    image.fill(Qt::gray);
    loadBytes(picture, encode(image, "PNG"));
    picture.SetPixelsPerInchX(192);
    picture.SetPixelsPerInchY(48);
    EXPECT_EQ(picture.width(), 60);
    EXPECT_EQ(picture.height(), 5);
    EXPECT_EQ(picture.DisplayWidth(), 60);
    picture.SetWidth(7);
    picture.SetHeight(7);
    EXPECT_EQ(picture.width(), 60);
    EXPECT_EQ(picture.height(), 5);
}

TEST(HtmlPicture, StreamsCarryTheBytesAsLoaded)
{
    const QByteArray gifBytes = threeFrames().bytes;
    QByteArray source = gifBytes;
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    in.seek(in.size()); // taken from the beginning, wherever the stream stands

    THTMLPicture picture;
    int changes = 0;
    picture.OnChange = [&](THTMLPicture *) { ++changes; };
    // With frame 2 selected the decoder gets cut bytes. The checks below make sure that the cut is
    // used for decoding alone and that keeping and saving work on the full file.
    picture.SetFrame(2);
    picture.LoadFromStream(&in);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(picture.Empty());
    EXPECT_EQ(picture.ImageData(), gifBytes); // not the cut bytes

    // Both members have the same signature, so one loop can require the same output from the
    // stream and the persistence side.
    for (auto save : {&THTMLPicture::SaveToStream, &THTMLPicture::WriteData}) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        (picture.*save)(&buffer);
        EXPECT_EQ(out, gifBytes);
    }

    THTMLPicture copy;
    // Adds to the same counter as the first picture, which is why the expected value below is
    // still 1.
    copy.OnChange = [&](THTMLPicture *) { ++changes; };
    QBuffer persisted(&source);
    persisted.open(QIODevice::ReadOnly);
    copy.ReadData(&persisted);
    EXPECT_EQ(changes, 1); // reading persisted data raises no change notification
    EXPECT_EQ(copy.ImageData(), gifBytes);
    EXPECT_TRUE(copy.DecodedPicture());

    // No stream: nothing happens.
    copy.LoadFromStream(nullptr);
    copy.ReadData(nullptr);
    copy.SaveToStream(nullptr);
    EXPECT_EQ(copy.ImageData(), gifBytes);
}

// The count is cached, so a load has to discard it. The order 3, 1, -1 would show a stale value at
// either step, including the change from a GIF to a PNG.
TEST(HtmlPicture, NewBytesAreCountedAnew)
{
    THTMLPicture picture;
    loadBytes(picture, threeFrames().bytes);
    EXPECT_EQ(picture.CountFrames(), 3);
    loadBytes(picture, gif::build(2, 2, {{0, 0, 2, 2, 1, true}}).bytes);
    EXPECT_EQ(picture.CountFrames(), 1);
    loadBytes(picture, encode(quadrantImage(), "PNG"));
    EXPECT_EQ(picture.CountFrames(), -1);
}

// Assign takes the bytes, sets the frame back to 1 and raises one OnChange. Setting the frame back
// raises OnFrameChange only if bytes were already held, which is the difference between the two
// halves of this test.
TEST(HtmlPicture, AssignCopiesAnotherPicture)
{
    THTMLPicture source;
    loadBytes(source, threeFrames().bytes);

    THTMLPicture target;
    target.SetFrame(3);
    int changes = 0, frameChanges = 0;
    target.OnChange = [&](THTMLPicture *) { ++changes; };
    target.OnFrameChange = [&](THTMLPicture *) { ++frameChanges; };
    target.Assign(&source);
    EXPECT_EQ(target.ImageData(), source.ImageData());
    EXPECT_FALSE(target.Empty());
    EXPECT_EQ(target.Frame(), 1);
    EXPECT_EQ(frameChanges, 0); // nothing was held when the frame was reset
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(target.DecodedPicture());
    EXPECT_EQ(decodedPixel(target, 0, 0), gif::paletteColor(0));

    // Assigning again re-decodes the held bytes on the frame reset and counts the new frames.
    target.SetFrame(2);
    EXPECT_EQ(target.CountFrames(), 3);
    THTMLPicture oneFrame;
    loadBytes(oneFrame, gif::build(2, 2, {{0, 0, 2, 2, 1, true}}).bytes);
    target.Assign(&oneFrame);
    // One event came from SetFrame(2) and one from the reset to frame 1 inside Assign, while the
    // old three-frame bytes were still held.
    EXPECT_EQ(frameChanges, 2);
    EXPECT_EQ(target.Frame(), 1);
    // Read without calling CountFrames first, so the 3 counted for the old bytes must already have
    // been replaced.
    EXPECT_EQ(target.FrameCount(), 1);
    EXPECT_EQ(decodedPixel(target, 0, 0), gif::paletteColor(1));
    target.Assign(&source);

    // Assigning to itself keeps the bytes.
    target.Assign(&target);
    EXPECT_EQ(target.ImageData(), source.ImageData());
    EXPECT_FALSE(target.Empty());
}

TEST(HtmlPicture, AssignFromNoneOrAnotherKindOfGraphic)
{
    // The least a CanvasGraphic needs. It has no picture bytes to hand over, so Assign can do no
    // more than reset the state.
    struct OtherGraphic : CanvasGraphic {
        int width() const override { return 5; }
        int height() const override { return 5; }
        void paint(QPainter &, const QRect &) const override {}
    } other;

    THTMLPicture picture;
    loadBytes(picture, encode(quadrantImage(), "PNG"));
    picture.Assign(&other);
    EXPECT_TRUE(picture.Empty());
    EXPECT_FALSE(picture.ImageData().isEmpty()); // bytes stay, only the state was reset

    // No graphic at all goes further than a foreign one: the bytes are cleared as well.
    picture.Assign(nullptr);
    EXPECT_TRUE(picture.Empty());
    EXPECT_TRUE(picture.ImageData().isEmpty());
    EXPECT_EQ(picture.width(), 0);
    EXPECT_EQ(picture.DisplayWidth(), 0);
}

// The target begins with bytes that already failed to decode. Assign has to get past them without
// raising and end up with the source's bytes and a decoding.
TEST(HtmlPicture, AssignReplacesBytesThatNoLongerDecode)
{
    THTMLPicture target;
    EXPECT_FALSE(pictureError([&] { loadBytes(target, "not a picture"); }).isEmpty());
    THTMLPicture source;
    loadBytes(source, encode(quadrantImage(), "PNG"));
    target.Assign(&source);
    EXPECT_EQ(target.ImageData(), source.ImageData());
    EXPECT_TRUE(target.DecodedPicture());
}

// The source kept its bytes although they failed. Assign copies and decodes them again in the
// target, so the same error comes up a second time and is not swallowed.
TEST(HtmlPicture, AssignRaisesWhenTheSourceBytesDoNotDecode)
{
    THTMLPicture source;
    EXPECT_FALSE(pictureError([&] { loadBytes(source, "not a picture"); }).isEmpty());
    THTMLPicture target;
    EXPECT_EQ(pictureError([&] { target.Assign(&source); }), PictureMessages::InvalidFormat);
}

// Unlike a load from a stream, a failed load from a file leaves the picture empty and raises
// nothing. That holds for bytes that do not decode as well as for names that cannot be read.
TEST(HtmlPicture, LoadFromFileSwallowsEveryError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.png"));
    const QString bad = dir.filePath(QStringLiteral("bad.png"));
    {
        // The inner scope closes both files, which writes their buffered data out before the
        // picture reads them.
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encode(quadrantImage(), "PNG"));
        QFile g(bad);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("not a picture");
    }

    THTMLPicture picture;
    int changes = 0;
    picture.OnChange = [&](THTMLPicture *) { ++changes; };
    picture.LoadFromFile(good);
    EXPECT_FALSE(picture.Empty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.width(), 4);

    // In order: a missing file, undecodable content, a directory, an empty name, and a device that
    // never reaches an end.
    const QString failing[] = {dir.filePath(QStringLiteral("missing.gif")), bad, dir.path(), QString(),
                               QStringLiteral("/dev/zero")};
    for (const QString &name : failing) {
        SCOPED_TRACE(name.toStdString());
        // Loaded afresh in each round, so that an empty picture afterwards is the work of the
        // failing name and not left over from the round before.
        picture.LoadFromFile(good);
        ASSERT_FALSE(picture.Empty());
        changes = 0;
        EXPECT_NO_THROW(picture.LoadFromFile(name));
        EXPECT_TRUE(picture.Empty());
        EXPECT_EQ(changes, 0);
    }
}

// A missing resource leaves the picture empty without an error, whereas a resource that exists but
// does not decode raises. Callers therefore need to expect an exception here, other than with
// LoadFromFile.
TEST(HtmlPicture, ResourcesLoadByName)
{
    THTMLPicture picture;
    picture.LoadFromResourceName(THTMLPicture::ProgramResourceModule(), QStringLiteral("Tiny"));
    EXPECT_FALSE(picture.Empty());
    EXPECT_EQ(picture.width(), 3);
    EXPECT_EQ(picture.height(), 2);

    THTMLPicture missing;
    EXPECT_NO_THROW(missing.LoadFromResourceName(THTMLPicture::ProgramResourceModule(), QStringLiteral("Nothing")));
    EXPECT_TRUE(missing.Empty());

    // A module outside the resources is not read, even when the file exists.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // A valid picture under the name of an existing resource: if it is not loaded, the reason
        // can only be where it lies.
        QFile f(dir.filePath(QStringLiteral("Tiny")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encode(quadrantImage(), "PNG"));
    }
    THTMLPicture outside;
    outside.LoadFromResourceName(dir.path(), QStringLiteral("Tiny"));
    EXPECT_TRUE(outside.Empty());

    THTMLPicture bad;
    EXPECT_EQ(pictureError([&] {
                  bad.LoadFromResourceName(THTMLPicture::ProgramResourceModule(), QStringLiteral("NotAnImage"));
              }),
              PictureMessages::InvalidFormat);
}

// The prefix is matched without regard to case, while the rest is taken literally. SourceId
// records the text as given even when nothing was loaded, so it does not tell whether a load
// succeeded; Empty does.
TEST(HtmlPicture, SourceFormsAndLetterCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("pic.png"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encode(quadrantImage(), "PNG"));
    }
    struct Case {
        QString source;
        bool loaded;
        int width;
    } cases[] = {
        {QStringLiteral("RES://Tiny"), true, 3},
        {QStringLiteral("res://Tiny"), true, 3},
        {QStringLiteral("rEs://Tiny"), true, 3},
        {QStringLiteral("RES://tiny"), false, 0}, // the name keeps its case
        {QStringLiteral("RES://"), false, 0},
        {QStringLiteral("RES://Missing"), false, 0},
        {QStringLiteral("FILE://") + file, true, 4},
        {QStringLiteral("file://") + file, true, 4},
        {QStringLiteral("FILE://"), false, 0},
        {QStringLiteral("FILE://") + dir.filePath(QStringLiteral("missing.png")), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        THTMLPicture picture;
        picture.LoadFromSource(c.source);
        EXPECT_EQ(picture.SourceId(), c.source);
        EXPECT_EQ(!picture.Empty(), c.loaded);
        EXPECT_EQ(picture.width(), c.width);
        EXPECT_TRUE(picture.RemoteUrl().isEmpty());
        EXPECT_FALSE(picture.DownloadBusy());
    }
}

TEST(HtmlPicture, ResourceSourceThatDoesNotDecodeRaises)
{
    THTMLPicture picture;
    EXPECT_EQ(pictureError([&] { picture.LoadFromSource(QStringLiteral("RES://NotAnImage")); }),
              PictureMessages::InvalidFormat);
    // The source is recorded before the decoding raises, so it can still be read after the error.
    EXPECT_EQ(picture.SourceId(), QStringLiteral("RES://NotAnImage"));
}

// Both modes keep the address in RemoteUrl and leave the picture empty. They differ in that the
// synchronous one also sets SourceId and is not busy afterwards, while the asynchronous one starts
// a thread, stays busy and leaves SourceId empty.
TEST(HtmlPicture, RemoteSourceIsRecordedButNeverFetched)
{
    const QString url = QStringLiteral("http://example.invalid/a.gif");

    THTMLPicture synchronous;
    synchronous.SetAsynchronous(false);
    synchronous.LoadFromSource(url);
    EXPECT_EQ(synchronous.RemoteUrl(), url);
    EXPECT_EQ(synchronous.SourceId(), url);
    EXPECT_TRUE(synchronous.Empty());
    EXPECT_FALSE(synchronous.DownloadBusy());

    // The counter belongs to the process and not to one picture, so the test compares the
    // difference and does not depend on which tests ran before.
    const int startedBefore = TDownLoadThread::StartedCount();
    THTMLPicture asynchronous;
    asynchronous.LoadFromSource(url);
    asynchronous.LoadFromSource(QStringLiteral("http://example.invalid/b.gif")); // busy: ignored
    // Two calls but one thread: the second was turned away, as the unchanged RemoteUrl also shows.
    EXPECT_EQ(TDownLoadThread::StartedCount(), startedBefore + 1);
    EXPECT_EQ(asynchronous.RemoteUrl(), url);
    EXPECT_TRUE(asynchronous.DownloadBusy());
    EXPECT_TRUE(asynchronous.SourceId().isEmpty());
    EXPECT_TRUE(asynchronous.Empty());
    EXPECT_TRUE(asynchronous.ImageData().isEmpty());
    // The thread ends at once and deletes itself.
    EXPECT_TRUE(waitUntil([] { return TDownLoadThread::AliveCount() == 0; }));
    EXPECT_TRUE(asynchronous.DownloadBusy()); // never cleared: one download per picture
}

TEST(HtmlPicture, RenderMapsSourceOntoDestinationWithFlips)
{
    // 4 x 2 pixels = 106 x 53 HIMETRIC; the source's y runs upward from the bottom edge.
    const TDecodedPicture decoded(quadrantImage());
    const int w = decoded.WidthHimetric(), h = decoded.HeightHimetric();
    // The first four numbers are the destination and the last four the source. A negative extent
    // runs backwards from its start, so starting the source at h with height -h reads it from the
    // top edge down. In the second row source and destination both run upward and the result is
    // upright again; in the third only the source does, which swaps the rows.
    struct Case {
        const char *name;
        int x, y, cx, cy, xs, ys, cxs, cys;
        QColor topLeft, bottomRight;
    } cases[] = {
        {"upright from the top edge", 0, 0, 4, 2, 0, h, w, -h, Qt::red, Qt::white},
        {"upright from the bottom", 0, 2, 4, -2, 0, 0, w, h, Qt::red, Qt::white},
        {"upside down", 0, 0, 4, 2, 0, 0, w, h, Qt::green, Qt::blue},
        {"mirrored", 4, 0, -4, 2, 0, h, w, -h, Qt::blue, Qt::green},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage target = blankTarget(4, 2);
        QPainter painter(&target);
        decoded.Render(painter, c.x, c.y, c.cx, c.cy, c.xs, c.ys, c.cxs, c.cys);
        // The painter has to finish before the image's pixels are read.
        painter.end();
        EXPECT_EQ(target.pixelColor(0, 0), c.topLeft);
        EXPECT_EQ(target.pixelColor(3, 1), c.bottomRight);
    }
}

TEST(HtmlPicture, DrawsStretchedOrAtNaturalSize)
{
    THTMLPicture picture;
    loadBytes(picture, encode(quadrantImage(), "PNG"));

    // Stretched into 8 x 4 at (2, 2): upright, filling exactly the rectangle.
    picture.SetStretch(true);
    // An 8 x 4 rectangle at (2, 2) covers x 2 to 9 and y 2 to 5. The probes take the two corners
    // inside and the nearest pixels beyond the left, right and bottom edges.
    QImage target = blankTarget(12, 8);
    {
        QPainter painter(&target);
        picture.paint(painter, QRect(2, 2, 8, 4));
    }
    EXPECT_EQ(target.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(9, 5), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(1, 2), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(10, 5), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(9, 6), QColor(Qt::black));

    // Natural size at the top-left of a smaller rectangle: not clipped to it.
    picture.SetStretch(false);
    // 4 x 2 pixels from (1, 1) cover x 1 to 4 and y 1 to 2, so white at (4, 2) lies outside the 2
    // x 1 rectangle passed in. Only its top-left corner counts when Stretch is off.
    target = blankTarget(12, 8);
    {
        QPainter painter(&target);
        picture.paint(painter, QRect(1, 1, 2, 1));
    }
    EXPECT_EQ(target.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(4, 2), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(5, 2), QColor(Qt::black));

    // The natural size follows the device's resolution.
    target = blankTarget(12, 8, 192);
    {
        QPainter painter(&target);
        picture.paint(painter, QRect(0, 0, 1, 1));
    }
    // At 192 dpi the picture takes twice as many pixels, 8 x 4, so its last one is (7, 3).
    EXPECT_EQ(target.pixelColor(7, 3), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(8, 3), QColor(Qt::black));
}

TEST(HtmlPicture, DrawsThroughTheCanvas)
{
    THTMLPicture picture;
    loadBytes(picture, encode(quadrantImage(), "PNG"));
    QImage target = blankTarget(12, 8);
    {
        QPainter painter(&target);
        QPainterCanvas canvas(&target, &painter);
        canvas.draw(3, 4, picture);
        // paint fills a rectangle only while Stretch is on, so it is switched on between the two
        // calls. The green at (8, 3) below, in the bottom row of the 4 x 4 area, depends on it.
        picture.SetStretch(true);
        canvas.stretchDraw(QRect(8, 0, 4, 4), picture);
    }
    EXPECT_EQ(target.pixelColor(3, 4), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(6, 5), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(8, 0), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(8, 3), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(11, 3), QColor(Qt::white));
}

// Drawing needs both a picture that is not empty and a decoding. One picture here lacks the first
// and the other lacks the second, and each is painted in both stretch modes.
TEST(HtmlPicture, EmptyOrUndecodedPicturesDrawNothing)
{
    THTMLPicture picture;
    loadBytes(picture, encode(quadrantImage(), "PNG"));
    picture.LoadFromFile(QStringLiteral("/nonexistent/picture.png")); // empty, old decoding kept
    // Asserted so that the loop really gets the intended state; a picture that still counted as
    // loaded would draw its old image.
    ASSERT_TRUE(picture.Empty());

    THTMLPicture undecoded;
    EXPECT_FALSE(pictureError([&] { loadBytes(undecoded, "junk"); }).isEmpty());
    ASSERT_FALSE(undecoded.Empty());

    for (THTMLPicture *p : {&picture, &undecoded}) {
        QImage target = blankTarget(8, 8);
        {
            QPainter painter(&target);
            p->paint(painter, QRect(0, 0, 8, 8));
            p->SetStretch(true);
            p->paint(painter, QRect(0, 0, 8, 8));
        }
        QImage black = blankTarget(8, 8);
        EXPECT_EQ(target, black);
    }
}

TEST(HtmlPicture, ImagesAnnouncingTooManyPixelsAreRejected)
{
    // After inputs found by fuzzing: a few bytes announce a logical screen of 19.7 M pixels, or a
    // screen of no height that the decoder widens to the frame's extent (16.9 M pixels).
    QByteArray wideScreen = gif::build(65535, 300, {{0, 0, 1, 1, 0, true}}).bytes;
    // The frame reaches down to 2 + 256 = 258, giving 65408 x 258 = 16,875,264 pixels, just over
    // the bound of 16,777,216. With the height of 256 alone it would be 16,744,448 and pass, so
    // the top offset has to be part of the sum.
    QByteArray heightFromFrame = gif::build(65408, 0, {{1, 2, 2, 256, 1, true}}).bytes;
    for (const QByteArray &bytes : {wideScreen, heightFromFrame}) {
        THTMLPicture picture;
        EXPECT_EQ(pictureError([&] { loadBytes(picture, bytes); }), PictureMessages::AllocFailed);
        EXPECT_FALSE(picture.DecodedPicture());
    }

    QImage image(30, 10, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QByteArray png = encode(image, "PNG");
    // The bound is static and applies to all pictures, so it is saved here and set back at the
    // end. The checks in between are EXPECT and not ASSERT, which would return early and leave
    // later tests with a limit of 299.
    const qint64 saved = THTMLPicture::MaxDecodedPixels();
    EXPECT_EQ(saved, 4096LL * 4096);
    // The image has 30 x 10 = 300 pixels: a limit of exactly 300 still accepts it and 299 does
    // not.
    for (const auto &[limit, accepted] : {std::pair{300LL, true}, std::pair{299LL, false}}) {
        SCOPED_TRACE(limit);
        THTMLPicture::SetMaxDecodedPixels(limit);
        THTMLPicture picture;
        EXPECT_EQ(pictureError([&] { loadBytes(picture, png); }).isEmpty(), accepted);
        EXPECT_EQ(bool(picture.DecodedPicture()), accepted);
    }
    THTMLPicture::SetMaxDecodedPixels(saved);
}

// The size limit is inclusive, and things that are not regular files are refused without waiting
// for them. As with other file errors, the result is an empty picture and no exception.
TEST(HtmlPicture, LoadFromFileReadsOnlyBoundedRegularFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray png = encode(quadrantImage(), "PNG");
    // A picture followed by zeros up to Size bytes (sparse: no disk, no time).
    const auto paddedPicture = [&](const QString &name, qint64 size) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The file starts with a complete PNG and the zeros after it do not disturb the decoder,
        // so its size alone decides whether it loads.
        f.write(png);
        EXPECT_TRUE(f.resize(size));
        return path;
    };
    struct Case {
        const char *name;
        QString path;
        bool loads;
    };
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    // The rows below are of use only if the pipe exists; otherwise its row would pass as a plain
    // missing file. The same goes for the writer's descriptor.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A writer keeps the pipe open and silent: a blocking read would wait for ever.
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const Case cases[] = {
        {"at the limit", paddedPicture(QStringLiteral("limit.png"), MaxPictureFileSize), true},
        {"one byte over the limit", paddedPicture(QStringLiteral("over.png"), MaxPictureFileSize + 1), false},
        {"far over the limit", paddedPicture(QStringLiteral("huge.png"), qint64(1) << 30), false},
        {"a pipe with a silent writer", fifo, false},
        {"a character device", QStringLiteral("/dev/zero"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        THTMLPicture picture;
        EXPECT_NO_THROW(picture.LoadFromFile(c.path));
        // The PNG at the front is 4 pixels wide, so the width confirms that it was decoded and not
        // just read.
        EXPECT_EQ(!picture.Empty(), c.loads);
        EXPECT_EQ(picture.width(), c.loads ? 4 : 0);
    }
    ::close(writer);
}
