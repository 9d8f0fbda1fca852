/*
 * Pins down when booked results reach the main thread. Each test books jobs at a frame, delivers
 * their values by ticket, sometimes from a worker thread, and collects them with Take or TakeAll.
 * The flag given to the constructor picks the mode: true lands a result at its booking frame plus
 * the lag, waiting for it if need be, while false hands over whatever has been delivered.
 */
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/time/FrameScheduledResults.h"

namespace rp {
namespace {

using Results = FrameScheduledResults<int>;

// The frame at whose end each result came back, over frames 0..`last`.
std::vector<std::int64_t> LandingFrames(Results& results, std::int64_t last) {
    // Indexed by the result's value, so callers deliver small non-negative numbers. If value 1
    // came first, the list would grow to two slots, with slot 0 at -1 until its own result lands.
    std::vector<std::int64_t> landed;
    for (std::int64_t frame = 0; frame <= last; ++frame) {
        std::vector<int> out;
        results.Take(frame, out);
        for (int value : out) {
            if (static_cast<std::size_t>(value) >= landed.size())
                landed.resize(static_cast<std::size_t>(value) + 1, -1);
            landed[static_cast<std::size_t>(value)] = frame;
        }
    }
    return landed;
}

TEST(FrameScheduledResults, AtAFixedFrameEarlyResultsWaitTheirTurn) {
    Results results(true, 3);
    // With a lag of 3, a and b fall due at frame 5 and c at frame 7. They are delivered in reverse
    // below to show that arrival order does not matter.
    const std::uint64_t a = results.Book(2);
    const std::uint64_t b = results.Book(2);
    const std::uint64_t c = results.Book(4);
    EXPECT_FALSE(results.WouldWait(4)) << "nothing is due yet";
    EXPECT_TRUE(results.WouldWait(5));
    results.Deliver(c, 2);
    results.Deliver(b, 1);
    results.Deliver(a, 0);
    EXPECT_EQ(results.outstanding(), 3) << "delivered is not yet landed";
    EXPECT_FALSE(results.WouldWait(7));
    std::vector<int> out;
    results.Take(4, out);
    EXPECT_TRUE(out.empty());
    results.Take(5, out);
    EXPECT_EQ(out, (std::vector<int>{0, 1})) << "in booking order, whatever order they came back in";
    // Take appends to the list and does not clear it. Nothing is due at frame 6, so the size stays
    // 2.
    results.Take(6, out);
    EXPECT_EQ(out.size(), 2u);
    results.Take(7, out);
    EXPECT_EQ(out, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(results.outstanding(), 0);
}

// The point of the fixed frame: a slow worker changes how long the main thread waits, never the
// frame at which the result is seen.
TEST(FrameScheduledResults, AtAFixedFrameTheLandingFrameIgnoresTheWorkersSpeed) {
    for (const int delayMs : {0, 5, 60}) {
        Results results(true, 2);
        // Booked at frames 1 and 3 with a lag of 2, the jobs land at 3 and 5 for every delay, even
        // when the loop reaches those frames long before the worker delivers.
        const std::uint64_t first = results.Book(1);
        const std::uint64_t second = results.Book(3);
        std::thread worker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            results.Deliver(first, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            results.Deliver(second, 1);
        });
        // Runs before the join on purpose: the waiting has to happen inside Take. The join then
        // ends the thread before the results it refers to go out of scope.
        const std::vector<std::int64_t> landed = LandingFrames(results, 8);
        worker.join();
        EXPECT_EQ(landed, (std::vector<std::int64_t>{3, 5})) << "worker taking " << delayMs << " ms a job";
    }
}

TEST(FrameScheduledResults, LagZeroLandsAtTheEndOfTheFrameItWasAskedFor) {
    Results results(true, 0);
    const std::uint64_t t = results.Book(7);
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        results.Deliver(t, 0);
    });
    std::vector<int> out;
    // Frame 7 plus no lag is due at once, so this call blocks until the sleeping worker has
    // delivered.
    results.Take(7, out);
    worker.join();
    EXPECT_EQ(out, std::vector<int>{0});
}

TEST(FrameScheduledResults, AsTheyComeResultsLandAtOnceAndNothingWaits) {
    Results results(false, 3);
    const std::uint64_t a = results.Book(0);
    const std::uint64_t b = results.Book(0);
    results.Deliver(b, 1);
    // Job a is still undelivered, but in this mode no frame makes the caller wait for it.
    EXPECT_FALSE(results.WouldWait(100));
    std::vector<int> out;
    results.Take(0, out);
    EXPECT_EQ(out, std::vector<int>{1}) << "the frame and the lag do not hold it back";
    results.Take(1, out);
    EXPECT_EQ(out, std::vector<int>{1}) << "nor does an undelivered job block";
    EXPECT_EQ(results.outstanding(), 1);
    results.Deliver(a, 0);
    results.Take(1, out);
    // Job a was booked first but delivered last, so here it follows b.
    EXPECT_EQ(out, (std::vector<int>{1, 0}));
}

TEST(FrameScheduledResults, TakeAllWaitsForEveryJobDueOrNot) {
    for (const bool atFixedFrame : {true, false}) {
        // The lag of 100 puts the jobs at frames 100 and 150, so neither is near due. TakeAll
        // still waits for both and returns them in booking order, though b is delivered first.
        Results results(atFixedFrame, 100);
        const std::uint64_t a = results.Book(0);
        const std::uint64_t b = results.Book(50);
        std::thread worker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            results.Deliver(b, 1);
            results.Deliver(a, 0);
        });
        std::vector<int> out;
        results.TakeAll(out);
        worker.join();
        EXPECT_EQ(out, (std::vector<int>{0, 1})) << (atFixedFrame ? "at a fixed frame" : "as they come");
        EXPECT_EQ(results.outstanding(), 0);
    }
}

}  // namespace
}  // namespace rp
