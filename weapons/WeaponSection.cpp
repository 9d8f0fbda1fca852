/*
 * Turns a touch on one slice into a shared event carrying its index; every enabled slice hears it
 * and recolours itself, so the old choice dims without anyone tracking it.
 */
#include "weapons/WeaponSection.h"

#include "core/UIEventManager.h"
#include "core/UISFX.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace rp {

void WeaponSection::Awake() { _image = GetComponent<Image>(); }

void WeaponSection::Start() {
    if (_image) _image->alphaHitTestMinimumThreshold = kAlphaHitThreshold;
    // Counts from 0, so sibling order decides which gun a slice stands for.
    index = transform().GetSiblingIndex();
}

void WeaponSection::OnEnable() {
    UIEventManager::AddOnWeaponSectionEventListener({this, &WeaponSection::OnWeaponSection});
}

void WeaponSection::OnDisable() {
    UIEventManager::RemoveOnWeaponSectionEventListener({this, &WeaponSection::OnWeaponSection});
}

void WeaponSection::OnPointerDown(const PointerEventData& /*e*/) { UIEventManager::InvokeOnWeaponSectionEvent(index); }

void WeaponSection::OnWeaponSection(std::int32_t sectionID) {
    if (sectionID != index) {
        if (_image) _image->color = deselectedColor;
        return;
    }
    if (_image) _image->color = selectedColor;
    if (UISFX::Instance) UISFX::Instance->PlayBtnSFX();
    // Comes last: closing the wheel disables its slices, which unsubscribes them through
    // OnDisable.
    if (weaponWheel) weaponWheel->SetActive(false);
}

}  // namespace rp
