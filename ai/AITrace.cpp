/*
 * Writes the humans' trace events, and nothing while no trace is open. State changes draw on one
 * budget shared by the whole crowd and counted per frame, while the other events go straight out.
 * Every line carries the name of the human's object.
 */
#include "ai/AITrace.h"

#include <array>

#include "core/GameStatics.h"
#include "platform/app/Trace.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace rp {

namespace {
struct FrameBudget {
    std::int64_t frame = -1;
    int written = 0;
};

FrameBudget& Budget() {
    static FrameBudget budget;
    // Runs once, on the first call. The registered reset puts the frame back to -1 and the count
    // to 0, so the next change starts a fresh budget.
    static const bool registered = RegisterGameStaticReset([] { budget = FrameBudget{}; });
    (void)registered;
    return budget;
}
}  // namespace

std::string_view AITrace::StateName(AIState state) {
    static constexpr std::array<std::string_view, 12> kNames = {
        "Idle", "Patroll", "Chase", "Run", "Attack", "dead", "OnBike", "InCar", "Alert", "Follow", "Tied", "Hit"};
    const auto index = static_cast<std::size_t>(state);
    // A negative state becomes a huge index in the cast, so this one comparison covers both ends.
    return index < kNames.size() ? kNames[index] : "unknown";
}

void AITrace::StateChange(const SceneObject& human, AIState from, AIState to) {
    if (from == to || !Trace::IsOpen()) return;
    FrameBudget& budget = Budget();
    const std::int64_t frame = Time::frameCount();
    if (budget.frame != frame) budget = FrameBudget{frame, 0};
    // The fifth change in a frame finds 4 already written and is dropped, not held over.
    if (budget.written >= kStateLinesPerFrame) return;
    ++budget.written;
    Trace::Event("ai_state", {{"name", human.name()}, {"from", StateName(from)}, {"to", StateName(to)}});
}

void AITrace::Event(std::string_view type, const SceneObject& human) {
    if (!Trace::IsOpen()) return;
    Trace::Event(type, {{"name", human.name()}, {"at", human.transform().position()}});
}

void AITrace::Stuck(const SceneObject& human, AIState state, std::string_view action) {
    if (!Trace::IsOpen()) return;
    Trace::Event("ai_stuck", {{"name", human.name()},
                              {"state", StateName(state)},
                              {"action", action},
                              {"at", human.transform().position()}});
}

void AITrace::BelowGround(const SceneObject& human) {
    if (!Trace::IsOpen()) return;
    Trace::Event("ai_below_ground", {{"name", human.name()}, {"at", human.transform().position()}});
}

}  // namespace rp
