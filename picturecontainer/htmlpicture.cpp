#include "picturecontainer/htmlpicture.h"

#include "picturecontainer/picturecache.h"
#include "taskdialog/platform/muldiv.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qor;
#endif

namespace {

// Decoded pixel sizes become HIMETRIC at the reference resolution of 96 dots per inch, so that
// width and height at 96 give the image's pixel size back.
constexpr int ReferencePpi = 96;

std::uint8_t byteAt(const QByteArray &data, qsizetype i) { return i < data.size() ? std::uint8_t(data.at(i)) : 0; }

std::uint16_t word16At(const QByteArray &data, qsizetype i)
{
    return std::uint16_t(byteAt(data, i) | (byteAt(data, i + 1) << 8));
}

// Offset of the first block after the extension at j (0x21, label, sub-blocks up to an empty
// one), or -1 when the data ends first.
qsizetype afterExtension(const QByteArray &data, qsizetype j)
{
    qsizetype at = j + 2;
    while (at < data.size()) {
        const int size = std::uint8_t(data.at(at));
        if (size == 0)
            return at + 1;
        at += size + 1;
    }
    return -1;
}

// Where the image descriptor (2C) of a frame starting at j lies, or -1: a graphic control
// extension (21 F9 04) followed by the descriptor, directly or after other extensions (an
// animation's loop block is often written between the first frame's two).
qsizetype frameDescriptorAt(const QByteArray &data, qsizetype j)
{
    const char *b = data.constData();
    if (!(std::uint8_t(b[j]) == 0x21 && j + 9 < data.size() && std::uint8_t(b[j + 1]) == 0xF9
          && std::uint8_t(b[j + 2]) == 0x04))
        return -1;
    qsizetype at = j + 8;
    // Extensions other than another frame's control extension may stand between the two.
    while (at + 1 < data.size() && std::uint8_t(b[at]) == 0x21 && std::uint8_t(b[at + 1]) != 0xF9) {
        at = afterExtension(data, at);
        if (at < 0)
            return -1;
    }
    return at + 1 < data.size() && std::uint8_t(b[at]) == 0x2C ? at : -1;
}

bool frameStartsAt(const QByteArray &data, qsizetype j) { return frameDescriptorAt(data, j) >= 0; }

// The first image of GIF bytes as a decoder meets it: where it lies on the logical screen, whether
// it has a colour table of its own, and the transparent index of the control extension before it.
struct GifFirstImage {
    QRect rect;
    bool localTable = false;
    int transparent = -1;
};

std::optional<GifFirstImage> firstGifImage(const QByteArray &data)
{
    const int flags = byteAt(data, 10);
    qsizetype at = 13 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0);
    int transparent = -1;
    while (at < data.size()) {
        const std::uint8_t block = byteAt(data, at);
        if (block == 0x2C) {
            GifFirstImage image;
            image.rect = QRect(word16At(data, at + 1), word16At(data, at + 3), word16At(data, at + 5),
                               word16At(data, at + 7));
            image.localTable = byteAt(data, at + 9) & 0x80;
            image.transparent = transparent;
            return image;
        }
        if (block != 0x21)
            return std::nullopt;
        if (byteAt(data, at + 1) == 0xF9 && byteAt(data, at + 2) == 4)
            transparent = (byteAt(data, at + 3) & 1) ? byteAt(data, at + 6) : -1;
        at = afterExtension(data, at);
        if (at < 0)
            return std::nullopt;
    }
    return std::nullopt;
}

// The decoder fills the logical screen around the first image before it has read the image's own
// colour table, and looks the background index up in that table: around a frame with a table of
// its own lies whatever that memory held. Around it lies the screen's background: the global
// table's background colour, or transparent without one, for an index outside it, or for the
// frame's transparent index.
void fillAroundLocalTableFrame(const QByteArray &data, QImage &image)
{
    const std::optional<GifFirstImage> frame = firstGifImage(data);
    if (!frame || !frame->localTable)
        return;
    const int flags = byteAt(data, 10);
    const int background = byteAt(data, 11);
    const bool global = flags & 0x80;
    QRgb around = qRgba(0, 0, 0, 0);
    if (global && background < (2 << (flags & 7)) && background != frame->transparent) {
        const qsizetype entry = 13 + 3 * qsizetype(background);
        around = qRgb(byteAt(data, entry), byteAt(data, entry + 1), byteAt(data, entry + 2));
    }
    if ((qAlpha(around) != 255 && !image.hasAlphaChannel()) || image.format() == QImage::Format_Indexed8)
        image = image.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &r : QRegion(image.rect()).subtracted(QRegion(frame->rect)))
        painter.fillRect(r, QColor::fromRgba(around));
}

