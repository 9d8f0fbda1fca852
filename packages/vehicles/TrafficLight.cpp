/*
 * Shows a junction's signal on three lamp materials. Start settles which junction to follow, then
 * Update asks it for this phase's mode at the current time and passes changes to Show, which
 * rewrites all three lamps so that one glows.
 */
#include "packages/vehicles/TrafficLight.h"

#include "core/LayerIndex.h"
#include "packages/vehicles/WaysControl.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace rp {

namespace {

constexpr Color kRedGlow{1.0f, 0.08f, 0.05f};
constexpr Color kAmberGlow{1.0f, 0.55f, 0.05f};
constexpr Color kGreenGlow{0.1f, 1.0f, 0.3f};

void Light(const std::shared_ptr<Material>& lamp, bool on, Color glow) {
    if (lamp) lamp->emission = on ? glow : Color::black();
}

}  // namespace

void TrafficLight::Start() {
    if (junction) return;
    const Vector3 here = transform().position();
    // Distances stay squared, so the limit is 20 * 20 = 400. The overlap query finds colliders
    // that reach into the sphere, but this test measures to the junction's origin, so one centred
    // 20 m away or farther is passed over.
    float best = kJunctionSearchRadius * kJunctionSearchRadius;
    for (Collider* c : Physics::OverlapSphere(here, kJunctionSearchRadius, LayerMask::Of(LayerIndex::JunctionLayer),
                                              QueryTriggerInteraction::Collide)) {
        WaysControl* w = c->gameObject().GetComponent<WaysControl>();
        if (!w) continue;
        const float d = (w->transform().position() - here).sqrMagnitude();
        if (d < best) {
            best = d;
            junction = w;
        }
    }
}

void TrafficLight::Update() {
    WaysControl* w = junction.get();
    // Without a junction the head stays on Go.
    const TrafficMode mode = w ? w->SignalAt(phase, Time::time()) : TrafficMode::Go;
    // shown_ starts as Go, so without lit_ a first Go would return here before the green lamp was
    // set.
    if (lit_ && mode == shown_) return;
    Show(mode);
}

void TrafficLight::Show(TrafficMode mode) {
    shown_ = mode;
    lit_ = true;
    Light(redLamp, mode == TrafficMode::Stop, kRedGlow);
    Light(amberLamp, mode == TrafficMode::Wait, kAmberGlow);
    Light(greenLamp, mode == TrafficMode::Go, kGreenGlow);
}

}  // namespace rp
