/*
 * Runs a fixed ring of smoke spheres created in Awake. Puff restarts the slot at next_, and Update
 * ages, moves and resizes the active ones until their lifetime ends and they are switched off. An
 * object's active flag is the sole record of whether its puff is alive.
 */
#include "packages/vehicles/TyreSmoke.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace rp {

namespace {
constexpr float kRiseSpeed = 0.6f;  // m/s: warm smoke climbs
constexpr float kDrag = 2.5f;       // per second: the car's speed leaves a puff quickly
constexpr float kStartSize = 0.2f;
constexpr float kFullSize = 0.9f;
}  // namespace

void TyreSmoke::Awake() {
    material_ = Material::Create({0.62f, 0.62f, 0.64f});
    puffs_.resize(static_cast<std::size_t>(std::max(capacity_, 1)));
    for (Puffball& p : puffs_) {
        p.object = &SceneObject::Create("SmokePuff", &transform());
        auto& renderer = p.object->AddComponent<MeshRenderer>(PrimitiveMesh(PrimitiveType::Sphere), material_);
        renderer.castShadows = false;
        p.object->SetActive(false);
    }
}

void TyreSmoke::Puff(const Vector3& point, const Vector3& velocity) {
    if (puffs_.empty()) return;
    Puffball& p = puffs_[static_cast<std::size_t>(next_)];
    // Advances whether or not the slot's puff has finished, so a full ring cuts its oldest puff
    // short.
    next_ = (next_ + 1) % static_cast<int>(puffs_.size());
    p.velocity = velocity;
    p.age = 0.0f;
    p.object->transform().SetPosition(point);
    // Sizes the puff for age zero before it is shown; otherwise a reused sphere would appear at
    // the scale its last life left.
    Place(p);
    p.object->SetActive(true);
}

int TyreSmoke::active() const {
    return static_cast<int>(
        std::count_if(puffs_.begin(), puffs_.end(), [](const Puffball& p) { return p.object->activeSelf(); }));
}

void TyreSmoke::Place(Puffball& p) const {
    float t = std::clamp(p.age / std::max(lifetime, 1e-3f), 0.0f, 1.0f);
    // Swells fast, then thins away: opaque puffs fade by shrinking.
    float size = kStartSize + (kFullSize - kStartSize) * std::sqrt(t);
    // Halfway through life, t = 0.5 gives 0.2 + 0.7 * 0.707 = 0.69, times 0.75 = 0.52. At t = 1
    // the product is zero, hence the 0.01 floor below.
    size *= 1.0f - t * t;
    p.object->transform().SetLocalScale(Vector3::one() * std::max(size, 0.01f));
}

void TyreSmoke::Update() {
    float dt = Time::deltaTime();
    for (Puffball& p : puffs_) {
        if (!p.object->activeSelf()) continue;
        p.age += dt;
        if (p.age >= lifetime) {
            p.object->SetActive(false);
            continue;
        }
        // Exponential decay makes the slowing independent of frame rate. The rise is added
        // afterwards and not stored, so drag doesn't wear it down.
        p.velocity = p.velocity * std::exp(-kDrag * dt);
        p.object->transform().Translate((p.velocity + Vector3::up() * kRiseSpeed) * dt);
        Place(p);
    }
}

}  // namespace rp
