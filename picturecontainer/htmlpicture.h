#pragma once

#include "qorinputtaskdialog_export.h"

#include "taskdialog/platform/canvas.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

class QIODevice;
class QPainter;

namespace Qor {

// Largest picture file LoadFromFile reads (32 MiB): far above any dialog picture, far below what
// would strain memory when a text names a huge file.
constexpr qsizetype MaxPictureFileSize = 32 * 1024 * 1024;

// Raised by picture decoding; message() is one of the fixed English texts below, and
// translatedMessage() the same in the language of the installed translators, for showing.
class QORINPUTTASKDIALOG_EXPORT EPictureError : public std::runtime_error {
public:
    explicit EPictureError(const QString &message);
    QString message() const { return m_message; }
    QString translatedMessage() const;

private:
    QString m_message;
};

namespace PictureMessages {
inline constexpr const char *AllocFailed = QT_TRANSLATE_NOOP("EPictureError", "Could not allocate memory for image");
inline constexpr const char *StreamNotCreated = QT_TRANSLATE_NOOP("EPictureError", "Could not create image stream");
inline constexpr const char *EmptyStream = QT_TRANSLATE_NOOP("EPictureError", "Empty image stream created");
inline constexpr const char *InvalidFormat = QT_TRANSLATE_NOOP("EPictureError", "Could not load image. Invalid format");
inline constexpr const char *NotLoaded = QT_TRANSLATE_NOOP("EPictureError", "Could not load image");
} // namespace PictureMessages

// Sizes of decoded pictures are kept in HIMETRIC: hundredths of a millimetre, 2540 per inch.
inline constexpr int HimetricPerInch = 2540;

// A decoded image with its size in HIMETRIC. Immutable once made; pictures hold it by shared reference.
class QORINPUTTASKDIALOG_EXPORT TDecodedPicture {
public:
    explicit TDecodedPicture(QImage image);

    const QImage &image() const { return m_image; }
    int WidthHimetric() const { return m_widthHm; }
    int HeightHimetric() const { return m_heightHm; }

    // Maps the source rectangle (HIMETRIC, y counted upward from the picture's bottom edge) onto the
    // destination rectangle (device pixels). A negative extent on either side flips that axis, so
    // (x, y, w, h) from (0, H, W, -H) and (x, y + h, w, -h) from (0, 0, W, H) both draw upright.
    // Nothing is clipped here; the painter's own clip applies.
    void Render(QPainter &painter, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc) const;

private:
    QImage m_image;
    int m_widthHm;
    int m_heightHm;
};

// Result of cutting the frames before the selected one out of GIF bytes.
struct QORINPUTTASKDIALOG_EXPORT GifFrameCut {
    QByteArray bytes; // what the decoder gets
    std::uint16_t frameLeft = 0;
    std::uint16_t frameTop = 0;
    std::uint16_t screenWidth = 0;
    std::uint16_t screenHeight = 0;
};

// Number of frames found by the raw byte pattern "21 F9 04 .. .. .. .. .. 2C" (graphic control
// extension directly followed by an image descriptor).
QORINPUTTASKDIALOG_EXPORT int CountGifFrames(const QByteArray &data);
// Drops the bytes of frames 1 .. frame - 1 so that a decoder showing the first frame shows the selected
// one. Frame 1 (or anything below) keeps every byte. Header fields beyond the end of data read as 0.
QORINPUTTASKDIALOG_EXPORT GifFrameCut CutGifFrames(const QByteArray &data, int frame);

} // namespace Qor

// A graphic that keeps an image file's bytes exactly as loaded and shows one frame of it.
// Sources: files, streams, the program's raw-data resources, and the source texts of the markup's
// image tag ("RES://name", "FILE://path", or a remote address that is recorded but never fetched).
class QORINPUTTASKDIALOG_EXPORT THTMLPicture : public Qor::CanvasGraphic {
public:
    using TNotifyEvent = std::function<void(THTMLPicture *sender)>;
    using TDownloadProgressEvent =
        std::function<void(THTMLPicture *sender, std::uint32_t dwSize, std::uint32_t dwTotSize)>;
    using TDownloadCancelEvent = std::function<void(THTMLPicture *sender, bool &cancel)>;
    using TDownloadCompleteEvent = std::function<void(THTMLPicture *sender)>;
    using TDownloadErrorEvent = std::function<void(THTMLPicture *sender, const QString &err)>;

    THTMLPicture();
    ~THTMLPicture() override;
    THTMLPicture(const THTMLPicture &) = delete;
    THTMLPicture &operator=(const THTMLPicture &) = delete;