// "RES://" and "FILE://" are recognised in any letter case; only ASCII letters fold.
bool hasPrefixNoCase(const QString &text, QLatin1String prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const char16_t upper = (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
        if (upper != char16_t(prefix.at(i).unicode()))
            return false;
    }
    return true;
}

// The bytes of a picture file. Only a regular file of at most MaxPictureFileSize bytes is read,
// and never by a call that could block: a device, pipe or socket named as a picture, or a file
// of the kernel's that has no end, would never return. Anything else raises the picture errors.
QByteArray readPictureFile(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
#ifdef Q_OS_UNIX
    // Opened without blocking (a FIFO without a writer would wait here), checked on the open file.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw EPictureError(QString::fromLatin1(PictureMessages::InvalidFormat));
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw EPictureError(QString::fromLatin1(PictureMessages::InvalidFormat));
    if (info.st_size > MaxPictureFileSize)
        throw EPictureError(QString::fromLatin1(PictureMessages::AllocFailed));
    // Read to the end, but never past the limit: some files say size 0 and go on (/proc).
    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > MaxPictureFileSize)
                throw EPictureError(QString::fromLatin1(PictureMessages::AllocFailed));
            bytes.resize(std::min<qsizetype>(MaxPictureFileSize + 1, std::max<qsizetype>(4096, bytes.size() * 2)));
        }
        const ssize_t n = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EPictureError(QString::fromLatin1(PictureMessages::InvalidFormat)); // EAGAIN included
        }
        filled += n;
    }
    bytes.truncate(filled);
    return bytes;
#else
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        throw EPictureError(QString::fromLatin1(PictureMessages::InvalidFormat));
    if (file.size() > MaxPictureFileSize)
        throw EPictureError(QString::fromLatin1(PictureMessages::AllocFailed));
    QByteArray bytes = file.read(MaxPictureFileSize + 1);
    if (bytes.size() > MaxPictureFileSize || file.error() != QFileDevice::NoError)
        throw EPictureError(QString::fromLatin1(PictureMessages::AllocFailed));
    return bytes;
#endif
}

} // namespace

Qor::EPictureError::EPictureError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{}

QString Qor::EPictureError::translatedMessage() const
{
    return QCoreApplication::translate("EPictureError", m_message.toUtf8().constData());
}

// --- decoded picture

Qor::TDecodedPicture::TDecodedPicture(QImage image)
    : m_image(std::move(image))
    , m_widthHm(MulDiv(m_image.width(), HimetricPerInch, ReferencePpi))
    , m_heightHm(MulDiv(m_image.height(), HimetricPerInch, ReferencePpi))
{}

void Qor::TDecodedPicture::Render(QPainter &painter, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                                  int cySrc) const
{
    if (m_image.isNull() || m_widthHm <= 0 || m_heightHm <= 0 || cx == 0 || cy == 0 || cxSrc == 0 || cySrc == 0)
        return;
    const double pw = m_image.width();
    const double ph = m_image.height();
    // Source corners in image pixels, rows counted from the top.
    const double sx0 = double(xSrc) * pw / m_widthHm;
    const double sx1 = (double(xSrc) + cxSrc) * pw / m_widthHm;
    const double sy0 = (m_heightHm - double(ySrc)) * ph / m_heightHm;
    const double sy1 = (m_heightHm - (double(ySrc) + cySrc)) * ph / m_heightHm;
    // Linear map: (sx0, sy0) -> (x, y), (sx1, sy1) -> (x + cx, y + cy); negative scales mirror.
    const double scaleX = cx / (sx1 - sx0);
    const double scaleY = cy / (sy1 - sy0);
    const QTransform map(scaleX, 0, 0, scaleY, x - sx0 * scaleX, y - sy0 * scaleY);
    const QRectF source =
        QRectF(QPointF(std::min(sx0, sx1), std::min(sy0, sy1)), QPointF(std::max(sx0, sx1), std::max(sy0, sy1)))
            .intersected(QRectF(0, 0, pw, ph));
    if (source.isEmpty())
        return;
    painter.save();
    painter.setTransform(map, true);
    painter.drawImage(source.topLeft(), m_image, source);
    painter.restore();
}

// --- GIF frame cutting

int Qor::CountGifFrames(const QByteArray &data)
{
    int count = 0;
    for (qsizetype j = 0; j < data.size(); ++j) {
        if (frameStartsAt(data, j))
            ++count;
    }
    return count;
}

