/*
 * Checks the string helpers of the markup lexer one at a time: colours, case-insensitive search,
 * integer prefixes, attribute values, text rewriting and entity replacement. Most tests compare a
 * call with a literal result, so odd inputs such as a missing quote or an overflowing number are
 * pinned as exact values. Entities are checked twice, first against a short table and then, on
 * random texts, against a slow reference loop built from ReplaceFirstNoCase. That loop is itself
 * run through the table, which is what lets the random test use it as the measure.
 */
#include "taskdialog/markup/markup.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

#include <climits>

using namespace Qor;

TEST(MarkupLexer, ColorFromNameKnowsTheWholeTable)
{
    // Plain colours hold red in the lowest byte and blue in the third, so clred is 0x000000FF and
    // clblue 0x00FF0000. From clbackground on, the values are the top bit plus a small index, not
    // colour channels.
    const struct {
        const char *name;
        TColor value;
    } table[] = {
        {"clred", 0x000000FF},
        {"clblack", 0x00000000},
        {"clblue", 0x00FF0000},
        {"clgreen", 0x00008000},
        {"claqua", 0x00FFFF00},
        {"clyellow", 0x0000FFFF},
        {"clfuchsia", 0x00FF00FF},
        {"clwhite", 0x00FFFFFF},
        {"cllime", 0x0000FF00},
        {"clsilver", 0x00C0C0C0},
        {"clgray", 0x00808080},
        {"clolive", 0x00008080},
        {"clnavy", 0x00800000},
        {"clpurple", 0x00800080},
        {"clteal", 0x00808000},
        {"clmaroon", 0x00000080},
        {"clbackground", 0x80000001},
        {"clactivecaption", 0x80000002},
        {"clinactivecaption", 0x80000003},
        {"clmenu", 0x80000004},
        {"clwindow", 0x80000005},
        {"clwindowframe", 0x80000006},
        {"clmenutext", 0x80000007},
        {"clwindowtext", 0x80000008},
        {"clcaptiontext", 0x80000009},
        {"clactiveborder", 0x8000000A},
        {"clinactiveborder", 0x8000000B},
        {"clappworkspace", 0x8000000C},
        {"clhighlight", 0x8000000D},
        {"clhighlighttext", 0x8000000E},
        {"clbtnface", 0x8000000F},
        {"clbtnshadow", 0x80000010},
        {"clgraytext", 0x80000011},
        {"clbtntext", 0x80000012},
        {"clinactivecaptiontext", 0x80000013},
        {"clbtnhighlight", 0x80000014},
        {"cl3ddkshadow", 0x80000015},
        {"cl3dlight", 0x80000016},
        {"clinfotext", 0x80000017},
        {"clinfobk", 0x80000018},
    };
    for (const auto &entry : table)
        EXPECT_EQ(ColorFromName(QString::fromLatin1(entry.name)), entry.value) << entry.name;
    // Exact and case-sensitive; HTML names without the prefix are unknown.
    EXPECT_EQ(ColorFromName(u"clRed"), 0u);
    EXPECT_EQ(ColorFromName(u"red"), 0u);
    // An unknown or empty name gives 0, which is also the value of clblack, so the result alone
    // cannot tell the two apart.
    EXPECT_EQ(ColorFromName(u""), 0u);
}

TEST(MarkupLexer, HexColours)
{
    EXPECT_EQ(HexPairValue(u"FF"), 255);
    EXPECT_EQ(HexPairValue(u"0A"), 10);
    // Fewer than two digits give 0, not the value of the single digit.
    EXPECT_EQ(HexPairValue(u"F"), 0);
    EXPECT_EQ(HexPairValue(u"GG"), 16 * 16 + 16); // no validation: G counts 16
    // The first pair goes into the lowest byte and absent pairs count as 0, so "#FF" is pure red.
    // With three pairs the byte order is turned round: "#123456" becomes 0x00563412.
    EXPECT_EQ(ColorFromHex(u"#FF"), 0x000000FFu);
    EXPECT_EQ(ColorFromHex(u"#0000FF"), 0x00FF0000u);
    EXPECT_EQ(ColorFromHex(u"#123456"), 0x00563412u);
    EXPECT_EQ(ColorFromHex(u"#"), 0u);
    EXPECT_EQ(MarkupColorValue(u"#0000ff"), 0x00FF0000u);
    // Unlike ColorFromName, which rejects "clRed" above, this lookup accepts a name in any case.
    EXPECT_EQ(MarkupColorValue(u"ClRed"), 0x000000FFu);
    EXPECT_EQ(MarkupColorValue(u"red"), 0u);
}

