#include "ui/WeaponKeys.h"

#include "core/GameController.h"
#include "core/UIEventManager.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/SceneObject.h"
#include "player/EquipingSystem.h"
#include "player/PickingSystem.h"
#include "weapons/WeaponWheel.h"

namespace rp {

namespace {

EquipingSystem* PlayerGuns() {
    SceneObject* player = GameController::GetPlayer();
    return player ? player->GetComponent<EquipingSystem>() : nullptr;
}

SceneObject* FindUnder(Transform& parent, std::string_view name) {
    for (Transform* child : parent.children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (SceneObject* found = FindUnder(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// The wheel is built with the rest of the HUD, possibly after this component, and stays hidden.
void WeaponKeys::Start() {
    if (!weaponWheel) weaponWheel = FindUnder(transform().root(), kWeaponWheelName);
}

void WeaponKeys::Update() {
    if (TouchControls::GetKeyDown(KeyCode::Tab)) ToggleWeaponWheel();
    if (TouchControls::GetKeyDown(KeyCode::E)) {
        if (PickingSystem* p = picking.get(); p && p->item) p->OnPickItemButton();
    }
    EquipingSystem* guns = PlayerGuns();
    if (!guns) return;
    if (TouchControls::GetKeyDown(KeyCode::Alpha0)) Choose(0);
    // A key for a slot the player has not filled does nothing, rather than putting a gun away.
    for (std::int32_t k = 1; k <= 9 && k <= guns->slotCount(); ++k) {
        if (TouchControls::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + k))) Choose(k);
    }
    const float scroll = Input::mouseScrollDelta();
    if (scroll != 0.0f) {
        // Turning the wheel towards the player moves on, as down a list: fists, gun 1, gun 2 ...
        // and round again.
        const std::int32_t sections = guns->slotCount() + 1;
        const std::int32_t step = scroll < 0.0f ? 1 : -1;
        Choose(((guns->currentSection + step) % sections + sections) % sections);
    }
}

void WeaponKeys::ToggleWeaponWheel() {
    SceneObject* wheel = weaponWheel.get();
    if (!wheel) return;
    const bool open = !wheel->activeInHierarchy();
    wheel->SetActive(open);
    if (!open) return;
    // Painted once it is awake: the guns taken and the choice made since the last look.
    WeaponWheel* sections = wheel->GetComponent<WeaponWheel>();
    EquipingSystem* guns = PlayerGuns();
    if (!sections || !guns) return;
    sections->LabelSections(guns->guns);
    sections->ShowChosen(guns->currentSection);
}

// Through the wheel's own event, so the wheel's sections and the HUD follow a key as they
// follow a touch.
void WeaponKeys::Choose(std::int32_t section) { UIEventManager::InvokeOnWeaponSectionEvent(section); }

}  // namespace rp
