#pragma once

#include <functional>
#include <vector>

#include "core/InteractionType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

/// A marker over something the player is meant to use (the mission vehicle): it hides once the
/// player interacts with its object. Getting in and getting out both count.
class LevelObjective : public Component {
public:
    Ref<SceneObject> markerTemplate;
    /// Kept for the scene data; nothing reads it.
    bool Completed = false;
    /// Scene-wired callbacks; the game never raises OnCompleted.
    std::vector<std::function<void()>> OnCompleted;
    std::vector<std::function<void()>> OnInteracted;
    std::vector<std::function<void()>> OnLeftPlayerLeft;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerInteracted(SceneObject* interactedObject, InteractionType interactionType);
};

}  // namespace rp