TEST(MarkupLexer, PosNoCase)
{
    // Positions count from 1, which leaves 0 free to mean not found; an empty search text counts
    // as not found too.
    EXPECT_EQ(PosNoCase(u"b", u"aBc"), 2);
    EXPECT_EQ(PosNoCase(u"ABC", u"xxabc"), 3);
    EXPECT_EQ(PosNoCase(u"x", u"abc"), 0);
    EXPECT_EQ(PosNoCase(u"abcd", u"abc"), 0);
    EXPECT_EQ(PosNoCase(u"", u"abc"), 0);
}

TEST(MarkupLexer, LeadingInt)
{
    // "clean" is true only if the whole text converts: leading blanks are allowed, a trailing one
    // is not. "$", "0x" and "X" introduce hexadecimal, so "x1g" yields 1 and stops at the g.
    // Saturation still counts as clean, and the negative limit is -INT_MAX, not INT_MIN.
    const struct {
        const char16_t *text;
        int value;
        bool clean;
    } table[] = {
        {u"12", 12, true},
        {u"  -5", -5, true},
        {u"+7", 7, true},
        {u"-5x", 5, false}, // the sign applies only when the whole text converts
        {u"12abc", 12, false},
        {u"$1F", 31, true},
        {u"0x10", 16, true},
        {u"X10", 16, true},
        {u"x1g", 1, false},
        {u"", 0, false},
        {u"-", 0, false},
        {u"12 ", 12, false},
        {u"99999999999999999999", INT_MAX, true}, // saturates
        {u"-99999999999999999999", -INT_MAX, true},
        {u"$FFFFFFFFFF", INT_MAX, true},
    };
    for (const auto &row : table) {
        // Starts as the opposite of the expected flag, so a call that left it unwritten would fail
        // the check below.
        bool clean = !row.clean;
        EXPECT_EQ(LeadingInt(QStringView(row.text), &clean), row.value) << QString::fromUtf16(row.text).toStdString();
        EXPECT_EQ(clean, row.clean) << QString::fromUtf16(row.text).toStdString();
    }
}

TEST(MarkupLexer, AttributeValueRule)
{
    bool found = false;
    // First occurrence counts, wherever it stands: COLOR inside BGCOLOR.
    EXPECT_EQ(MarkupAttribute(u"FONT BGCOLOR=\"y\" COLOR=\"x\"", u"COLOR", &found), u"y");
    EXPECT_TRUE(found);
    // The blank in front of the name skips the match inside BGCOLOR and reaches the attribute that
    // stands alone.
    EXPECT_EQ(MarkupAttribute(u"FONT BGCOLOR=\"y\" COLOR=\"x\"", u" COLOR"), u"x");
    // Case-insensitive search, case preserved in the value.
    EXPECT_EQ(MarkupAttribute(u"img src=\"Pic.PNG\"", u"SRC"), u"Pic.PNG");
    // Unquoted values and values without a closing quote are empty.
    EXPECT_EQ(MarkupAttribute(u"FONT COLOR=red", u"COLOR", &found), u"");
    // The name was present although its value came back empty; the flag separates this from a
    // missing attribute.
    EXPECT_TRUE(found);
    EXPECT_EQ(MarkupAttribute(u"FONT COLOR=\"red", u"COLOR"), u"");
    EXPECT_EQ(MarkupAttribute(u"FONT SIZE=\"3\"", u"COLOR", &found), u"");
    EXPECT_FALSE(found);
}

