#pragma once

#include <cstdint>
#include <string>

#include "missions/Activatable.h"
#include "missions/Rescuable.h"
#include "platform/scene/Ref.h"

namespace rp {

class Animator;
class HumanAI;

/// A hostage a level sends the player to free: reached, the person unties, follows the player
/// and is the mission object the end point waits for.
class MissionPerson : public Activatable, public Rescuable {
public:
    /// Kept for the scene data; nothing reads it.
    std::string dialague;
    Ref<Animator> anim;
    Ref<HumanAI> ai;
    bool rescued = false;
    /// The person's level, for the trace; the mission logic never reads it.
    std::int32_t levelIndex = 0;

    static constexpr const char* kThanksTitle = "Thank you!";
    static constexpr const char* kThanksBody = "Please take me to the hospital";

    /// A person is switched on with its level; the mission only needs its flag.
    void Activation(bool /*value*/) override {}
    void OnPlayerReached() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// A freed person standing by the player takes the seat beside him once he sits in a vehicle.
    void Update() override;

private:
    void OnMissionComplete();

    /// The car or motorbike parts the person rode in, flagged as carrying him.
    Ref<Activatable> ride_;
};

}  // namespace rp
