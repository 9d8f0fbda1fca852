#pragma once

#include <cstdint>
#include <vector>

#include "core/StaticRef.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace rp {

/// Fixed pools of hit effects and traffic vehicles, filled once when the gameplay scene starts,
/// so that gunfire and traffic create no objects during play. An entry is free while inactive.
class PoolManager : public Component {
public:
    static StaticRef<PoolManager> Instance;

    Prefab bloodHitEffectTemplate;
    Prefab genericHitEffectTemplate;
    std::vector<Ref<SceneObject>> bloodHitEffectList;
    std::vector<Ref<SceneObject>> genericHitEffectList;
    std::int32_t hitEffectsCount = 5;
    bool spawnVehicles = false;
    std::vector<Prefab> vehicleTemplates;
    std::int32_t vehicleCountToBeSpawned = 5;
    std::int32_t maxActivatableCars = 0;
    /// Kept up to date by the traffic vehicles themselves.
    std::int32_t currentActiveCars = 0;
    std::vector<Ref<SceneObject>> vehicles;

    /// Seconds a pooled effect stays on screen, in real time.
    static constexpr int kEffectShowMilliseconds = 500;

    void ShowBloodEffectAtPosition(const Vector3& position);
    void ShowGenericEffectAtPosition(const Vector3& position);
    /// The first free traffic vehicle, or nullptr when all are on the road.
    SceneObject* GetVehicle() const;
    /// One vehicle more than the limit may become active before this turns false.
    bool CanActivateNewCar() const { return currentActiveCars <= maxActivatableCars; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static SceneObject* FirstFree(const std::vector<Ref<SceneObject>>& pool);
    static Routine Show(Ref<SceneObject> entry, Vector3 position);
};

}  // namespace rp
