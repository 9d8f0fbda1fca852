/*
 * Gives a rig a visible body by hanging primitive shapes on its bones. A table pairs each part
 * with a bone, a shape, a placement and a material number, and one loop turns each row into a
 * child object with a mesh renderer. Limb rows get their size from the bone's length; the others
 * carry fixed sizes. The parts have no animation of their own: they follow because their
 * transforms are children of the bones.
 */
#include "platform/render/HumanoidBody.h"

#include <string>

#include "platform/anim/HumanoidRig.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

struct Part {
    HumanBone bone;
    PrimitiveType shape;
    Vector3 offset;  ///< centre of the part from its bone, metres
    Vector3 scale;   ///< of the unit primitive
    int material;    ///< index into the character's materials
};

// Indexes the materials array in DressHumanoid, so both must keep the same order.
enum { Skin, Hair, Shirt, Trousers, Shoes };

// Beyond this many metres a body part is a few pixels across: its coarse shape looks the same.
constexpr float kCoarseFrom = 18.0f;

// Limbs are capsules whose 2 m length is scaled to the bone and centred halfway down it.
Part Limb(HumanBone bone, float thickness, int material) {
    // The scaled capsule is half a thickness longer than its bone, so neighbouring limbs overlap
    // at the joint. A 0.30 m bone at thickness 0.11 gets a Y scale of 0.1775, a 0.355 m capsule
    // that passes each end by 0.0275 m.
    float length = BoneInfo(bone).length;
    return {bone,
            PrimitiveType::Capsule,
            {0.0f, -length * 0.5f, 0.0f},
            {thickness, (length + thickness * 0.5f) * 0.5f, thickness},
            material};
}

}  // namespace

void DressHumanoid(HumanoidRig& rig, const BodyColors& colors) {
    std::array<std::shared_ptr<Material>, 5> materials{
        Material::Create(colors.skin), Material::Create(colors.hair), Material::Create(colors.shirt),
        Material::Create(colors.trousers), Material::Create(colors.shoes)};
    using B = HumanBone;
    using P = PrimitiveType;
    const Part parts[] = {
        {B::Hips, P::Box, {0.0f, 0.02f, 0.0f}, {0.34f, 0.18f, 0.2f}, Trousers},
        {B::Spine, P::Box, {0.0f, 0.1f, 0.0f}, {0.32f, 0.22f, 0.19f}, Shirt},
        {B::Chest, P::Box, {0.0f, 0.1f, 0.0f}, {0.4f, 0.26f, 0.22f}, Shirt},
        {B::Neck, P::Cylinder, {0.0f, 0.05f, 0.0f}, {0.1f, 0.06f, 0.1f}, Skin},
        {B::Head, P::Sphere, {0.0f, 0.12f, 0.01f}, {0.21f, 0.25f, 0.23f}, Skin},
        {B::Head, P::Sphere, {0.0f, 0.17f, -0.015f}, {0.22f, 0.17f, 0.22f}, Hair},
        Limb(B::LeftUpperArm, 0.11f, Shirt),
        Limb(B::RightUpperArm, 0.11f, Shirt),
        Limb(B::LeftLowerArm, 0.09f, Skin),
        Limb(B::RightLowerArm, 0.09f, Skin),
        {B::LeftHand, P::Sphere, {0.0f, -0.05f, 0.0f}, {0.08f, 0.11f, 0.05f}, Skin},
        {B::RightHand, P::Sphere, {0.0f, -0.05f, 0.0f}, {0.08f, 0.11f, 0.05f}, Skin},
        Limb(B::LeftUpperLeg, 0.15f, Trousers),
        Limb(B::RightUpperLeg, 0.15f, Trousers),
        Limb(B::LeftLowerLeg, 0.12f, Trousers),
        Limb(B::RightLowerLeg, 0.12f, Trousers),
        {B::LeftFoot, P::Box, {0.0f, -0.04f, 0.06f}, {0.11f, 0.08f, 0.26f}, Shoes},
        {B::RightFoot, P::Box, {0.0f, -0.04f, 0.06f}, {0.11f, 0.08f, 0.26f}, Shoes},
    };
    for (const Part& p : parts) {
        Transform* bone = rig.bone(p.bone);
        // A rig may lack a bone; its parts are left out and the rest still appear.
        if (!bone) continue;
        SceneObject& part = SceneObject::Create(bone->gameObject().name() + "Part", bone);
        part.transform().SetLocalPosition(p.offset);
        part.transform().SetLocalScale(p.scale);
        auto& renderer =
            part.AddComponent<MeshRenderer>(PrimitiveMesh(p.shape), materials[static_cast<std::size_t>(p.material)]);
        // Boxes have no coarser version, so a distant mesh would change nothing for them.
        if (p.shape != PrimitiveType::Box) renderer.SetDistantMesh(CoarsePrimitiveMesh(p.shape), kCoarseFrom);
    }
}

}  // namespace rp
