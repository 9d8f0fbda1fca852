#include "player/Health.h"

#include "core/SoundSetting.h"
#include "platform/anim/Animator.h"
#include "platform/app/Trace.h"
#include "platform/audio/AudioSource.h"
#include "platform/time/Random.h"
#include "platform/time/Routine.h"

namespace rp {

namespace {
constexpr int kHurtHash = Animator::StringToHash("Hurt");
constexpr int kDeadHash = Animator::StringToHash("Dead");
}  // namespace

void Health::Awake() {
    anim_ = GetComponentInChildren<Animator>(true);
    aud_ = GetComponent<AudioSource>();
}

void Health::OnEnable() { stats.onDeath.Add({this, &Health::OnDeath}); }

void Health::OnDisable() {
    // Every listener goes, not just ours: whoever needs them again attaches when it is enabled.
    stats.onDeath.Clear();
    stats.onDamage.Clear();
}

void Health::TakeDamage(SceneObject* damager, std::int32_t damage) {
    if (damager) enemy = damager;
    bool wasDead = stats.isDead;
    stats.GiveDamage(damage);
    if (!wasDead && Trace::IsOpen()) {
        TraceField source = damager ? TraceField("source", damager->name()) : TraceField("source", nullptr);
        Trace::Event("damage", {{"target", gameObject().name()}, source, {"amount", damage}, {"health", stats.health}});
        if (stats.isDead) Trace::Event("death", {{"target", gameObject().name()}, source});
    }
    // The flinch and the cry play even on a body that is already dead: a hit still lands.
    if (isActiveAndEnabled()) {
        StartRoutine(HurtReaction());
    } else {
        PlayHurtSound();
    }
}

Routine Health::HurtReaction() {
    if (useHitReaction && anim_) {
        anim_->SetBool(kHurtHash, true);
        co_await RealDelay(kHurtMilliseconds);
        if (anim_) anim_->SetBool(kHurtHash, false);
    }
    PlayHurtSound();
}

void Health::PlayHurtSound() {
    if (!SoundEffectsOn(1)) return;
    if (hurtSFX.empty()) return;
    auto index = static_cast<std::size_t>(Random::Range(0, static_cast<int>(hurtSFX.size())));
    const auto& clip = hurtSFX[index];
    if (!aud_ || !clip || aud_->isPlaying()) return;
    // Played as the source's own clip, so a cry still sounding blocks the next one.
    aud_->clip = clip;
    aud_->Play();
}

void Health::FillHealth() {
    stats.health = stats.maxHealth;
    stats.isDead = false;
}

Transform& Health::hitTransform() const { return hitPoint ? hitPoint->transform() : transform(); }

void Health::OnDeath() {
    if (anim_) anim_->SetTrigger(kDeadHash);
    if (deathSFX && aud_ && SoundEffectsOn(1)) aud_->PlayOneShot(deathSFX);
}

}  // namespace rp