GifFrameCut Qor::CutGifFrames(const QByteArray &data, int frame)
{
    GifFrameCut cut;
    cut.screenWidth = word16At(data, 6);
    cut.screenHeight = word16At(data, 8);
    cut.bytes.reserve(data.size());
    qint64 k = 1;
    bool skipping = false;
    for (qsizetype j = 0; j < data.size(); ++j) {
        if (const qsizetype descriptor = frameDescriptorAt(data, j); descriptor >= 0) {
            if (frame == k) {
                cut.frameLeft = word16At(data, descriptor + 1);
                cut.frameTop = word16At(data, descriptor + 3);
            }
            ++k;
            skipping = frame >= k;
        }
        if (!skipping)
            cut.bytes.append(data.at(j));
    }
    return cut;
}

// --- picture

qint64 THTMLPicture::s_maxDecodedPixels = THTMLPicture::DefaultMaxDecodedPixels;

THTMLPicture::THTMLPicture() = default;

THTMLPicture::~THTMLPicture()
{
    // A download thread may still hold this picture; it reads nothing of it.
}

void THTMLPicture::changed()
{
    if (OnChange)
        OnChange(this);
}

int THTMLPicture::width() const { return m_decoded ? MulDiv(m_decoded->WidthHimetric(), m_ppiX, HimetricPerInch) : 0; }

int THTMLPicture::height() const
{
    return m_decoded ? MulDiv(m_decoded->HeightHimetric(), m_ppiY, HimetricPerInch) : 0;
}

int THTMLPicture::DisplayWidth() const
{
    if (!m_decoded)
        return 0;
    return m_screenWidth != 0 ? m_screenWidth : MulDiv(m_decoded->WidthHimetric(), m_ppiX, HimetricPerInch);
}

int THTMLPicture::DisplayHeight() const
{
    if (!m_decoded)
        return 0;
    return m_screenHeight != 0 ? m_screenHeight : MulDiv(m_decoded->HeightHimetric(), m_ppiY, HimetricPerInch);
}

void THTMLPicture::paint(QPainter &painter, const QRect &target) const
{
    if (m_emptyFlag || !m_decoded)
        return;
    const int w = m_decoded->WidthHimetric();
    const int h = m_decoded->HeightHimetric();
    const int left = target.left();
    const int top = target.top();
    const int right = rectRight(target);
    const int bottom = rectBottom(target);
    if (m_stretch) {
        m_decoded->Render(painter, left, bottom, right - left, -(bottom - top), 0, 0, w, h);
        return;
    }
    const QPaintDevice *device = painter.device();
    const int dpiX = device ? device->logicalDpiX() : ReferencePpi;
    const int dpiY = device ? device->logicalDpiY() : ReferencePpi;
    m_decoded->Render(painter, left, top, MulDiv(w, dpiX, HimetricPerInch), MulDiv(h, dpiY, HimetricPerInch), 0, h, w,
                      -h);
}

bool THTMLPicture::IsGif() const { return m_imageData.size() >= 5 && m_imageData.startsWith("GIF8"); }

int THTMLPicture::CountFrames()
{
    if (m_frameCount != -1)
        return m_frameCount;
    if (!IsGif())
        return -1;
    m_frameCount = CountGifFrames(m_imageData);
    return m_frameCount;
}

void THTMLPicture::DecodeImage()
{
    // The bytes for the decoder: the frames before the selected one cut out of a GIF, else all.
    GifFrameCut cut; // all zero unless a GIF with frames is cut
    try {
        if (IsGif() && CountFrames() > 0)
            cut = CutGifFrames(m_imageData, m_frame);
        else
            cut.bytes = m_imageData;
    } catch (const std::bad_alloc &) {
        throw EPictureError(QString::fromLatin1(PictureMessages::AllocFailed));
    }
    m_frameLeft = cut.frameLeft;
    m_frameTop = cut.frameTop;
    m_screenWidth = cut.screenWidth;
    m_screenHeight = cut.screenHeight;

    std::unique_ptr<QBuffer> stream(new (std::nothrow) QBuffer);
    if (!stream)
        throw EPictureError(QString::fromLatin1(PictureMessages::EmptyStream));
    stream->setData(cut.bytes);
    if (!stream->open(QIODevice::ReadOnly))
        throw EPictureError(QString::fromLatin1(PictureMessages::StreamNotCreated));

    m_decoded.reset();
    QImage image;
    try {
        QImageReader reader(stream.get());
        reader.setDecideFormatFromContent(true);
        // Untrusted bytes may announce a huge image; refuse it before anything is allocated. A GIF is
        // drawn on its logical screen widened to its frames, which the reader's size does not always
        // report: take the larger of both in each direction.
        const QSize announced = reader.size();
        qint64 w = std::max(announced.width(), 0);
        qint64 h = std::max(announced.height(), 0);
        if (IsGif()) {
            w = std::max<qint64>(w, word16At(m_imageData, 6));
            h = std::max<qint64>(h, word16At(m_imageData, 8));
        }
        // Too large to hold: the memory error, not a format one (a valid photograph may be refused).
        if (w * h > s_maxDecodedPixels)
            throw EPictureError(QString::fromLatin1(PictureMessages::AllocFailed));
        if (!reader.read(&image))
            throw EPictureError(QString::fromLatin1(PictureMessages::InvalidFormat));
        if (image.isNull() || image.width() <= 0 || image.height() <= 0)
            throw EPictureError(QString::fromLatin1(PictureMessages::NotLoaded));
        if (IsGif())
            fillAroundLocalTableFrame(cut.bytes, image);
        m_decoded = std::make_shared<const TDecodedPicture>(std::move(image));
    } catch (const std::bad_alloc &) {
        throw EPictureError(QString::fromLatin1(PictureMessages::NotLoaded));
    }
}

