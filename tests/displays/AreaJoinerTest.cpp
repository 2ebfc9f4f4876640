#include "AreaJoiner.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Areas given left to right are joined while the box around them paints at
// most the allowance more than they do, and passed on as they were otherwise.
namespace
{
    using Area = juce::Rectangle<int>;

    struct JoinCase
    {
        const char* name;
        std::vector<Area> given;
        std::vector<Area> repainted;

        friend std::ostream& operator<< (std::ostream& os, const JoinCase& c) { return os << c.name; }
    };

    class AreaJoinerTest : public ::testing::TestWithParam<JoinCase>
    {
    };

    constexpr int allowance = 1000;

    TEST_P (AreaJoinerTest, JoinsNeighboursWhileTheyAddFewPixels)
    {
        std::vector<Area> repainted;
        AreaJoiner joiner (allowance, [&] (Area area) { repainted.push_back (area); });

        for (const auto& area : GetParam().given)
            joiner.add (area);

        // The last area is held until finish, in case another joins it.
        auto passedOnBefore = GetParam().repainted;
        if (! passedOnBefore.empty())
            passedOnBefore.pop_back();
        EXPECT_EQ (repainted, passedOnBefore);

        joiner.finish();
        EXPECT_EQ (repainted, GetParam().repainted);

        // Nothing is held back for a second finish.
        joiner.finish();
        EXPECT_EQ (repainted.size(), GetParam().repainted.size());
    }

    INSTANTIATE_TEST_SUITE_P (Cases, AreaJoinerTest, ::testing::Values (
        JoinCase { "Nothing", {}, {} },
        JoinCase { "EmptyAreasAreLeftOut", { { 0, 0, 10, 0 }, { 10, 0, 0, 10 } }, {} },
        JoinCase { "OneArea", { { 5, 6, 7, 8 } }, { { 5, 6, 7, 8 } } },
        // Strips of the same rows join at no cost, however many.
        JoinCase { "StripsOfTheSameRows", { { 0, 10, 64, 50 }, { 64, 10, 64, 50 }, { 128, 10, 64, 50 } },
                   { { 0, 10, 192, 50 } } },
        // The box adds five rows of 64 pixels above one and below the other.
        JoinCase { "RowsALittleApart", { { 0, 10, 64, 50 }, { 64, 15, 64, 50 } }, { { 0, 10, 128, 55 } } },
        // Exactly the allowance more is still joined; one row more is not.
        JoinCase { "JustWithin", { { 0, 0, 100, 10 }, { 100, 0, 100, 20 } }, { { 0, 0, 200, 20 } } },
        JoinCase { "JustBeyond", { { 0, 0, 100, 10 }, { 100, 0, 100, 21 } }, { { 0, 0, 100, 10 }, { 100, 0, 100, 21 } } },
        // Far apart, the box would paint the whole gap between them.
        JoinCase { "FarApart", { { 0, 0, 64, 100 }, { 576, 0, 64, 100 } }, { { 0, 0, 64, 100 }, { 576, 0, 64, 100 } } },
        // A run is passed on where the next strip would cost too much, and
        // the strips after it join afresh.
        JoinCase { "TwoRuns",
                   { { 0, 0, 64, 20 }, { 64, 0, 64, 20 }, { 128, 200, 64, 20 }, { 192, 200, 64, 20 } },
                   { { 0, 0, 128, 20 }, { 128, 200, 128, 20 } } }),
    CaseName());
}
