#pragma once

#include <array>
#include <cstddef>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;
class Transform;

/// Bones of the one humanoid rig every character shares.
enum class HumanBone : int {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};
inline constexpr std::size_t kHumanBoneCount = static_cast<std::size_t>(HumanBone::Count);

struct HumanBoneInfo {
    const char* name;
    HumanBone parent;           ///< Count for the bone under the character's root
    Vector3 restLocalPosition;  ///< metres from the parent bone in the rest pose
    float length;               ///< metres to the child joint (or the tip), along the bone's -Y
};

/// Rest-pose data of a bone. The rest pose stands upright facing +Z, arms hanging, with the
/// character's root at its feet; limbs point down their bone's -Y axis.
const HumanBoneInfo& BoneInfo(HumanBone bone);

/// The bone objects of one character. The animator poses them by local rotation; body parts
/// hang off them as child objects with their own renderers, so a posed rig draws itself.
class HumanoidRig : public Component {
public:
    HumanoidRig() { receivesFrameCalls_ = false; }
    Transform* bone(HumanBone b) const;
    void SetBone(HumanBone b, Transform& t);

private:
    std::array<Ref<SceneObject>, kHumanBoneCount> bones_{};
};

/// Creates the bone objects under `root` in the rest pose and adds a HumanoidRig that knows them.
HumanoidRig& BuildHumanoidRig(SceneObject& root);

}  // namespace rp
