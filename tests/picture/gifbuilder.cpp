/*
 * Writes a small GIF89a by appending its blocks in file order: signature, logical screen, optional
 * global table, then for each frame its optional extensions, descriptor, local table and LZW data,
 * and last the trailer. The recorded offsets are simply the size of the output at that moment, so
 * a block added or moved must keep to this order. The LZW data of a solid frame is made from 3-bit
 * codes, which limits colour indexes to 0 to 3.
 */
#include "gifbuilder.h"

namespace gif {
namespace {

// GIF stores 16-bit numbers low byte first: 300 (0x012C) goes out as 2C 01.
void put16(QByteArray &out, std::uint16_t v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

// LZW with a 2-bit minimum code size (codes of 3 bits). A clear code after every two pixels keeps
// the dictionary from growing past 3-bit codes, so no variable-width bookkeeping is needed.
QByteArray lzwSolid(int pixelCount, std::uint8_t index)
{
    constexpr unsigned clearCode = 4, endCode = 5, bits = 3;
    std::vector<unsigned> codes{clearCode};
    for (int i = 0; i < pixelCount; ++i) {
        // Three pixels of index 1 give the codes 4 1 1 4 1 5.
        if (i > 0 && i % 2 == 0)
            codes.push_back(clearCode);
        codes.push_back(index);
    }
    codes.push_back(endCode);

    QByteArray packed;
    unsigned accumulator = 0, filled = 0;
    // Codes fill bytes from the lowest bit. For 4, 1, 1 the accumulator becomes 4 + 8 + 64 = 0x4C
    // with 9 bits filled: one byte goes out and one bit stays for the next code.
    for (unsigned code : codes) {
        accumulator |= code << filled;
        filled += bits;
        while (filled >= 8) {
            packed.append(char(accumulator & 0xFF));
            accumulator >>= 8;
            filled -= 8;
        }
    }
    if (filled > 0)
        packed.append(char(accumulator & 0xFF));

    QByteArray out;
    out.append(char(2)); // minimum code size
    // A sub-block's length is a single byte, hence pieces of at most 255; the zero length written
    // after the loop ends the data.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray chunk = packed.mid(at, 255);
        out.append(char(chunk.size()));
        out.append(chunk);
    }
    out.append(char(0));
    return out;
}

void appendColor(QByteArray &out, const QColor &c)
{
    out.append(char(c.red()));
    out.append(char(c.green()));
    out.append(char(c.blue()));
}

} // namespace

QColor paletteColor(int index)
{
    static const QColor colors[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 255)};
    // The mask wraps the index into the four entries, so 5 gives green.
    return colors[index & 3];
}

Built build(std::uint16_t screenWidth, std::uint16_t screenHeight, const std::vector<FrameLayout> &frames)
{
    return build(Screen{screenWidth, screenHeight}, frames);
}

Built build(const Screen &screen, const std::vector<FrameLayout> &frames)
{
    Built b;
    QByteArray &out = b.bytes;
    out.append("GIF89a");
    put16(out, screen.width);
    put16(out, screen.height);
    out.append(char(screen.globalTable ? 0x91 : 0x10)); // a global table of 4 entries or none
    out.append(char(screen.background));
    out.append(char(0));
    if (screen.globalTable)
        for (int i = 0; i < 4; ++i)
            appendColor(out, paletteColor(i));
    for (const FrameLayout &f : frames) {
        // Taken before the optional extensions, so that cutting at this offset takes a frame's
        // control block along with its image.
        b.frameStart.push_back(out.size());
        if (f.controlExtension) { // 0.1 s
            out.append(QByteArray("\x21\xF9\x04", 3));
            out.append(char(f.transparent ? 0x01 : 0x00));
            out.append(QByteArray("\x0A\x00", 2));
            out.append(char(f.transparent.value_or(0)));
            out.append(char(0));
        }
        if (f.loopBlock) // application extension NETSCAPE2.0: loop for ever
            out.append(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
        out.append(char(0x2C));
        put16(out, f.left);
        put16(out, f.top);
        put16(out, f.width);
        put16(out, f.height);
        // A local table: its size is 2 << n entries.
        out.append(char(f.localTable.empty() ? 0 : (0x80 | (f.localTable.size() > 2 ? 1 : 0))));
        for (const QColor &c : f.localTable)
            appendColor(out, c);
        out.append(lzwSolid(int(f.width) * f.height, f.colorIndex));
    }
    b.trailer = out.size();
    out.append(char(0x3B));
    return b;
}

} // namespace gif
