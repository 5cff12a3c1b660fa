#pragma once

#include <QByteArray>
#include <QColor>

#include <cstdint>
#include <optional>
#include <vector>

// Builds small GIF files byte by byte, so that tests know exactly where every frame starts.
// Global colour table: 0 red, 1 green, 2 blue, 3 white. Every frame is one solid colour.
namespace gif {

QColor paletteColor(int index);

struct FrameLayout {
    std::uint16_t left = 0;
    std::uint16_t top = 0;
    std::uint16_t width = 1;
    std::uint16_t height = 1;
    std::uint8_t colorIndex = 0;
    bool controlExtension = true; // graphic control extension before the image descriptor
    bool loopBlock = false;       // an animation's loop block between the extension and the descriptor
    std::vector<QColor> localTable;         // the frame's own colour table (2 or 4 entries); none when empty
    std::optional<std::uint8_t> transparent; // the control extension's transparent index
};

// The logical screen: its size, its background index, and whether it has the global table.
struct Screen {
    std::uint16_t width = 1;
    std::uint16_t height = 1;
    std::uint8_t background = 3;
    bool globalTable = true;
};

struct Built {
    QByteArray bytes;
    // Offset where each frame's first block (its extension, or its descriptor) begins,
    // and the offset of the trailer.
    std::vector<qsizetype> frameStart;
    qsizetype trailer = 0;
};

Built build(std::uint16_t screenWidth, std::uint16_t screenHeight, const std::vector<FrameLayout> &frames);
Built build(const Screen &screen, const std::vector<FrameLayout> &frames);

} // namespace gif
