#include "player/FallRecovery.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/app/Trace.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace rp {

namespace {

// A new spot is remembered once the player has gone this far from the last one, metres.
constexpr float kRememberSpacing = 1.0f;
// How far around the player the navigation mesh is searched for walkable ground, metres.
constexpr float kSearchRadius = 30.0f;
// Feet are put back this far above the found ground, so the capsule starts clear of it.
constexpr float kLift = 0.05f;

void TracePlayerRecovered(std::string_view cause, const Vector3& from, const Vector3& to) {
    Debug::Log("Player recovered ({}): from ({:.2f}, {:.2f}, {:.2f}) to ({:.2f}, {:.2f}, {:.2f})", cause, from.x,
               from.y, from.z, to.x, to.y, to.z);
    Trace::Event("player_recovered", {{"cause", cause}, {"from", from}, {"to", to}});
}

}  // namespace

bool FallRecovery::Embedded(const CharacterController& capsule, const Vector3& feet, LayerMask scenery) {
    // Three spheres of half the radius along the axis: touching a wall or standing on the ground
    // leaves them clear; only scenery that reaches well into the body finds them.
    float r = capsule.radius() * 0.5f;
    float reach = std::max(0.0f, capsule.height() * 0.5f - capsule.radius());
    Vector3 centre = feet + capsule.center();
    for (float along : {-reach, 0.0f, reach}) {
        for (Collider* c :
             Physics::OverlapSphere(centre + Vector3{0, along, 0}, r, scenery, QueryTriggerInteraction::Ignore)) {
            // Only static scenery arrives late; bodies and other characters move off by themselves.
            if (c != &capsule && !c->attachedRigidbody() && !dynamic_cast<CharacterController*>(c)) return true;
        }
    }
    return false;
}

std::optional<Vector3> FallRecovery::Check(const CharacterController& capsule, LayerMask scenery, bool grounded,
                                           float fallLimit) {
    Vector3 feet = capsule.transform().position();
    std::string_view cause;
    if (feet.y < fallLimit) {
        cause = "below the ground";
    } else if (Embedded(capsule, feet, scenery)) {
        cause = "inside scenery";
    } else {
        if (grounded) Remember(feet);
        return std::nullopt;
    }
    std::optional<Vector3> to = WalkablePointNear(capsule, feet, scenery);
    if (to) TracePlayerRecovered(cause, feet, *to);
    return to;
}

std::optional<Vector3> FallRecovery::WalkablePointNear(const CharacterController& capsule, const Vector3& feet,
                                                       LayerMask scenery) const {
    auto fits = [&](const Vector3& p) { return !Embedded(capsule, p, scenery); };
    // Search at the height he last stood at: a player fallen through the city is far below it.
    Vector3 probe = feet;
    if (count_ > 0) probe.y = safe_[(count_ - 1) % kRemembered].y;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(probe, hit, kSearchRadius)) {
        Vector3 p = hit.position + Vector3{0, kLift, 0};
        if (fits(p)) return p;
    }
    // The mesh of a district that has just arrived may not be built yet: go back the way he came.
    std::size_t kept = std::min(count_, kRemembered);
    for (std::size_t i = 1; i <= kept; ++i) {
        const Vector3& p = safe_[(count_ - i) % kRemembered];
        if (fits(p)) return p;
    }
    // Nothing walked on yet (a weightless spawn walks on air until the ground streams in): home.
    if (home_ && fits(*home_)) return home_;
    return std::nullopt;
}

void FallRecovery::Remember(const Vector3& feet) {
    if (count_ > 0 && Vector3::Distance(safe_[(count_ - 1) % kRemembered], feet) < kRememberSpacing) return;
    safe_[count_ % kRemembered] = feet;
    ++count_;
}

}  // namespace rp