    // --- graphic operations
    // Copies another picture's bytes and decodes them; none empties this picture; any other kind of
    // graphic only resets it.
    void Assign(const Qor::CanvasGraphic *source);
    // The picture's own empty test (its loaded state, not its size).
    bool Empty() const { return m_emptyFlag; }
    // Pixel size at PixelsPerInchX / PixelsPerInchY; 0 without a decoded picture.
    int width() const override;
    int height() const override;
    void SetWidth(int) {}
    void SetHeight(int) {}
    // Draws into target (right and bottom exclusive): stretched with Stretch, else at the device's
    // natural size anchored at target's top-left corner.
    void paint(QPainter &painter, const QRect &target) const override;
    // Errors are swallowed: a file that cannot be read or decoded leaves the picture empty. Only
    // regular files of at most MaxPictureFileSize bytes are read, never blocking.
    void LoadFromFile(const QString &fileName);
    // Takes the whole content of stream from its beginning; raises EPictureError when it does not decode.
    void LoadFromStream(QIODevice *stream);
    void SaveToStream(QIODevice *stream) const;
    // Persisted form: the bytes as loaded. Reading raises no change notification.
    void ReadData(QIODevice *stream);
    void WriteData(QIODevice *stream) const;

    // --- own operations
    void DecodeImage();
    int CountFrames();
    bool IsGif() const;
    int DisplayWidth() const;
    int DisplayHeight() const;
    // Loads the raw-data resource <module>/<name>, module being a Qt resource folder (":/..."); a
    // missing resource, or a module that is not a resource folder, is ignored.
    void LoadFromResourceName(const QString &module, const QString &name);
    void LoadFromSource(const QString &source);

    // Images announcing more pixels than this are rejected as invalid data: a few bytes can announce
    // gigabytes. Shared by all pictures; the default admits 4096 x 4096.
    static constexpr qint64 DefaultMaxDecodedPixels = 4096LL * 4096;
    static qint64 MaxDecodedPixels() { return s_maxDecodedPixels; }
    static void SetMaxDecodedPixels(qint64 pixels) { s_maxDecodedPixels = pixels; }

    // Folder of Qt resources that holds the program's own raw-data resources ("RES://name").
    static QString ProgramResourceModule() { return QStringLiteral(":/rcdata"); }

    // --- members
    const QByteArray &ImageData() const { return m_imageData; }
    bool EmptyFlag() const { return m_emptyFlag; }
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch) { m_stretch = stretch; }
    const std::shared_ptr<const Qor::TDecodedPicture> &DecodedPicture() const { return m_decoded; }
    int PixelsPerInchX() const { return m_ppiX; }
    void SetPixelsPerInchX(int ppi) { m_ppiX = ppi; }
    int PixelsPerInchY() const { return m_ppiY; }
    void SetPixelsPerInchY(int ppi) { m_ppiY = ppi; }
    const QString &RemoteUrl() const { return m_remoteUrl; }
    const QString &SourceId() const { return m_sourceId; }
    bool Asynchronous() const { return m_asynchronous; }
    void SetAsynchronous(bool asynchronous) { m_asynchronous = asynchronous; }
    bool DownloadBusy() const { return m_downloadBusy; }
    int Frame() const { return m_frame; }
    // Selects a frame (no range check) and decodes anew when bytes are held; then OnFrameChange.
    void SetFrame(int frame);
    int FrameCount() const { return m_frameCount; }
    std::uint16_t FrameLeft() const { return m_frameLeft; }
    std::uint16_t FrameTop() const { return m_frameTop; }
    std::uint16_t ScreenWidth() const { return m_screenWidth; }
    std::uint16_t ScreenHeight() const { return m_screenHeight; }

    // --- events
    TNotifyEvent OnChange; // the graphic's change notification
    TNotifyEvent OnFrameChange;
    // Declared for callers that fetch remote sources themselves; nothing here raises them.
    TDownloadProgressEvent OnDownLoadProgress;
    TDownloadCancelEvent OnDownLoadCancel;
    TDownloadCompleteEvent OnDownLoadComplete;
    TDownloadErrorEvent OnDownLoadError;

private:
    void takeStreamContent(QIODevice *stream);
    void changed();

    QByteArray m_imageData;
    bool m_emptyFlag = true;
    bool m_stretch = false;
    std::shared_ptr<const Qor::TDecodedPicture> m_decoded;
    int m_ppiX = 96;
    int m_ppiY = 96;
    QString m_remoteUrl;
    QString m_sourceId;
    bool m_asynchronous = true;
    bool m_downloadBusy = false;
    int m_frame = 1;
    int m_frameCount = -1;
    std::uint16_t m_frameLeft = 0;
    std::uint16_t m_frameTop = 0;
    std::uint16_t m_screenWidth = 0;
    std::uint16_t m_screenHeight = 0;

    static qint64 s_maxDecodedPixels;
};
