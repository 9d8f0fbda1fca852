#pragma once

namespace rp {

class SceneObject;
class Transform;
struct StoryLevel;

/// A scripted story level's root as its data file describes it, inactive under `parent`: the
/// level data, its places, car and the volumes of its chain.
SceneObject& BuildStoryLevel(const StoryLevel& level, Transform& parent);

}  // namespace rp
