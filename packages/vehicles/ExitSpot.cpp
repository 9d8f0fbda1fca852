#include "packages/vehicles/ExitSpot.h"

#include <algorithm>
#include <cmath>

#include "core/LayerIndex.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

// A standing person, as the player's capsule is.
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.8f;
// Clearance between the person and the vehicle's body.
constexpr float kGap = 0.35f;
// How far above a spot the ground may be looked for, and how far below.
constexpr float kProbeUp = 1.5f;
constexpr float kProbeDown = 3.0f;

bool Clear(const Vector3& feet) {
    const LayerMask everyoneButPeople = ~LayerMask::Of(LayerIndex::CharacterLayer);
    for (float h = kRadius + 0.05f; h <= kHeight - kRadius + 0.01f; h += kRadius) {
        if (Physics::CheckSphere(feet + Vector3{0, h, 0}, kRadius, everyoneButPeople,
                                 QueryTriggerInteraction::Ignore)) {
            return false;
        }
    }
    return true;
}

bool Ground(const Vector3& above, Vector3& feet) {
    const LayerMask ground = ~(LayerMask::Of(LayerIndex::CharacterLayer) | LayerMask::Of(LayerIndex::VehicleHitLayer));
    RaycastHit hit;
    if (!Physics::Raycast(above + Vector3{0, kProbeUp, 0}, Vector3{0, -1, 0}, hit, kProbeUp + kProbeDown, ground,
                          QueryTriggerInteraction::Ignore)) {
        return false;
    }
    feet = hit.point;
    return true;
}

}  // namespace

bool FindExitSpot(const SceneObject& vehicle, const Vector3& doorSide, Vector3& spot) {
    const Transform& frame = vehicle.transform();
    // The body's half extents in its own frame; a vehicle without a box is taken as a bike.
    Vector3 half{0.5f, 0.0f, 1.1f};
    Vector3 center{};
    for (const BoxCollider* box : vehicle.GetComponentsInChildren<BoxCollider>()) {
        if (box->isTrigger()) continue;
        half = box->size() * 0.5f;
        center = box->center();
        break;
    }
    const Vector3 door = frame.InverseTransformPoint(doorSide);
    const float side = door.x < center.x ? -1.0f : 1.0f;
    const float out = std::max(std::abs(door.x - center.x), half.x) + kRadius + kGap;
    const float along = std::clamp(door.z, center.z - half.z, center.z + half.z);
    const Vector3 candidates[] = {
        {center.x + side * out, 0.0f, along},
        {center.x - side * out, 0.0f, along},
        {center.x, 0.0f, center.z - half.z - kRadius - kGap},
        {center.x, 0.0f, center.z + half.z + kRadius + kGap},
    };
    for (const Vector3& local : candidates) {
        Vector3 feet;
        if (Ground(frame.TransformPoint(local), feet) && Clear(feet)) {
            spot = feet;
            return true;
        }
    }
    return false;
}

}  // namespace rp