TEST(MarkupLexer, TextUtilities)
{
    QString text = QStringLiteral("a&AMP;b&amp;");
    // Only the first match is replaced, in place; the second "&amp;" stays. The return value says
    // whether anything changed, and sweepEntities loops on it.
    EXPECT_TRUE(ReplaceFirstNoCase(u"&amp;", u"&&", text));
    EXPECT_EQ(text, QStringLiteral("a&&b&amp;"));
    EXPECT_FALSE(ReplaceFirstNoCase(u"&quot;", u"\"", text));

    // Only the first "<#...>" loses its brackets. Without a closing bracket, as in the last case,
    // the "<" is still dropped.
    EXPECT_EQ(UnwrapHashTag(u"a<#b>c<#d>"), QStringLiteral("a#bc<#d>"));
    EXPECT_EQ(UnwrapHashTag(u"plain"), QStringLiteral("plain"));
    EXPECT_EQ(UnwrapHashTag(u"a<#b"), QStringLiteral("a#b"));

    // Each carriage return becomes the tag and each line feed vanishes, so "\r\n" gives one break
    // and a lone "\n" joins b and c.
    EXPECT_EQ(LineBreaksToTags(u"a\r\nb\nc\rd", true), QStringLiteral("a<BR>bc<BR>d"));
    EXPECT_EQ(LineBreaksToTags(u"a\r\nb\nc\rd", false), QStringLiteral("abcd"));
}

namespace {

// The entity replacement as the rules state it: sweeps of ReplaceFirstNoCase until one changes nothing.
QString sweepEntities(QString text)
{
    static const std::pair<const char16_t *, const char16_t *> entities[] = {
        {u"&amp;", u"&&"},        {u"&quot;", u"\""},      {u"&sect;", u"\u00A7"},
        {u"&permil;", u"\u2030"}, {u"&reg;", u"\u00AE"},   {u"&copy;", u"\u00A9"},
        {u"&para;", u"\u00B6"},   {u"&trade;", u"\u2122"}, {u"&euro;", u"\u20AC"},
    };
    bool any = text.contains(QLatin1Char('&'));
    // Ends because every replacement is shorter than its entity. "&amp;amp;" takes two changing
    // sweeps, to "&&amp;" and then "&&&", and a third that finds nothing.
    while (any) {
        any = false;
        for (const auto &[find, rep] : entities)
            any |= ReplaceFirstNoCase(QStringView(find), QStringView(rep), text);
    }
    return text;
}

} // namespace

TEST(MarkupLexer, EntitiesOfTheFirstGroup)
{
    const struct {
        const char16_t *in;
        const char16_t *out;
    } table[] = {
        {u"a &amp; b", u"a && b"},
        {u"&AMP;", u"&&"},
        {u"&amp;quot;", u"&\""}, // a replacement that forms a new entity is replaced too
        {u"&amp;amp;", u"&&&"},
        {u"&quot;&sect;&permil;&reg;&copy;&para;&trade;&euro;", u"\"\u00A7\u2030\u00AE\u00A9\u00B6\u2122\u20AC"},
        {u"&nbsp;&lt;&gt;&#65;", u"&nbsp;&lt;&gt;&#65;"}, // second group and numeric references stay
        {u"&am p;", u"&am p;"},
    };
    for (const auto &row : table) {
        EXPECT_EQ(ReplaceMarkupEntities(QStringView(row.in)), QString::fromUtf16(row.out));
        // Holds the reference to the same literals, so that the random comparison below does not
        // rest on an unchecked loop.
        EXPECT_EQ(sweepEntities(QString::fromUtf16(row.in)), QString::fromUtf16(row.out));
    }
}

TEST(MarkupLexer, LinearEntityReplacementEqualsTheSweeps)
{
    // Random texts over an alphabet dense in entity fragments.
    const QStringList parts = {QStringLiteral("&"),  QStringLiteral("amp;"),  QStringLiteral("AMP"),
                               QStringLiteral(";"),  QStringLiteral("quot;"), QStringLiteral("euro"),
                               QStringLiteral("&a"), QStringLiteral("mp;"),   QStringLiteral("x"),
                               QStringLiteral(" "),  QStringLiteral("&reg;"), QStringLiteral("Q")};
    // The fixed seed makes every run produce the same texts, so a failure can be repeated.
    QRandomGenerator rng(1234);
    for (int i = 0; i < 3000; ++i) {
        QString text;
        // The upper bound is exclusive: 1 to 13 parts. Entities also arise across the joins, as
        // "&a" followed by "mp;" does.
        const int n = rng.bounded(1, 14);
        for (int k = 0; k < n; ++k)
            text += parts[rng.bounded(int(parts.size()))];
        ASSERT_EQ(ReplaceMarkupEntities(text), sweepEntities(text)) << text.toStdString();
    }
}
