#pragma once

#include <cstdint>
#include <string_view>

#include "ai/AIState.h"

namespace rp {

class SceneObject;

/// The humans' lines of a --trace. State changes are many in a crowd, so only real changes are
/// written and at most kStateLinesPerFrame of them a frame; alerts, deaths, revives and stuck
/// recoveries are rare and always written.
namespace AITrace {
inline constexpr int kStateLinesPerFrame = 4;

std::string_view StateName(AIState state);
void StateChange(const SceneObject& human, AIState from, AIState to);
/// `type` is "ai_alert", "ai_death", "ai_revive", "ai_run_over", "ai_out_of_range" or "ai_boarded".
void Event(std::string_view type, const SceneObject& human);
/// `action` says what the recovery did: "next_destination" or "back_to_pool".
void Stuck(const SceneObject& human, AIState state, std::string_view action);
/// The human has sunk through the street: written once when it goes under.
void BelowGround(const SceneObject& human);
}  // namespace AITrace

}  // namespace rp
