/*
 * Exercises named timers on a component: one-shot, repeating, restarted, cancelled and orphaned.
 * The fixture steps in frames of 0.1 s, and a timer fires on the first frame whose game time
 * reaches its due time, so expected times are multiples of 0.1. Tests advance the world around the
 * due times and then look at what fired.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Objects.h"
#include "platform/time/Clock.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

struct Ticker : Component {
    std::vector<float> firedAt;
    // Records game time, not real time, so the entries can be compared with the delays directly.
    void Fire() { firedAt.push_back(Time::time()); }
};

class Timers : public ::testing::Test {
protected:
    TestWorld world{0.1f};
    Ticker& ticker = SceneObject::Create("t").AddComponent<Ticker>();
};

TEST_F(Timers, InvokeRunsOnceAfterItsDelay) {
    ticker.Invoke("Fire", 0.35f, [this] { ticker.Fire(); });
    EXPECT_TRUE(ticker.IsInvoking("Fire"));
    world.Advance(0.3f);
    EXPECT_TRUE(ticker.firedAt.empty());
    world.Advance(1.0f);
    ASSERT_EQ(ticker.firedAt.size(), 1u);
    // Due at 0.35 s, between two frames, so it fires on the frame that reaches 0.4 s.
    EXPECT_NEAR(ticker.firedAt[0], 0.4f, 1e-4f);
    EXPECT_FALSE(ticker.IsInvoking("Fire"));
}

TEST_F(Timers, StartingARunningTimerRestartsIt) {
    ticker.Invoke("Fire", 0.5f, [this] { ticker.Fire(); });
    world.Advance(0.4f);
    // Restarting at 0.4 s moves the due time from 0.5 to 0.9 s. Nothing has fired by 0.8 s, and
    // the one call comes before 1.0 s.
    ticker.Invoke("Fire", 0.5f, [this] { ticker.Fire(); });
    world.Advance(0.4f);
    EXPECT_TRUE(ticker.firedAt.empty()) << "the first schedule was replaced";
    world.Advance(0.2f);
    EXPECT_EQ(ticker.firedAt.size(), 1u);
}

// An ended timer leaves its storage to the next one; nothing of the old one may come with it.
TEST_F(Timers, ATimerStartedAfterOthersEndedKeepsOnlyItsOwnNameAndAction) {
    std::vector<std::string> fired;
    ticker.Invoke("A", 0.1f, [&] { fired.push_back("A"); });
    ticker.Invoke("AVeryLongTimerNameIndeed", 0.1f, [&] { fired.push_back("long"); });
    // Ends both timers before any frame runs, so neither "A" nor "long" may show up in the list.
    ticker.CancelInvoke();
    ticker.Invoke("B", 0.2f, [&] { fired.push_back("B"); });
    ticker.InvokeRepeating("AnotherVeryLongTimerName", 0.1f, 0.1f, [&] { fired.push_back("repeat"); });
    EXPECT_FALSE(ticker.IsInvoking("A"));
    EXPECT_FALSE(ticker.IsInvoking("AVeryLongTimerNameIndeed"));
    EXPECT_TRUE(ticker.IsInvoking("B"));
    EXPECT_TRUE(ticker.IsInvoking("AnotherVeryLongTimerName"));
    world.Advance(0.3f);
    // The repeating timer is due at 0.1, 0.2 and 0.3 s and B at 0.2 s. On that shared frame B,
    // which was started earlier, comes first.
    EXPECT_EQ(fired, (std::vector<std::string>{"repeat", "B", "repeat", "repeat"}));
}

TEST_F(Timers, RepeatingTimerCancelsByNameOrAll) {
    ticker.InvokeRepeating("Fire", 0.2f, 0.5f, [this] { ticker.Fire(); });
    ticker.InvokeRepeating("Other", 0.1f, 0.1f, [] {});
    world.Advance(1.25f);
    EXPECT_EQ(ticker.firedAt.size(), 3u);  // 0.2, 0.7, 1.2
    ticker.CancelInvoke("Fire");
    EXPECT_TRUE(ticker.IsInvoking("Other"));
    // Covers 1.7 and 2.2 s, when "Fire" would have been due again had it not been cancelled.
    world.Advance(1.0f);
    EXPECT_EQ(ticker.firedAt.size(), 3u);
    ticker.CancelInvoke();
    EXPECT_FALSE(ticker.IsInvoking("Other"));
}

TEST_F(Timers, KeepRunningWhileDisabledStandStillWhilePausedAndEndWithTheirOwner) {
    ticker.InvokeRepeating("Fire", 0.1f, 0.1f, [this] { ticker.Fire(); });
    // Disabling the component does not hold its timers: they still fire at 0.1, 0.2 and 0.3 s.
    ticker.SetEnabled(false);
    world.Advance(0.3f);
    EXPECT_EQ(ticker.firedAt.size(), 3u);

    Time::SetTimeScale(0.0f);
    world.Advance(1.0f);
    EXPECT_EQ(ticker.firedAt.size(), 3u);
    // Time has to run again before the next part, or a count of zero would prove nothing.
    Time::SetTimeScale(1.0f);

    int fired = 0;
    auto& other = SceneObject::Create("o").AddComponent<Ticker>();
    other.InvokeRepeating("Count", 0.3f, 0.1f, [&fired] { ++fired; });
    // Destroyed before the first call is due at 0.3 s; the 0.5 s that follow would otherwise have
    // raised the count.
    Destroy(other.gameObject());
    world.Advance(0.5f);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace rp
