/*
 * Keeps the saved cash and the HUD's weapon icon up to date from events. A cash event goes to
 * UpdateCash, which reads the stored total, adds to it, saves it and redraws the label. A weapon
 * section event goes to OnWeaponSection, which hides the icon of the previous section, draws the
 * gun's outline if the section has one, and shows the new icon. Both listeners are there only
 * while the component is enabled, so cash events raised while it is disabled are not added here.
 */
#include "ui/PlayerUIStats.h"

#include <fmt/format.h>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PreferenceKeys.h"
#include "core/SingleInstance.h"
#include "core/UIEventManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/EquipingSystem.h"
#include "weapons/GunInfo.h"
#include "weapons/Weapon.h"

namespace rp {

StaticRef<PlayerUIStats> PlayerUIStats::Instance;

void PlayerUIStats::Awake() { ClaimInstance(Instance, *this); }

// Before the first frame rather than at creation, so a label handed over after the component
// was added shows the stored cash from the start.
void PlayerUIStats::Start() { ShowCash(PlayerPrefs::GetInt(PrefKey::Cash, 0)); }

void PlayerUIStats::OnEnable() {
    UIEventManager::AddOnWeaponSectionEventListener({this, &PlayerUIStats::OnWeaponSection});
    EventManager::AddOnAddCashEventListener({this, &PlayerUIStats::UpdateCash});
    previousObjectIndex = 0;
}

void PlayerUIStats::OnDisable() {
    UIEventManager::RemoveOnWeaponSectionEventListener({this, &PlayerUIStats::OnWeaponSection});
    EventManager::RemoveOnAddCashEventListener({this, &PlayerUIStats::UpdateCash});
}

void PlayerUIStats::OnDestroy() { ReleaseInstance(Instance, *this); }

void PlayerUIStats::UpdateCash(std::int32_t amount) {
    // The total is read afresh from the store each time, so a change made elsewhere is not
    // overwritten by an old copy. With 500 stored, an amount of 50 saves and shows 550.
    startAmount = PlayerPrefs::GetInt(PrefKey::Cash, 0);
    targetAmount = startAmount + amount;
    PlayerPrefs::SetInt(PrefKey::Cash, targetAmount);
    ShowCash(targetAmount);
}

// A section outside the wheel (a stale key binding, a damaged choice) leaves the icon as it is
// rather than reaching past the list.
void PlayerUIStats::OnWeaponSection(std::int32_t i) {
    const auto count = static_cast<std::int32_t>(items.size());
    if (i < 0 || i >= count) return;
    // The old icon is hidden before the new one is shown, so choosing the same section twice still
    // leaves its icon visible. The old index is checked again because it is a public field and the
    // list may have changed size.
    if (previousObjectIndex >= 0 && previousObjectIndex < count) {
        if (SceneObject* previous = items[static_cast<std::size_t>(previousObjectIndex)].get())
            previous->SetActive(false);
    }
    if (SceneObject* item = items[static_cast<std::size_t>(i)].get()) {
        // Section 0 carries no gun, so its icon is shown as it is.
        if (i > 0) DrawGunIcon(*item, i);
        item->SetActive(true);
    }
    previousObjectIndex = i;
}

void PlayerUIStats::DrawGunIcon(SceneObject& item, std::int32_t section) {
    Image* image = item.GetComponentInChildren<Image>(true);
    SceneObject* player = GameController::GetPlayer();
    EquipingSystem* guns = player ? player->GetComponent<EquipingSystem>() : nullptr;
    // Sections from 1 up map to gun slots from 0 up: section 3 reads guns[2], and a section equal
    // to slotCount() is the last valid one. The caller has ruled out section 0, which would give
    // index -1.
    if (!image || !guns || section > guns->slotCount()) return;
    const Weapon* gun = guns->guns[static_cast<std::size_t>(section - 1)].get();
    // An empty slot, or a gun without its info, keeps the outline drawn before.
    if (!gun || !gun->gunInfo) return;
    switch (gun->gunInfo->family) {
        case GunFamily::Pistol:
            image->icon = Icon::Pistol;
            break;
        case GunFamily::Rifle:
            image->icon = Icon::Rifle;
            break;
        case GunFamily::Shotgun:
            image->icon = Icon::Shotgun;
            break;
        case GunFamily::Heavy:
            image->icon = Icon::HeavyGun;
            break;
    }
}

void PlayerUIStats::ShowCash(std::int32_t cash) {
    if (Text* label = cashText.get()) label->SetText(fmt::format("${0}", cash));
}

}  // namespace rp
