#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace rp {

/// Streams one city district: loads its scene additively when the player (on foot or in the car
/// he drives) enters this trigger volume, and unloads it a while after the player on foot left.
class SceneDetector : public Component {
public:
    std::string sceneName;
    bool sceneLoaded = false;
    float deactivationCoolDown = 10.0f;  ///< seconds left before unloading after the player left
    bool unloadingTriggered = false;
    bool gameStarted = false;

    /// Seconds the district stays after the player on foot has left it.
    static constexpr float kStayLoadedFor = 5.0f;

    void LoadScene();
    void UnloadScene();
    /// The player on foot has gone: the count-down to unloading starts.
    void PlayerLeft() { unloadingTriggered = true; }
    /// True while an additive load of the district is under way.
    bool loading() const { return loading_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void OnEnvironementLoaded() { gameStarted = true; }
    static Routine LoadDistrict(Ref<SceneDetector> self);
    bool loading_ = false;
};

}  // namespace rp
