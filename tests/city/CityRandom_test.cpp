/*
 * Checks the city's random source. Streams are compared as whole runs of raw draws: equal seeds
 * must replay one run, and a different seed or stage name must give another. Bounded draws are
 * sampled 2000 times per range, to see both that they keep inside it and that whole numbers leave
 * no value out.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/city/CityRandom.h"

namespace rp {
namespace {

TEST(CityRandom, SameSeedSameStreamOtherSeedOtherStream) {
    CityRandom a(7), b(7), c(8);
    std::vector<std::uint64_t> first, second, other;
    for (int i = 0; i < 64; ++i) {
        first.push_back(a.NextBits());
        second.push_back(b.NextBits());
        other.push_back(c.NextBits());
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

TEST(CityRandom, EachStageOfASeedHasItsOwnStream) {
    const auto draws = [](CityRandom r) {
        std::vector<std::uint64_t> v;
        for (int i = 0; i < 16; ++i) v.push_back(r.NextBits());
        return v;
    };
    const auto parking = draws(CityRandom::ForStage(7, "parking"));
    EXPECT_EQ(draws(CityRandom::ForStage(7, "parking")), parking);
    std::set<std::vector<std::uint64_t>> streams{parking, draws(CityRandom(7))};
    // The set refuses a run it already holds, so second is true only if this stream differs from
    // those before it.
    EXPECT_TRUE(streams.insert(draws(CityRandom::ForStage(7, "buildings"))).second);
    EXPECT_TRUE(streams.insert(draws(CityRandom::ForStage(8, "parking"))).second);
    EXPECT_TRUE(streams.insert(draws(CityRandom::ForStage(7, "parkin"))).second);
    EXPECT_EQ(streams.size(), 5u);
}

TEST(CityRandom, DrawsStayInTheirRangesAndReachEveryWholeNumber) {
    CityRandom r(12345);
    struct Case {
        int lo;
        int hi;
    };
    for (const Case c : {Case{0, 0}, Case{0, 2}, Case{-3, 3}, Case{5, 4}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.RangeInclusive(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            // The inverted range {5, 4} must give its low end: both limits become 5, and the
            // expected count is max(1, 4 - 5 + 1) = 1.
            ASSERT_LE(v, std::max(c.lo, c.hi));
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), std::max(1, c.hi - c.lo + 1)) << c.lo << ".." << c.hi;
    }
    for (int i = 0; i < 2000; ++i) {
        const float v = r.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
    }
}

}  // namespace
}  // namespace rp
