// Faults the sweep found over generated dialogs, one row each: the configuration of the seed is
// built, shown, expanded, clicked and updated live, and none of its steps shows the fault again.
// A row runs on the screen it was found on (each screen's run takes the rows named after it).

#include "tests/support/dialogsweep.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

using dialogsweep::Scope;

struct Finding {
    const char *name;
    const char *screen; // logical size, as the sweep's runs name their screens
    Scope scope;
    std::uint64_t seed;
    const char *fault; // a part of the fault lines that must not come back
    friend void PrintTo(const Finding &f, std::ostream *os) { *os << f.screen << "_" << f.name; }
};

class SweepFindings : public ::testing::TestWithParam<Finding> {};

TEST_P(SweepFindings, DoNotComeBack)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_EQ(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()).toStdString(), GetParam().screen)
        << "the row runs on the screen it was found on";
    const dialogsweep::Config config = dialogsweep::Generate(GetParam().seed, GetParam().scope);
    QStringList found;
    for (const QString &fault : dialogsweep::Exercise(config))
        if (fault.contains(QLatin1String(GetParam().fault)))
            found << fault;
    EXPECT_TRUE(found.isEmpty()) << config.Describe().toStdString() << "\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SweepFindings,
    ::testing::Values(
        // Unchecked radio buttons: the style's outline at 1.1:1 on a near-black face.
        Finding{"radio_ring_on_black", "800x600", Scope::Everything, 4, "the indicator of Radio"},
        // Unchecked radio buttons: the style's outline at 2.1:1 on the white face.
        Finding{"radio_ring_on_white", "800x600", Scope::Everything, 8, "the indicator of Radio"},
        // A command link whose heading is wider than the screen: cut without its text anywhere.
        Finding{"command_link_wider_than_the_screen", "800x600", Scope::Everything, 4, "text needs"},
        // An instruction whose widest line, rounded to whole pixels, breaks once more in the label.
        Finding{"instruction_wrapped_in_its_own_width", "800x600", Scope::WithinTheScreen, 115, "Instr text is"},
        // A client as wide as the screen, moved before it was framed: its frame stood 2 px off it.
        Finding{"client_as_wide_as_the_screen", "800x600", Scope::WithinTheScreen, 122, "the frame"},
        // A date picker at 15 pt is taller than the input row's room: it reached over the band.
        Finding{"date_picker_at_a_large_font", "800x600", Scope::WithinTheScreen, 153, "QDateEdit"},
        // The verification box below the expand button reached over the footer line.
        Finding{"verification_box_below_the_expand_button", "1024x768", Scope::WithinTheScreen, 253, "Verification"},
        // At the screen's height limit a fresh build allowed for a frame before the window was
        // framed, a live update laid out for the real one: heights and scroll bars differed.
        Finding{"live_update_at_the_height_limit", "800x600", Scope::WithinTheScreen, 6, "differs from a fresh build"},
        // The same, for a narrow dialog whose instruction is updated.
        Finding{"narrow_dialog_at_the_height_limit", "800x600", Scope::WithinTheScreen, 269,
                "differs from a fresh build"},
        // The style shows the default button alike with the focus and without: no mark of the focus.
        Finding{"default_button_focused", "800x600", Scope::WithinTheScreen, 6, "OK shows no mark"},
        // The style's focus on push buttons, radio buttons and the verification box is a tint at
        // under 3:1 against their look without it; a memo shows only its caret.
        Finding{"push_button_focus_on_light", "800x600", Scope::WithinTheScreen, 45, "the focus mark of Button0"},
        Finding{"radio_button_focus_on_black", "800x600", Scope::WithinTheScreen, 59, "the focus mark of Radio0"},
        Finding{"verification_box_focus_on_dark", "800x600", Scope::WithinTheScreen, 46,
                "the focus mark of Verification"},
        Finding{"memo_with_only_its_caret", "800x600", Scope::WithinTheScreen, 97, "the focus mark of QPlainTextEdit"},
        // An instruction word longer than a line: the label breaks at blanks only, and ran past the client.
        Finding{"instruction_word_longer_than_a_line", "800x600", Scope::Everything, 4, "Instr ("},
        // A long instruction's height bound came from the frame as known: a fresh build, before the window was framed, cut it to fewer lines than a live update.
        Finding{"long_instruction_updated_at_the_height_limit", "800x600", Scope::Everything, 162,
                "differs from a fresh build"}),
    [](const auto &info) { return std::string(info.param.screen) + "_" + info.param.name; });

// Faults the dialog form fuzzer found, one row each, as the configuration that shows them.
struct FuzzFinding {
    const char *name;
    const char *screen;
    void (*make)(dialogsweep::Config &);
    const char *fault;
    friend void PrintTo(const FuzzFinding &f, std::ostream *os) { *os << f.screen << "_" << f.name; }
};

class FuzzFindings : public ::testing::TestWithParam<FuzzFinding> {};

TEST_P(FuzzFindings, DoNotComeBack)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_EQ(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()).toStdString(), GetParam().screen)
        << "the row runs on the screen it was found on";
    dialogsweep::Config config;
    config.Screen = screen;
    config.Title = QStringLiteral("T");
    config.Instruction = QStringLiteral("I");
    config.Content = QStringLiteral("Short");
    GetParam().make(config);
    QStringList found;
    for (const QString &fault : dialogsweep::Exercise(config))
        if (fault.contains(QLatin1String(GetParam().fault)))
            found << fault;
    EXPECT_TRUE(found.isEmpty()) << config.Describe().toStdString() << "\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

// Words up to Length characters.
QString longText(int Length)
{
    QString text;
    while (text.size() < Length)
        text += QStringLiteral("Line %1: see the link and bold text. ").arg(text.size());
    return text.left(Length);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FuzzFindings,
    ::testing::Values(
        // A 20 000-character verification caption: the box reached 134 838 px past the client.
        FuzzFinding{"verification_caption_wider_than_the_screen", "800x600",
                    [](dialogsweep::Config &c) { c.VerificationText = longText(20000); }, "Verification"},
        // A 20 000-character radio caption: cut at the client's edge.
        FuzzFinding{"radio_caption_wider_than_the_screen", "800x600",
                    [](dialogsweep::Config &c) { c.RadioCaptions = {longText(20000)}; }, "Radio0 caption"}),
    [](const auto &info) { return std::string(info.param.screen) + "_" + info.param.name; });

} // namespace
