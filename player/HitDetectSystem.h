#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "player/HandState.h"

namespace rp {

class Collider;

/// What a hit volume is, for the trace of a fight.
enum class HitVolume { Hand, Foot };

/// A fist or a foot: a small trigger volume on the bone that hurts whatever damageable body it
/// touches while it attacks. The player's fighting and the AI's punches both switch it.
class HitDetectSystem : public Component {
public:
    /// Bodies on this layer are never hurt (normally the wielder's own layer).
    int ignoreLayerIndex = -1;
    HandState handState = HandState::Normal;
    std::int32_t damageAmount = 10;
    HitVolume volume = HitVolume::Hand;
    Ref<Collider> col;

    void Attack();
    void StopAttack();

    void Awake() override;
    /// Contacts report a body once per entry, so a body resting in an open fist is hit once.
    void OnTriggerEnter(Collider& other) override;

private:
    void TraceHit(const SceneObject& victim) const;
};

}  // namespace rp
