#pragma once

#include <vector>

namespace rp {

class Scene;
class SceneObject;
struct CheckpointLevelPlan;

/// The gameplay scene the checkpoint levels are played in; the scripted story levels have a
/// scene of their own.
inline constexpr const char* kCheckpointLevelsScene = "Gameplay";

/// Story mode's checkpoint levels on the level manager object of the "Gameplay" scene (other
/// scenes get nothing): the level controller, each level's start area, checkpoint, item or
/// hostage and end point under one root per level, the mission car the vehicle levels share,
/// and the player's spawn, which story mode leaves to its levels. The object is switched off in
/// free mode, and every level with it.
void BuildCheckpointLevels(const Scene& scene, SceneObject& levelManager,
                           const std::vector<CheckpointLevelPlan>& plans);

}  // namespace rp
