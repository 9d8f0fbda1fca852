#pragma once

#include <memory>
#include <string_view>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioClip;
class AudioSource;

/// The player's fist and kick sounds, played at the moment a blow lands in its animation.
class PunchSFX : public Component, public AnimationEventReceiver {
public:
    Ref<AudioSource> audioSource;  ///< the source on this object, taken when created
    std::shared_ptr<const AudioClip> firstPunchSFX;
    std::shared_ptr<const AudioClip> secondPunchSFX;
    std::shared_ptr<const AudioClip> firstKickSFX;
    std::shared_ptr<const AudioClip> secondKickSFX;

    void FirstPunch() { PlayIfOn(firstPunchSFX); }
    void SecondPunch() { PlayIfOn(secondPunchSFX); }
    void FirstKick() { PlayIfOn(firstKickSFX); }
    void SecondKick() { PlayIfOn(secondKickSFX); }

    void Awake() override;
    /// The fighting clips name their blows "FirstPunch", "SecondPunch", "FirstKick", "SecondKick".
    void OnAnimationEvent(std::string_view name) override;

private:
    void PlayIfOn(const std::shared_ptr<const AudioClip>& clip);
};

}  // namespace rp
