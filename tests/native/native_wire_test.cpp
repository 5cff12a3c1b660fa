/*
 * Checks that a run's content survives being written to a frame and read back, that damaged frames
 * throw EWireError, and that a built record resolves to the content its slots name. The first two
 * tests share one sample and take the frame apart by hand: the head gives kind and payload length,
 * and the reader gets the bytes after it. The last test starts from a dialog component and needs
 * no frame.
 */
#include "scriptedhost.h"
#include "taskdialog/native/nativehostwire.h"
#include "taskdialog/native/nativetaskdialog.h"
#include "taskdialog/qortaskdialog.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// Instruction stays unset, so the round trip can tell an absent text from the empty Content.
TNativeRunContent sampleContent()
{
    TNativeRunContent content;
    content.Record.cbSize = 96;
    content.Record.dwFlags = TDF_USE_HICON_MAIN | TDF_CALLBACK_TIMER;
    content.Record.nDefaultButton = -7;
    content.Title = u"Title \u00e9\u4e2d";
    content.Content = u"";                           // present but empty differs from absent
    // The explicit length 7 is needed: built from the pointer alone, the string would end at the
    // zero and hold 4 units.
    content.Footer = std::u16string(u"Foot\0er", 7); // a zero unit inside survives
    content.Buttons = {{100, u"One"}, {101, u"Two\nlines"}};
    content.RadioButtons = {{200, u"R"}};
    content.MainIcon = {2, 1, {0xFF102030u, 0x00ABCDEFu}};
    return content;
}

} // namespace

TEST(NativeHostWire, RunContentRoundTripsThroughAFrame)
{
    const TNativeRunContent content = sampleContent();
    TWireWriter writer;
    WriteRunContent(writer, content);
    const std::vector<std::uint8_t> frame = writer.Frame(TWireKind::Run);

    const auto [kind, length] = DecodeWireHead(frame.data());
    EXPECT_EQ(kind, TWireKind::Run);
    // The length leaves out the head: a frame of WireHeadSize + n bytes announces n.
    ASSERT_EQ(length, frame.size() - WireHeadSize);
    const std::vector<std::uint8_t> payload(frame.begin() + WireHeadSize, frame.end());
    TWireReader reader(payload);
    const TNativeRunContent read = ReadRunContent(reader);
    // Bytes left over would mean that writer and reader disagree on the layout.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(read == content);
    EXPECT_EQ(std::memcmp(&read.Record, &content.Record, sizeof content.Record), 0);
    EXPECT_FALSE(read.Instruction.has_value());
    EXPECT_TRUE(read.Content.has_value());
}

TEST(NativeHostWire, DamagedFramesAreRefused)
{
    TWireWriter writer;
    WriteRunContent(writer, sampleContent());
    const std::vector<std::uint8_t> frame = writer.Frame(TWireKind::Run);
    const std::vector<std::uint8_t> payload(frame.begin() + WireHeadSize, frame.end());

    // Every cut of the payload runs short somewhere.
    for (std::size_t cut : {std::size_t(0), std::size_t(50), payload.size() / 2, payload.size() - 1}) {
        SCOPED_TRACE(cut);
        // The longest cut loses a single byte, so even the last field read needs its length check.
        const std::vector<std::uint8_t> shortPayload(payload.begin(), payload.begin() + std::ptrdiff_t(cut));
        TWireReader reader(shortPayload);
        EXPECT_THROW(ReadRunContent(reader), EWireError);
    }

    TWireWriter head;
    // This head, kind then length, travels as the payload of another frame; adding WireHeadSize
    // below steps over that frame's own head.
    head.U32(std::uint32_t(TWireKind::Run)).U32(WireMaxPayload + 1);
    EXPECT_THROW(DecodeWireHead(head.Frame(TWireKind::Result).data() + WireHeadSize), EWireError);

    // An icon whose pixel count disagrees with its size.
    TNativeRunContent bad = sampleContent();
    // 3 x 1 asks for three pixels while two are carried.
    bad.MainIcon.Width = 3;
    TWireWriter badWriter;
    WriteRunContent(badWriter, bad);
    const std::vector<std::uint8_t> badFrame = badWriter.Frame(TWireKind::Run);
    const std::vector<std::uint8_t> badPayload(badFrame.begin() + WireHeadSize, badFrame.end());
    TWireReader badReader(badPayload);
    EXPECT_THROW(ReadRunContent(badReader), EWireError);
}

TEST(NativeHostWire, ResolvedContentNamesWhatTheRecordPointsTo)
{
    ScriptedHost host;
    TCustomQorTaskDialog d;
    // Backslash and n are two characters here: the title ends up with a line break, the expanded
    // text keeps both.
    d.SetTitle(QStringLiteral("A\\nB"));
    d.SetExpandedText(QStringLiteral("C\\nD"));
    d.SetCustomButtons({QStringLiteral("Go"), QStringLiteral("Stop")});
    d.SetRadioCaptions({QStringLiteral("Left")});
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(qRgba(255, 0, 0, 255));
    d.SetCustomIcon(QIcon(QPixmap::fromImage(red)));
    TTaskDialogConfig config;
    TNativeRunStorage storage;
    BuildTaskDialogConfig(d, host, config, storage);

    const TNativeRunContent content = ResolveRunContent(config, storage);
    EXPECT_EQ(std::memcmp(&content.Record, &config, sizeof config), 0);
    EXPECT_EQ(content.Title, std::u16string(u"A\nB"));
    EXPECT_EQ(content.ExpandedText, std::u16string(u"C\\nD"));
    EXPECT_FALSE(content.Instruction.has_value());
    EXPECT_EQ(content.Buttons, (std::vector<TNativeRunButton>{{100, u"Go"}, {101, u"Stop"}}));
    EXPECT_EQ(content.RadioButtons, (std::vector<TNativeRunButton>{{200, u"Left"}}));
    ASSERT_EQ(content.MainIcon.Width, 32u);
    ASSERT_EQ(content.MainIcon.Pixels.size(), 32u * 32u);
    // Index 16 * 32 + 16 = 528 is row 16, column 16, red whether the 16-pixel image was stretched
    // or centred over 8 to 23.
    EXPECT_EQ(content.MainIcon.Pixels[16 * 32 + 16], 0xFFFF0000u);
}
