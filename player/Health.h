#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "player/Damagable.h"
#include "player/DamagableStats.h"

namespace rp {

class Animator;
class AudioClip;
class AudioSource;
class Routine;

/// The hit points of one character, player or not. Every fist, bullet and fall off a bike comes
/// in through TakeDamage; the stats record decides what the hit means and tells its listeners.
class Health : public Component, public Damagable {
public:
    DamagableStats stats;
    /// Where shooters aim and blood appears: a point on the body (the object itself when unset).
    Ref<SceneObject> hitPoint;
    /// Scene flag, kept for the data that sets it.
    bool hasAnim = true;
    /// Plays the hurt animation on every hit.
    bool useHitReaction = true;
    /// Who dealt the last hit that named its dealer.
    Ref<SceneObject> enemy;
    std::vector<std::shared_ptr<const AudioClip>> hurtSFX;
    std::shared_ptr<const AudioClip> deathSFX;

    /// Real-time length of the hurt flinch; the pause menu does not hold it.
    static constexpr int kHurtMilliseconds = 200;

    /// Applies one hit now; the flinch and the cry follow over the next frames.
    void TakeDamage(SceneObject* damager, std::int32_t damage) override;
    /// Back to full hit points and alive again (a revive).
    void FillHealth();

    Animator* anim() const { return anim_.get(); }
    AudioSource* aud() const { return aud_.get(); }
    /// Where the body is hit: hitPoint when set, else the object itself.
    Transform& hitTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine HurtReaction();
    void PlayHurtSound();
    void OnDeath();

    Ref<Animator> anim_;
    Ref<AudioSource> aud_;
};

}  // namespace rp
