// Lines of a progress dialog's stdin, and the bytes of a pipe cut into lines.

#include "tools/cli/progressline.h"

#include <gtest/gtest.h>

#include "tests/cli/clitestsupport.h"

using namespace QorCli;

namespace {

// For an accepted line, text is what follows the marker; for an invalid one it is the line itself,
// which a message can then quote. Fields that a kind does not use are expected to be 0 or empty.
struct Line {
    const char *line;
    TProgressCommand::TKind kind;
    int percent;
    const char *text;
};

TEST(ProgressLineParser, EachLineKind)
{
    using C = TProgressCommand;
    // Numbers are rounded (42.6 gives 43) and then held within 0 to 100, so 150 gives 100 and -3
    // gives 0. In a "#" line "\t" becomes a tab and "\\" one backslash, while "\n" and the unknown
    // "\q" stay as two characters.
    const Line rows[] = {
        {"42", C::pcPercent, 42, ""},
        {"  7 ", C::pcPercent, 7, ""},
        {"42.6", C::pcPercent, 43, ""},
        {"150", C::pcPercent, 100, ""},
        {"-3", C::pcPercent, 0, ""},
        {"nan", C::pcInvalid, 0, "nan"},
        {"12abc", C::pcInvalid, 0, "12abc"},
        {"", C::pcNone, 0, ""},
        {"   ", C::pcNone, 0, ""},
        {"#Copying file 3", C::pcContent, 0, "Copying file 3"},
        {"# spaced ", C::pcContent, 0, "spaced"},
        {"#a\\nb\\tc\\\\d\\q", C::pcContent, 0, "a\\nb\tc\\d\\q"},
        {"#", C::pcContent, 0, ""},
        {"@Step two", C::pcInstruction, 0, "Step two"},
        {"!error", C::pcError, 0, ""},
        {"!Paused", C::pcPaused, 0, ""},
        {"! normal", C::pcNormal, 0, ""},
        {"!marquee", C::pcMarquee, 0, ""},
        {"!explode", C::pcInvalid, 0, "!explode"},
        {"hello", C::pcInvalid, 0, "hello"},
    };
    for (const Line &row : rows) {
        const TProgressCommand command = TProgressLineParser::parse(QString::fromUtf8(row.line));
        EXPECT_EQ(command.kind, row.kind) << row.line;
        EXPECT_EQ(command.percent, row.percent) << row.line;
        EXPECT_EQ(command.text, QString::fromUtf8(row.text)) << row.line;
    }
}

TEST(LineSplitter, WholeLinesAcrossChunks)
{
    // One splitter serves the whole test, because it keeps the unfinished line from one feed() to
    // the next.
    TLineSplitter splitter;
    EXPECT_EQ(splitter.feed("1"), QStringList());
    // The "1" held from the first call is joined to "0", and "#Dat" is held in its turn.
    EXPECT_EQ(splitter.feed("0\n#Dat"), QStringList({"10"}));
    // 0xC3 is the first of the two UTF-8 bytes of "ä". Decoding each chunk by itself would spoil
    // the character.
    EXPECT_EQ(splitter.feed("ei \xc3"), QStringList());
    // A character cut between two reads is whole again; "\r\n" ends a line as "\n" does.
    EXPECT_EQ(splitter.feed("\xa4\r\n\n50\n"), QStringList({QStringLiteral("#Datei ä"), "", "50"}));
    EXPECT_EQ(splitter.feed("@last"), QStringList());
    // The end of input ends the last line even without a newline. The second finish() returns
    // nothing, so a line is not handed out twice.
    EXPECT_EQ(splitter.finish(), QStringList({"@last"}));
    EXPECT_EQ(splitter.finish(), QStringList());
}

} // namespace
