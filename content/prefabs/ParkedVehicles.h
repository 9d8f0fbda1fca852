#pragma once

#include <string>
#include <vector>

#include "content/city/CityRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;

/// Keeps the parked vehicles under `vehicles` with the ground they stand on: a vehicle is on while
/// the district under it is loaded and off (held where it stands) while that district is out, so
/// a district streaming away never drops its parked cars into the void. The car the player sits
/// in is his and carries on whatever is loaded.
class ParkedVehicles : public Component {
public:
    struct Ground {
        std::string scene;
        CityRect bounds;
    };

    Ref<SceneObject> vehicles;
    /// The districts, each with the scene that brings its ground.
    std::vector<Ground> districts;

    /// Seconds between looks at the loaded districts.
    static constexpr float kCheckPeriod = 0.25f;

    ParkedVehicles() { receivesFrameCalls_ = false; }
    void OnEnable() override;
    void OnDisable() override;
    /// Switches each vehicle on or off with its district, as the repeating check runs it.
    void Check();

private:
    bool GroundLoadedAt(const Transform& vehicle) const;
    bool woken_ = false;
};

}  // namespace rp
