#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/EventList.h"
#include "platform/scene/Prefab.h"
#include "weapons/GunFamily.h"
#include "weapons/GunInfoData.h"
#include "weapons/GunTexture.h"

namespace rp {

class AudioClip;

/// The catalogue entry of one gun model, shared by every weapon of that model: the player's,
/// the AI's and the pickups lying in the street.
class GunInfo {
public:
    EventList<> onBuy;
    /// Written to the animator float "GunID" while the player aims this gun.
    float gunAnimID = 0.0f;
    std::shared_ptr<const AudioClip> fireSFX;
    /// Picks the model's style and the shot's sound.
    GunFamily family = GunFamily::Pistol;
    GunInfoData data;
    std::vector<GunTexture> textures;
    GunTexture selectedTexture;
    /// The bare model: body parts, and the children GunModel names (muzzle, left-hand point,
    /// muzzle flash). Whoever holds the gun adds its own Weapon to a copy.
    Prefab model;

    /// Marks the gun selected when it is owned; the AK47 is always selectable.
    void OnPress();
    /// Raises onBuy, then the gun is owned.
    void OnBuy();
    /// Skin `id` when it exists and is unlocked, else nothing.
    const GunTexture* GetTexture(std::int32_t id) const;
    void SetTexture(const GunTexture& texture);
};

}  // namespace rp
