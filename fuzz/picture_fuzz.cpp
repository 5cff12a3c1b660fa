// Arbitrary bytes as a picture: load from a stream, count GIF frames, select frames 0 to 4.
// Nothing may crash; the only failures allowed are the picture's five fixed messages.
#include "picturecontainer/htmlpicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImageReader>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qor;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void ensureApplication()
{
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quiet);
        // Big but valid images only cost time filling pixels. The picture's own size check stays at
        // its default; Qt's allocation limit (process-wide, so set here only) keeps every image this
        // target decodes small, so that the time per input goes to parsing.
        QImageReader::setAllocationLimit(4);
        static int argc = 1;
        static char name[] = "picture_fuzz";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "picture_fuzz: %s\n", what);
    std::abort();
}

bool isKnownMessage(const QString &message)
{
    for (const char *known :
         {PictureMessages::AllocFailed, PictureMessages::StreamNotCreated, PictureMessages::EmptyStream,
          PictureMessages::InvalidFormat, PictureMessages::NotLoaded}) {
        if (message == QLatin1String(known))
            return true;
    }
    return false;
}

// Runs one decoding step and checks what it leaves behind.
template <typename Step>
void decodeStep(THTMLPicture &picture, Step step)
{
    try {
        step();
    } catch (const EPictureError &e) {
        if (!isKnownMessage(e.message()))
            fail("unknown error message");
        if (picture.DecodedPicture())
            fail("a rejected decoding left a picture");
        return;
    }
    // Selecting a frame of a picture without bytes decodes nothing.
    if (picture.ImageData().isEmpty())
        return;
    if (!picture.DecodedPicture() || picture.width() <= 0 || picture.height() <= 0)
        fail("a successful decoding left no picture");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureApplication();
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    THTMLPicture picture;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    decodeStep(picture, [&] { picture.LoadFromStream(&stream); });
    if (picture.ImageData() != bytes)
        fail("the bytes were not kept as loaded");

    const int frames = picture.CountFrames();
    if (frames < -1 || (frames == -1) == picture.IsGif())
        fail("frame count does not match the signature");

    for (int frame = 0; frame <= 4; ++frame) {
        decodeStep(picture, [&] { picture.SetFrame(frame); });
        const GifFrameCut cut = CutGifFrames(bytes, frame);
        if (cut.bytes.size() > bytes.size() || (frame <= 1 && cut.bytes != bytes))
            fail("the frame cut grew or changed a first-frame decoding");
    }
    return 0;
}
