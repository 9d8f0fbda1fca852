#include "platform/render/VirtualCamera.h"

#include <algorithm>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
std::vector<VirtualCamera*>& EnabledCameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}
std::uint64_t NextActivation() {
    static std::uint64_t next = 0;
    return ++next;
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

CameraState VirtualCamera::State() const {
    CameraState s{transform().position(), transform().rotation(), fieldOfView};
    Transform* target = follow();
    if (target && body.enabled) {
        Quaternion r = target->rotation();
        Vector3 shoulder = target->position() + r * body.shoulderOffset;
        Vector3 back = r * Vector3::back();
        float distance = body.cameraDistance;
        // Pull in to just short of whatever stands between the shoulder and the camera.
        RaycastHit hit;
        if (distance > 0.0f && Physics::SphereCast(shoulder, body.cameraRadius, back, hit, distance, body.collisionMask,
                                                   QueryTriggerInteraction::Ignore)) {
            distance = std::max(0.0f, hit.distance);
        }
        s.position = shoulder + back * distance;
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
