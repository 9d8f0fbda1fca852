#pragma once

#include <string_view>

namespace rp {

class GunInfo;
class SceneObject;
class Transform;

/// The named points of a gun model (direct children of its root), shared by the player's guns, the AI's and the pickups.
namespace GunModel {

inline constexpr std::string_view kMuzzle = "Muzzle";
inline constexpr std::string_view kLeftHandTarget = "LeftHandIK";
inline constexpr std::string_view kMuzzleFlash = "MuzzleFlash";

/// A copy of `info`'s model under `parent`, at the parent's origin. A gun without a model still
/// gets an (invisible) object so that holding it works the same.
SceneObject& Build(const GunInfo& info, Transform& parent);
/// The named points of a built model, or nullptr where the model has none.
SceneObject* Muzzle(SceneObject& model);
SceneObject* LeftHandTarget(SceneObject& model);
SceneObject* MuzzleFlash(SceneObject& model);

}  // namespace GunModel
}  // namespace rp
