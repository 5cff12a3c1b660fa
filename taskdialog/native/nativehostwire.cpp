#include "taskdialog/native/nativehostwire.h"

#include <cstring>

namespace Qor {

TWireWriter &TWireWriter::U32(std::uint32_t Value)
{
    for (int i = 0; i < 4; ++i)
        FBytes.push_back(std::uint8_t(Value >> (8 * i)));
    return *this;
}

TWireWriter &TWireWriter::U64(std::uint64_t Value)
{
    U32(std::uint32_t(Value));
    return U32(std::uint32_t(Value >> 32));
}

TWireWriter &TWireWriter::Text(const std::u16string &Value)
{
    U32(std::uint32_t(Value.size()));
    for (char16_t unit : Value) {
        FBytes.push_back(std::uint8_t(unit));
        FBytes.push_back(std::uint8_t(unit >> 8));
    }
    return *this;
}

TWireWriter &TWireWriter::OptionalText(const std::optional<std::u16string> &Value)
{
    U32(Value ? 1 : 0);
    return Value ? Text(*Value) : *this;
}

TWireWriter &TWireWriter::Bytes(const void *Data, std::size_t Size)
{
    const auto *bytes = static_cast<const std::uint8_t *>(Data);
    FBytes.insert(FBytes.end(), bytes, bytes + Size);
    return *this;
}

std::vector<std::uint8_t> TWireWriter::Frame(TWireKind Kind) const
{
    TWireWriter head;
    head.U32(std::uint32_t(Kind)).U32(std::uint32_t(FBytes.size()));
    std::vector<std::uint8_t> frame = head.FBytes;
    frame.insert(frame.end(), FBytes.begin(), FBytes.end());
    return frame;
}

void TWireReader::Bytes(void *Data, std::size_t Size)
{
    if (std::size_t(FEnd - FData) < Size)
        throw EWireError("task dialog host: truncated frame");
    std::memcpy(Data, FData, Size);
    FData += Size;
}

std::uint32_t TWireReader::U32()
{
    std::uint8_t b[4];
    Bytes(b, 4);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

std::uint64_t TWireReader::U64()
{
    const std::uint64_t low = U32();
    return low | std::uint64_t(U32()) << 32;
}

std::u16string TWireReader::Text()
{
    const std::uint32_t count = U32();
    if (std::size_t(FEnd - FData) / 2 < count)
        throw EWireError("task dialog host: truncated text");
    std::u16string text(count, u'\0');
    for (char16_t &unit : text) {
        unit = char16_t(FData[0] | FData[1] << 8);
        FData += 2;
    }
    return text;
}

std::optional<std::u16string> TWireReader::OptionalText()
{
    if (!U32())
        return std::nullopt;
    return Text();
}

std::pair<TWireKind, std::uint32_t> DecodeWireHead(const std::uint8_t *Head)
{
    std::vector<std::uint8_t> bytes(Head, Head + WireHeadSize);
    TWireReader reader(bytes);
    const auto kind = TWireKind(reader.U32());
    const std::uint32_t length = reader.U32();
    if (length > WireMaxPayload)
        throw EWireError("task dialog host: frame too large");
    return {kind, length};
}

namespace {

void writeButtons(TWireWriter &Writer, const std::vector<TNativeRunButton> &Buttons)
{
    Writer.U32(std::uint32_t(Buttons.size()));
    for (const TNativeRunButton &button : Buttons)
        Writer.I32(button.Id).Text(button.Text);
}

} // namespace

void WriteRunContent(TWireWriter &Writer, const TNativeRunContent &Content)
{
    // The record goes byte for byte: its layout is the one the system reads.
    Writer.Bytes(&Content.Record, sizeof Content.Record);
    for (const auto *text :
         {&Content.Title, &Content.Instruction, &Content.Content, &Content.VerificationText, &Content.ExpandedText,
          &Content.ExpandControlText, &Content.CollapsControlText, &Content.Footer})
        Writer.OptionalText(*text);
    writeButtons(Writer, Content.Buttons);
    writeButtons(Writer, Content.RadioButtons);
    Writer.U32(Content.MainIcon.Width).U32(Content.MainIcon.Height).U32(std::uint32_t(Content.MainIcon.Pixels.size()));
    for (std::uint32_t pixel : Content.MainIcon.Pixels)
        Writer.U32(pixel);
}

TNativeRunContent ReadRunContent(TWireReader &Reader)
{
    TNativeRunContent content;
    Reader.Bytes(&content.Record, sizeof content.Record);
    for (auto *text : {&content.Title, &content.Instruction, &content.Content, &content.VerificationText,
                       &content.ExpandedText, &content.ExpandControlText, &content.CollapsControlText, &content.Footer})
        *text = Reader.OptionalText();
    for (auto *buttons : {&content.Buttons, &content.RadioButtons}) {
        const std::uint32_t count = Reader.U32();
        for (std::uint32_t i = 0; i < count; ++i) {
            TNativeRunButton button;
            button.Id = Reader.I32();
            button.Text = Reader.Text();
            buttons->push_back(std::move(button));
        }
    }
    content.MainIcon.Width = Reader.U32();
    content.MainIcon.Height = Reader.U32();
    const std::uint32_t pixels = Reader.U32();
    if (pixels != std::uint64_t(content.MainIcon.Width) * content.MainIcon.Height)
        throw EWireError("task dialog host: icon size and pixels disagree");
    for (std::uint32_t i = 0; i < pixels; ++i)
        content.MainIcon.Pixels.push_back(Reader.U32());
    return content;
}

} // namespace Qor
