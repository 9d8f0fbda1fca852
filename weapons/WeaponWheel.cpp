/*
 * Paints the sections from outside: gun names from the carried list, colours from the chosen
 * number, both matched by position in weaponSections.
 */
#include "weapons/WeaponWheel.h"

#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "weapons/GunInfo.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSection.h"

namespace rp {

void WeaponWheel::LabelSections(const std::vector<Ref<Weapon>>& carried) {
    for (std::size_t k = 1; k < weaponSections.size(); ++k) {
        WeaponSection* section = weaponSections[k].get();
        Transform* label = section ? section->transform().Find(kLabelName) : nullptr;
        Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr;
        if (!text) continue;
        // Section k shows slot k - 1: with two guns, section 2 reads carried[1], while section 3
        // fails 2 < 2 and gets null.
        const Weapon* gun = k - 1 < carried.size() ? carried[k - 1].get() : nullptr;
        // Written even when blank, which clears a name left by an earlier call.
        text->SetText(gun && gun->gunInfo ? std::string(ToString(gun->gunInfo->data.gunName)) : std::string());
    }
}

void WeaponWheel::ShowChosen(std::int32_t section) {
    // By place in the list: a wheel never opened yet has not numbered its sections.
    for (std::size_t i = 0; i < weaponSections.size(); ++i) {
        WeaponSection* s = weaponSections[i].get();
        if (!s || !s->_image) continue;
        // A number outside the list dims them all.
        s->_image->color = static_cast<std::int32_t>(i) == section ? s->selectedColor : s->deselectedColor;
    }
}

}  // namespace rp
