#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class PickableItem;
class Weapon;

/// A pickup spot: a trigger volume on the pickable layer that offers its item to the player while
/// he stands in it, with a highlight that goes out once anything is picked.
class PickageItem : public Component {
public:
    Ref<SceneObject> itemEffect;
    Ref<PickableItem> item;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void OnPickItem(Weapon* picked);
};

}  // namespace rp
