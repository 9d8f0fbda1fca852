/*
 * Turns a seated driver into a loose body in one pass over its components. Physics, voice,
 * animator and parenting are handled for any driver, and each missing component just skips its own
 * step. Only a driver with a HumanAI goes on to be activated, hurt and marked as disposable.
 */
#include "vehicles/ThrownRider.h"

#include "ai/HumanAI.h"
#include "platform/anim/Animator.h"
#include "platform/app/Trace.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Random.h"
#include "player/Health.h"

namespace rp {

namespace {
/// What a fall from a moving vehicle costs its rider.
constexpr std::int32_t kThrowDamage = 150;
}  // namespace

void ThrowRider(SceneObject& vehicle, SceneObject& driver,
                const std::vector<std::shared_ptr<const AudioClip>>& deathSoundClips, std::string_view seatedFlag) {
    // A kinematic body ignores gravity and forces, so the limbs would hang in the seated pose if
    // this stayed on.
    for (Rigidbody* body : driver.GetComponentsInChildren<Rigidbody>(true)) body->SetIsKinematic(false);
    for (Collider* collider : driver.GetComponentsInChildren<Collider>(true)) collider->SetEnabled(true);
    if (!deathSoundClips.empty()) {
        if (auto* voice = driver.GetComponent<AudioSource>()) {
            // With three clips this asks for Range(0, 3), which counts on the upper bound being
            // left out: index 0, 1 or 2.
            voice->clip =
                deathSoundClips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(deathSoundClips.size())))];
            voice->Play();
        }
    }
    if (auto* animator = driver.GetComponent<Animator>()) animator->SetBool(seatedFlag, false);
    driver.transform().SetParent(nullptr);

    auto* human = driver.GetComponent<HumanAI>();
    if (Trace::IsOpen()) Trace::Event("rider_knocked_off", {{"vehicle", vehicle.name()}, {"rider", driver.name()}});
    // A driver without a HumanAI is already loose and unparented here, but takes no damage.
    if (!human) return;
    driver.SetActive(true);
    if (auto* health = driver.GetComponent<Health>()) health->TakeDamage(&vehicle, kThrowDamage);
    human->canBeDisabled = true;
}

}  // namespace rp