void THTMLPicture::SetFrame(int frame)
{
    m_frame = frame;
    if (!m_imageData.isEmpty()) {
        DecodeImage();
        if (OnFrameChange)
            OnFrameChange(this);
    }
}

void THTMLPicture::Assign(const CanvasGraphic *source)
{
    const auto *picture = dynamic_cast<const THTMLPicture *>(source);
    // Copy before resetting: the source may be this picture.
    const QByteArray sourceData = picture ? picture->m_imageData : QByteArray();

    m_emptyFlag = true;
    m_decoded.reset();
    m_frameCount = -1;
    try {
        SetFrame(1);
    } catch (const EPictureError &) {
        // Bytes about to be replaced that no longer decode must not block the assignment.
    }
    if (!source) {
        m_imageData.clear();
        // An emptied picture has no size.
        m_decoded.reset();
        return;
    }
    if (!picture)
        return;
    m_imageData = sourceData;
    m_frameCount = -1; // the frame reset above counted the old bytes
    m_emptyFlag = false;
    DecodeImage();
    changed();
}

void THTMLPicture::takeStreamContent(QIODevice *stream)
{
    if (!stream->isSequential())
        stream->seek(0);
    m_imageData = stream->readAll();
    // New bytes, new frame count.
    m_frameCount = -1;
    m_emptyFlag = false;
}

void THTMLPicture::LoadFromStream(QIODevice *stream)
{
    if (!stream)
        return;
    takeStreamContent(stream);
    DecodeImage();
    changed();
}

void THTMLPicture::ReadData(QIODevice *stream)
{
    if (!stream)
        return;
    takeStreamContent(stream);
    DecodeImage();
}

void THTMLPicture::SaveToStream(QIODevice *stream) const
{
    if (stream)
        stream->write(m_imageData);
}

void THTMLPicture::WriteData(QIODevice *stream) const { SaveToStream(stream); }

void THTMLPicture::LoadFromFile(const QString &fileName)
{
    try {
        QByteArray bytes = readPictureFile(fileName);
        m_imageData = std::move(bytes);
        m_frameCount = -1;
        m_emptyFlag = false;
        DecodeImage();
        changed();
    } catch (...) {
        m_emptyFlag = true;
    }
}

void THTMLPicture::LoadFromResourceName(const QString &module, const QString &name)
{
    // A module is a folder of compiled-in resources; anything else would name a file on disk.
    if (!module.startsWith(QLatin1String(":/")))
        return;
    const QString path = module + QLatin1Char('/') + name;
    if (!QFileInfo(path).isFile())
        return;
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly))
        return;
    LoadFromStream(&resource);
}

void THTMLPicture::LoadFromSource(const QString &source)
{
    if (hasPrefixNoCase(source, QLatin1String("RES://"))) {
        m_sourceId = source;
        const QString name = source.mid(6);
        if (!name.isEmpty())
            LoadFromResourceName(ProgramResourceModule(), name);
    } else if (hasPrefixNoCase(source, QLatin1String("FILE://"))) {
        m_sourceId = source;
        const QString path = source.mid(7);
        if (!path.isEmpty())
            LoadFromFile(path);
    } else if (m_asynchronous) {
        if (!m_downloadBusy) {
            m_remoteUrl = source;
            m_downloadBusy = true;
            new TDownLoadThread(this); // starts at once and deletes itself when done
        }
    } else {
        m_remoteUrl = source;
        m_sourceId = source;
    }
}
