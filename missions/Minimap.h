#pragma once

#include "core/HighlightModificationType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class MinimapItem;
class MinimapRenderer;

/// Between the event bus and the minimap: shows the map once there is a player to centre it on,
/// and adds or removes the marks the missions ask for.
class Minimap : public Component {
public:
    Ref<MinimapRenderer> minimapRenderer;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnModifyMinimapHighlightItem(MinimapItem* item, HighlightModificationType modificationType);

private:
    void OnPlayerSpawned(SceneObject* player);
    /// The map follows `player`'s minimap camera and shows.
    void Bind(SceneObject& player);
    void UseCameraOf(SceneObject& player);
};

}  // namespace rp
