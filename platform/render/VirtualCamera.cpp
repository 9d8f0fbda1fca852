#include "platform/render/VirtualCamera.h"

#include <algorithm>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
std::vector<VirtualCamera*>& EnabledCameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}
// Metres the camera's sphere stays off the scenery that stopped it.
constexpr float kWallClearance = 0.05f;
std::uint64_t NextActivation() {
    static std::uint64_t next = 0;
    return ++next;
}
// The body the followed object travels in, nearest first: a character's capsule, or the car a
// seated driver's switched-off capsule rides in.
const Component* Traveller(const Transform& target) {
    for (const Transform* t = &target; t; t = t->parent()) {
        const auto* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled()) return rb;
        const auto* controller = t->gameObject().GetComponent<CharacterController>();
        if (controller && controller->isActiveAndEnabled()) return controller;
    }
    return nullptr;
}
}  // namespace

Transform* VirtualCamera::follow() const { return follow_ ? &follow_->transform() : nullptr; }
Transform* VirtualCamera::lookAt() const { return lookAt_ ? &lookAt_->transform() : nullptr; }
void VirtualCamera::SetFollow(Transform* target) { follow_ = target ? &target->gameObject() : nullptr; }
void VirtualCamera::SetLookAt(Transform* target) { lookAt_ = target ? &target->gameObject() : nullptr; }

void VirtualCamera::OnEnable() {
    activation_ = NextActivation();
    EnabledCameras().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(EnabledCameras(), this); }

VirtualCamera* VirtualCamera::live() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : EnabledCameras()) {
        if (&c->gameObject().world() != &engine->world()) continue;
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activation_ > best->activation_)) {
            best = c;
        }
    }
    return best;
}

// A cast does not see what it starts inside, so each leg starts where the camera is known to
// fit: the pivot, then the shoulder as far as the first leg reached. Casting from the shoulder
// straight away would miss a wall the shoulder already pokes into when the player hugs it on the
// camera's side. The pivot lies inside the followed character or car, which the casts pass
// through: it can never stop the camera, and a sphere starting inside a body is the dearest test
// a cast makes.
Vector3 VirtualCamera::ReachFrom(const Vector3& from, const Vector3& to, const Component* traveller) const {
    Vector3 leg = to - from;
    float length = leg.magnitude();
    if (length < 1e-5f) return from;
    Vector3 direction = leg / length;
    RaycastHit hit;
    if (Physics::SphereCast(from, body.cameraRadius, direction, hit, length, body.collisionMask,
                            QueryTriggerInteraction::Ignore, traveller)) {
        // Stop a little short: a leg that begins touching a wall would pass through it too.
        return from + direction * std::max(0.0f, hit.distance - kWallClearance);
    }
    return to;
}

bool VirtualCamera::TooClose(const Vector3& eye) const {
    Transform* target = follow();
    return target && body.enabled && Vector3::Distance(eye, target->position()) < body.nearLimit;
}

CameraState VirtualCamera::State() const {
    CameraState s{transform().position(), transform().rotation(), fieldOfView};
    Transform* target = follow();
    if (target && body.enabled) {
        Quaternion r = target->rotation();
        Vector3 pivot = target->position();
        const Component* traveller = Traveller(*target);
        Vector3 shoulder = ReachFrom(pivot, pivot + r * body.shoulderOffset, traveller);
        s.position =
            ReachFrom(shoulder, shoulder + r * Vector3::back() * std::max(0.0f, body.cameraDistance), traveller);
        s.rotation = r;
    } else if (target) {
        s.position = target->position();
    }
    if (Transform* aim = lookAt()) {
        Vector3 d = aim->position() - s.position;
        if (d.sqrMagnitude() > 1e-8f) s.rotation = Quaternion::LookRotation(d);
    }
    return s;
}

}  // namespace rp
