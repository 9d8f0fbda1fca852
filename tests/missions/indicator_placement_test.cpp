#include <gtest/gtest.h>

#include "missions/IndicatorPlacement.h"

namespace rp {
namespace {

// A 1280x720 screen with the default margins: x from 140 to 1140, y from 140 to 508 (the top
// keeps 10 % of the height free for the banner besides the 140).
constexpr IndicatorMargins kMargins{140.0f, 140.0f, 1140.0f, 720.0f - (140.0f + 72.0f)};

TEST(IndicatorPlacement, TheTrackerClampsToTheMarginsAndSendsWhatIsBehindToASideEdge) {
    struct Case {
        const char* name;
        Vector3 lens;
        bool inFront;
        Vector2 expected;
    } cases[] = {
        {"on screen", {640, 300, 30}, true, {640, 300}},
        {"beyond the right margin", {1270, 300, 30}, true, {1140, 300}},
        {"beyond the left margin", {-400, 300, 30}, true, {140, 300}},
        {"beyond the top", {640, 700, 30}, true, {640, 508}},
        {"below the bottom", {640, -50, 30}, true, {640, 140}},
        // Behind, the lens shows the objective mirrored: a projection on the right half means
        // the objective lies to the left.
        {"behind, projected right", {900, 300, -30}, false, {140, 300}},
        {"behind, projected left", {300, 300, -30}, false, {1140, 300}},
        {"behind, past half of xMax", {571, 300, -30}, false, {140, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector2 p = IndicatorPlacement::Tracker(c.lens, kMargins, c.inFront);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

TEST(IndicatorPlacement, TheHighlighterSendsOnlyAProjectionClampedRightToTheLeftEdge) {
    struct Case {
        const char* name;
        Vector3 lens;
        bool inFront;
        float x;
    } cases[] = {
        {"in front", {900, 300, 10}, true, 900},
        {"behind, clamped right", {1500, 300, -10}, false, 140},
        {"behind, on the right half", {900, 300, -10}, false, 1140},
        {"behind, clamped left", {-20, 300, -10}, false, 1140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(IndicatorPlacement::Highlighter(c.lens, kMargins, c.inFront).x, c.x);
    }
}

}  // namespace
}  // namespace rp
