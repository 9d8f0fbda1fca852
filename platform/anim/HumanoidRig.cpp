/*
 * Holds the rest-pose table of the humanoid skeleton and creates a character's bone objects from
 * it. The builder walks the table once, parents each new object to one already recorded in the
 * rig, and stores it under its enum index. Later lookups by bone go through that same index.
 */
#include "platform/anim/HumanoidRig.h"

#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
using B = HumanBone;
// Rows must follow the order of HumanBone, since the enum value is the index. Offsets add up along
// the chain: a foot joint rests at 1.0 - 0.05 - 0.42 - 0.42 = 0.11 m above the root.
constexpr std::array<HumanBoneInfo, kHumanBoneCount> kBones{{
    {"Hips", B::Count, {0.0f, 1.0f, 0.0f}, 0.12f},
    {"Spine", B::Hips, {0.0f, 0.12f, 0.0f}, 0.2f},
    {"Chest", B::Spine, {0.0f, 0.2f, 0.0f}, 0.22f},
    {"Neck", B::Chest, {0.0f, 0.22f, 0.0f}, 0.1f},
    {"Head", B::Neck, {0.0f, 0.1f, 0.0f}, 0.24f},
    {"LeftUpperArm", B::Chest, {-0.2f, 0.18f, 0.0f}, 0.28f},
    {"LeftLowerArm", B::LeftUpperArm, {0.0f, -0.28f, 0.0f}, 0.26f},
    {"LeftHand", B::LeftLowerArm, {0.0f, -0.26f, 0.0f}, 0.1f},
    {"RightUpperArm", B::Chest, {0.2f, 0.18f, 0.0f}, 0.28f},
    {"RightLowerArm", B::RightUpperArm, {0.0f, -0.28f, 0.0f}, 0.26f},
    {"RightHand", B::RightLowerArm, {0.0f, -0.26f, 0.0f}, 0.1f},
    {"LeftUpperLeg", B::Hips, {-0.1f, -0.05f, 0.0f}, 0.42f},
    {"LeftLowerLeg", B::LeftUpperLeg, {0.0f, -0.42f, 0.0f}, 0.42f},
    {"LeftFoot", B::LeftLowerLeg, {0.0f, -0.42f, 0.0f}, 0.1f},
    {"RightUpperLeg", B::Hips, {0.1f, -0.05f, 0.0f}, 0.42f},
    {"RightLowerLeg", B::RightUpperLeg, {0.0f, -0.42f, 0.0f}, 0.42f},
    {"RightFoot", B::RightLowerLeg, {0.0f, -0.42f, 0.0f}, 0.1f},
}};
}  // namespace

// Count is not a valid argument; it would index one past the table.
const HumanBoneInfo& BoneInfo(HumanBone bone) { return kBones[static_cast<std::size_t>(bone)]; }

// Null when the slot was never set or its reference no longer yields an object.
Transform* HumanoidRig::bone(HumanBone b) const {
    SceneObject* o = bones_[static_cast<std::size_t>(b)].get();
    return o ? &o->transform() : nullptr;
}

void HumanoidRig::SetBone(HumanBone b, Transform& t) { bones_[static_cast<std::size_t>(b)] = &t.gameObject(); }

HumanoidRig& BuildHumanoidRig(SceneObject& root) {
    HumanoidRig& rig = root.AddComponent<HumanoidRig>();
    // Parents come before children in kBones, so each parent exists when its child is made.
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        const HumanBoneInfo& info = kBones[i];
        Transform* parent = info.parent == B::Count ? &root.transform() : rig.bone(info.parent);
        SceneObject& bone = SceneObject::Create(info.name, parent);
        bone.transform().SetLocalPosition(info.restLocalPosition);
        rig.SetBone(static_cast<HumanBone>(i), bone.transform());
    }
    return rig;
}

}  // namespace rp
