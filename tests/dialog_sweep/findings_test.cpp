// Faults the sweep found over generated dialogs, one row each: the configuration of the seed is
// built, shown, expanded, clicked and updated live, and none of its steps shows the fault again.

#include "tests/support/dialogsweep.h"

#include <gtest/gtest.h>

namespace {

struct Finding {
    const char *name;
    std::uint64_t seed;
    const char *fault; // the start of the fault lines that must not come back
    friend void PrintTo(const Finding &f, std::ostream *os) { *os << f.name; }
};

class SweepFindings : public ::testing::TestWithParam<Finding> {};

TEST_P(SweepFindings, DoNotComeBack)
{
    const dialogsweep::Config config = dialogsweep::Generate(GetParam().seed);
    QStringList found;
    for (const QString &fault : dialogsweep::Exercise(config))
        if (fault.contains(QLatin1String(GetParam().fault)))
            found << fault;
    EXPECT_TRUE(found.isEmpty()) << config.Describe().toStdString() << "\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, SweepFindings,
                         ::testing::Values(
                             // Unchecked radio buttons: the style's outline at 1.1:1 on a near-black face.
                             Finding{"radio_ring_on_black", 4, "the indicator of Radio"},
                             // Unchecked radio buttons: the style's outline at 2.1:1 on the white face.
                             Finding{"radio_ring_on_white", 8, "the indicator of Radio"},
                             // A command link whose heading is wider than the screen: cut without its text anywhere.
                             Finding{"command_link_wider_than_the_screen", 4, "text needs"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
