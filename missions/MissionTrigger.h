#pragma once

#include <vector>

#include "missions/TriggerType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Collider;
class MinimapItem;

/// One step of a scripted story level: a trigger volume that runs its kind's action when the
/// right body enters it. The object also carries a minimap item, and for the first cut-scene a
/// first child (the person waiting there) that is hidden when it fires.
class MissionTrigger : public Component {
public:
    MissionTrigger() { receivesFrameCalls_ = false; }

    TriggerType triggerType = TriggerType::non;
    /// The chain's next steps, switched on once this one has fired, whoever set it off (on
    /// foot or by car): the small scripts that reveal steps answer the player on foot only.
    std::vector<Ref<SceneObject>> reveals;

    /// Who may set off a kind: the player on foot only, or the player and any vehicle.
    enum class Who { Player, PlayerOrVehicle, Nobody };
    static Who WhoFires(TriggerType type);

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Fire();
    void Hide();
    void FinishSpeech(std::int32_t advance);
    void RemoveFromMinimap();

    bool fired_ = false;
};

/// Whether `body` is the player ("Player"), or, with `vehicles`, a car or motorbike
/// ("Vehicle", on the collider or on the body it hangs under).
bool IsStoryBody(const Collider& body, bool vehicles);

}  // namespace rp
