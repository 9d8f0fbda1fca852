/*
 * Handles selecting, buying and reskinning a gun by changing its shared entry, so each holder of
 * that entry sees the change.
 */
#include "weapons/GunInfo.h"

namespace rp {

void GunInfo::OnPress() {
    if (!data.isLocked || data.gunName == GunName::AK47) data.isSelected = true;
}

void GunInfo::OnBuy() {
    // Listeners run while the gun is still marked locked.
    onBuy.Raise();
    data.isLocked = false;
}

const GunTexture* GunInfo::GetTexture(std::int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= textures.size()) return nullptr;
    const GunTexture& skin = textures[static_cast<std::size_t>(id)];
    // A locked skin gives the same nullptr as an unknown id.
    return skin.locked ? nullptr : &skin;
}

void GunInfo::SetTexture(const GunTexture& texture) {
    selectedTexture = texture;
    data.selectedTextureID = texture.id;
}

}  // namespace rp
