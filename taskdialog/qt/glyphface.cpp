/*
 * Recolours a glyph by working out how much ink each pixel holds against white, then mixing the
 * same share of ink with the face colour. GlyphOnFace puts both stored sizes through onFace with
 * one key colour, and each size finds its own darkest colour.
 */
#include "taskdialog/qt/glyphface.h"

#include <QImage>

#include <algorithm>

namespace Qor {

namespace {

QImage onFace(const QImage &Source, TColor Key, TColor Face)
{
    if (Source.isNull())
        return Source;
    QImage image = Source.convertToFormat(QImage::Format_RGB32);
    const QRgb key = qRgb(redOf(Key), greenOf(Key), blueOf(Key));
    const auto isKey = [key](QRgb p) { return (p & 0xFFFFFF) == (key & 0xFFFFFF); };
    // The glyph's own colour: its darkest pixel.
    QRgb ink = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (!isKey(p) && qRed(p) + qGreen(p) + qBlue(p) < qRed(ink) + qGreen(ink) + qBlue(ink))
                ink = p;
        }
    const int ink3[] = {qRed(ink), qGreen(ink), qBlue(ink)};
    const int face3[] = {redOf(Face), greenOf(Face), blueOf(Face)};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (isKey(p))
                continue;
            // How much ink the pixel holds: the channel that tells it best.
            const int p3[] = {qRed(p), qGreen(p), qBlue(p)};
            // In a mix with white a channel is 255 - share * (255 - ink), solved here for the
            // share: ink 55 and pixel 155 give 100 / 200 = 0.5, and a face channel of 35 then
            // yields 45. Channels with ink at 250 or more are skipped, as their divisor is tiny or
            // zero.
            double ink01 = 0.0;
            for (int c = 0; c < 3; ++c)
                if (ink3[c] < 250)
                    ink01 = std::max(ink01, double(255 - p3[c]) / (255 - ink3[c]));
            ink01 = std::clamp(ink01, 0.0, 1.0);
            int out[3];
            for (int c = 0; c < 3; ++c)
                out[c] = int(ink3[c] * ink01 + face3[c] * (1.0 - ink01) + 0.5);
            QRgb mixed = qRgb(out[0], out[1], out[2]);
            // Flipping blue's lowest bit is enough, since isKey needs an exact match.
            if (isKey(mixed)) // never the transparent colour by chance
                mixed ^= 1;
            image.setPixel(x, y, mixed);
        }
    return image;
}

} // namespace

TBitmap GlyphOnFace(const TBitmap &Glyph, TColor Face)
{
    TBitmap out(Glyph);
    const TColor key = Glyph.TransparentColor();
    const QImage large = onFace(Glyph.image2x(), key, Face);
    out.setImage(onFace(Glyph.image(), key, Face));
    out.setImage2x(large);
    return out;
}

} // namespace Qor
