#pragma once

#include <memory>
#include <vector>

#include "missions/Activatable.h"
#include "packages/vehicles/CameraViewSetting.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioClip;
class BikeControl;
class SceneObject;

/// The game's side of a motorbike: where its riders sit and what becomes of an AI rider the bike
/// throws. A mission can switch the bike off for mounting.
class BikeComponents : public Activatable {
public:
    /// The player must stand in it to get on; switched by Activation.
    Ref<SceneObject> handleTrigger;
    Ref<SceneObject> sitPoint;
    /// The passenger seat, for an ally.
    Ref<SceneObject> secondSitPoint;
    /// Shown while an AI rides.
    Ref<SceneObject> dummy;
    /// The AI riding, or none.
    Ref<SceneObject> driver;
    std::vector<std::shared_ptr<const AudioClip>> deathSoundClips;
    /// The rider is riding; the bike clears it when it throws the rider.
    bool driving = true;
    CameraViewSetting cameraViewSetting;

    void Activation(bool value) override;

    void Awake() override;
    void Update() override;

private:
    Ref<BikeControl> control_;
};

}  // namespace rp
