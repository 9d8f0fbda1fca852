#pragma once

#include <vector>

#include "core/StaticRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

/// Keeps the scene's list of camera objects.
class CamerasManager : public Component {
public:
    CamerasManager() { receivesFrameCalls_ = false; }

    static StaticRef<CamerasManager> instance;
    std::vector<Ref<SceneObject>> cameras;

    /// The first camera object while it is active in the scene, else nothing.
    SceneObject* currentActiveCameraOBJ() const;

    void Awake() override { instance = this; }
};

}  // namespace rp
