/*
 * Keeps the player's guns as children of one holder and switches between them when the weapon
 * wheel raises a section. A pickup goes through TakeGun, which adds a slot but selects nothing. A
 * choice goes through OnWeaponSection, which either puts the guns away and shows one, or falls to
 * Disarm for bare fists, and then asks for the matching on-foot layout. Slots are not removed
 * here, so section numbers stay stable.
 */
#include "player/EquipingSystem.h"

#include "core/EventManager.h"
#include "core/UIEventManager.h"
#include "platform/app/Trace.h"
#include "platform/scene/SceneObject.h"
#include "ui/UIManager.h"
#include "weapons/GunInfo.h"
#include "weapons/PlayerWeapon.h"

namespace rp {

std::int32_t EquipingSystem::SectionOf(const GunInfo& info) const {
    for (std::size_t i = 0; i < guns.size(); ++i) {
        const Weapon* gun = guns[i].get();
        // Guns are matched by model name, not by object, and emptied slots are skipped. A match at
        // index 2 returns section 3, which leaves 0 free to mean not carried.
        if (gun && gun->gunInfo && gun->gunInfo->data.gunName == info.data.gunName) {
            return static_cast<std::int32_t>(i) + 1;
        }
    }
    return 0;
}

std::int32_t EquipingSystem::TakeGun(const std::shared_ptr<GunInfo>& info) {
    SceneObject* holder = gunHolder.get();
    if (!info || !holder) return 0;
    if (std::int32_t carried = SectionOf(*info)) return carried;
    // The new gun goes last, so the slot count after the push is also its section number: with two
    // slots filled, the third gun returns 3.
    guns.push_back(&PlayerWeapon::Attach(info, holder->transform()));
    return slotCount();
}

// Seated in a vehicle the driving controls stay: the vehicle hands back the on-foot layout it
// found when the player gets out.
void EquipingSystem::ShowOnFootLayout(UISubState layout) {
    UIManager* hud = UIManager::Instance.get();
    if (hud && hud->UIstate == UIState::Locomotion) hud->SetUIStates(UIState::Locomotion, layout);
}

void EquipingSystem::OnEnable() {
    UIEventManager::AddOnWeaponSectionEventListener({this, &EquipingSystem::OnWeaponSection});
}

void EquipingSystem::OnDisable() {
    UIEventManager::RemoveOnWeaponSectionEventListener({this, &EquipingSystem::OnWeaponSection});
}

void EquipingSystem::OnWeaponSection(std::int32_t sectionID) {
    if (sectionID < 1 || sectionID > slotCount()) {
        Disarm(sectionID);
        return;
    }
    // Hiding comes before the new gun is shown, so two guns are not left active together, and
    // choosing the current section again ends with the same gun visible.
    HideAll();
    Weapon* gun = guns[static_cast<std::size_t>(sectionID - 1)].get();
    if (!gun) return;
    gun->gameObject().SetActive(true);
    currentSection = sectionID;
    if (Trace::IsOpen()) {
        Trace::Event("slot_chosen",
                     {{"section", sectionID}, {"gun", gun->gunInfo ? ToString(gun->gunInfo->data.gunName) : "?"}});
    }
    EventManager::InvokeOnPickItemEvent(gun);
    ShowOnFootLayout(UISubState::Shooting);
}

// The disarm is raised once per slot, as each gun is put away; its listeners end in the same
// state however often it comes.
void EquipingSystem::Disarm(std::int32_t sectionID) {
    currentSection = 0;
    if (Trace::IsOpen()) Trace::Event("slot_chosen", {{"section", sectionID}, {"gun", "fists"}});
    for (const Ref<Weapon>& slot : guns) {
        EventManager::InvokeOnDisarmEvent();
        if (Weapon* gun = slot.get()) gun->gameObject().SetActive(false);
    }
    ShowOnFootLayout(UISubState::Fighting);
}

void EquipingSystem::HideAll() {
    for (const Ref<Weapon>& slot : guns) {
        if (Weapon* gun = slot.get()) gun->gameObject().SetActive(false);
    }
}

}  // namespace rp
