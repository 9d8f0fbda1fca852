/*
 * Applies hits to a plain health record and checks which listeners it calls, in what order, and
 * what health is left. A journal attached to the three lists writes one line per call, so a single
 * comparison covers both the calls and their order.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "player/DamagableStats.h"

namespace rp {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Writes what each of the three lists said, in order.
struct Journal {
    std::vector<std::string> lines;
    void Damage(std::int32_t d) { lines.push_back("damage " + std::to_string(d)); }
    void Low() { lines.push_back("low"); }
    void Death() { lines.push_back("death"); }
    // The listeners hold a pointer to this journal, so it must stay in place for as long as the
    // record can still fire.
    void Attach(DamagableStats& s) {
        s.onDamage.Add({this, &Journal::Damage});
        s.onLowHealth.Add({this, &Journal::Low});
        s.onDeath.Add({this, &Journal::Death});
    }
};

DamagableStats Stats(std::int32_t health, std::int32_t low) {
    DamagableStats s;
    s.health = health;
    s.maxHealth = 100;
    s.lowHealth = low;
    return s;
}

TEST(DamagableStats, LowHealthFiresAtTheThresholdAndOnEveryHitBelowItBeforeDeath) {
    DamagableStats s = Stats(100, 20);
    Journal j;
    j.Attach(s);
    // Health runs 100, 20, 15, -5, and a value equal to the threshold of 20 already counts as low.
    s.GiveDamage(80);  // exactly at the threshold
    s.GiveDamage(5);
    s.GiveDamage(20);  // the fatal hit is low health first
    EXPECT_THAT(j.lines, ElementsAre("damage 80", "low", "damage 5", "low", "damage 20", "low", "death"));
    EXPECT_EQ(s.health, -5);
    EXPECT_TRUE(s.isDead);
}

TEST(DamagableStats, OverkillGoesNegativeAndADeadRecordIgnoresFurtherHits) {
    DamagableStats s = Stats(5, -20);
    Journal j;
    j.Attach(s);
    s.GiveDamage(20);
    EXPECT_EQ(s.health, -15);
    EXPECT_THAT(j.lines, ElementsAre("damage 20", "death"));  // -15 is above a threshold of -20

    j.lines.clear();
    s.GiveDamage(30);
    EXPECT_EQ(s.health, -15);
    EXPECT_THAT(j.lines, IsEmpty());
}

TEST(DamagableStats, AHitOfZeroIsStillAHit) {
    DamagableStats s = Stats(50, 20);
    Journal j;
    j.Attach(s);
    // 50 is above the threshold of 20, so damage is the one list that fires.
    s.GiveDamage(0);
    EXPECT_EQ(s.health, 50);
    EXPECT_THAT(j.lines, ElementsAre("damage 0"));
}

TEST(DamagableStats, AnEnormousHitSaturatesInsteadOfWrappingBackToLife) {
    // Health is below zero but isDead is not yet set, so the hit is still taken. The true result,
    // -2147483657, is 9 below the smallest 32-bit value; wrapped round it would be 2147483639, a
    // healthy number.
    DamagableStats s = Stats(-10, 20);
    Journal j;
    j.Attach(s);
    s.GiveDamage(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.health, std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(s.isDead);
    EXPECT_THAT(j.lines, ElementsAre("damage 2147483647", "low", "death"));
}

}  // namespace
}  // namespace rp
