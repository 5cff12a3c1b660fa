#pragma once

// What one native run hands to the system's dialog, with every slot of its records resolved, and
// the byte protocol over which the component talks to a task dialog host in another process
// (the Windows program that shows the system's real dialog). Free of Qt and of the system's
// headers: the component and the Windows host program share this file.
//
// A frame is a 32-bit kind, a 32-bit payload length and the payload; numbers are little-endian,
// texts are a 32-bit count of UTF-16 units followed by the units.

#include "taskdialog/native/taskdialogrecords.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Qor {

struct TNativeRunButton {
    std::int32_t Id = 0;
    std::u16string Text;
    bool operator==(const TNativeRunButton &) const = default;
};

// A picture as 32-bit 0xAARRGGBB pixels, row by row (empty: none).
struct TNativeRunIcon {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::vector<std::uint32_t> Pixels;
    bool operator==(const TNativeRunIcon &) const = default;
};

struct TNativeRunContent {
    // The record as the run built it; its slot members are resolved by the members below, the
    // icon members hold identifiers unless dwFlags has TDF_USE_HICON_MAIN.
    TTaskDialogConfig Record{};
    std::optional<std::u16string> Title, Instruction, Content, VerificationText, ExpandedText, ExpandControlText,
        CollapsControlText, Footer;
    std::vector<TNativeRunButton> Buttons;
    std::vector<TNativeRunButton> RadioButtons;
    TNativeRunIcon MainIcon;
    bool operator==(const TNativeRunContent &) const = default;
};

enum class TWireKind : std::uint32_t {
    // Component -> host.
    LoadModule = 1,    // text name                      -> Result(module handle, 0 = failed)
    FindEntryPoint,    // u64 module, text name           -> Result(address, 0 = none)
    Run,               // u64 entry point, run content    -> Notify* ... Done
    SendDialogMessage, // u64 window, u32 message, u64 wParam, u64 lParam, u32 has text, [text]
                       //                                 -> Result(answer); the text replaces lParam
    Answer,            // i32 callback result: ends the Notify being handled
    WindowTexts,       // u64 window                      -> TextList(it and its descendants)
    OsMajorVersion,    //                                 -> Result(major version)
    HasModuleExport,   // text module, text export, u32 load -> Result(0 or 1)
    FileVersion,       // text file name                  -> Result(dwFileVersionMS, or -1 when unreadable)
    // Host -> component.
    Result = 100, // u64 value
    Notify,       // u64 window, u32 notification, u64 wParam, u64 lParam, u32 has text, [text]
                  // (TDN_HYPERLINK_CLICKED: the link target replaces lParam)
    Done,         // i32 status, i32 button, i32 radio button, i32 verification
    TextList,     // u32 count, count x (u64 window, text class name, text window text)
    Failure,      // text message: the request could not be carried out
};

struct TWireFrame {
    TWireKind Kind{};
    std::vector<std::uint8_t> Payload;
};

class EWireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds a payload.
class TWireWriter {
public:
    TWireWriter &U32(std::uint32_t Value);
    TWireWriter &I32(std::int32_t Value) { return U32(std::uint32_t(Value)); }
    TWireWriter &U64(std::uint64_t Value);
    TWireWriter &Text(const std::u16string &Value);
    TWireWriter &OptionalText(const std::optional<std::u16string> &Value);
    TWireWriter &Bytes(const void *Data, std::size_t Size);
    // The frame with the payload written so far.
    std::vector<std::uint8_t> Frame(TWireKind Kind) const;

private:
    std::vector<std::uint8_t> FBytes;
};

// Reads a payload; running past its end throws EWireError.
class TWireReader {
public:
    explicit TWireReader(const std::vector<std::uint8_t> &Payload)
        : FData(Payload.data()), FEnd(Payload.data() + Payload.size())
    {}
    std::uint32_t U32();
    std::int32_t I32() { return std::int32_t(U32()); }
    std::uint64_t U64();
    std::u16string Text();
    std::optional<std::u16string> OptionalText();
    void Bytes(void *Data, std::size_t Size);
    bool AtEnd() const { return FData == FEnd; }

private:
    const std::uint8_t *FData;
    const std::uint8_t *FEnd;
};

// Size of a frame's head (kind and payload length), and the largest payload accepted.
constexpr std::size_t WireHeadSize = 8;
constexpr std::uint32_t WireMaxPayload = 64u << 20;

// Kind and payload length from a frame's first WireHeadSize bytes; EWireError for a payload
// above WireMaxPayload.
std::pair<TWireKind, std::uint32_t> DecodeWireHead(const std::uint8_t *Head);

void WriteRunContent(TWireWriter &Writer, const TNativeRunContent &Content);
TNativeRunContent ReadRunContent(TWireReader &Reader);

} // namespace Qor
