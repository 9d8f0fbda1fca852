#include "content/prefabs/GunSounds.h"

#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "weapons/GunInfo.h"

namespace rp {

namespace {
std::string_view ShotOf(GunFamily family) {
    switch (family) {
        case GunFamily::Pistol:
            return ClipLibrary::kPistolShot;
        case GunFamily::Rifle:
            return ClipLibrary::kRifleShot;
        case GunFamily::Shotgun:
            return ClipLibrary::kShotgunShot;
        case GunFamily::Heavy:
            return ClipLibrary::kHeavyShot;
    }
    return ClipLibrary::kPistolShot;
}
}  // namespace

void GiveGunSounds(const std::vector<std::shared_ptr<GunInfo>>& guns) {
    AudioSystem* audio = Engine::Current().GetService<AudioSystem>();
    for (const std::shared_ptr<GunInfo>& gun : guns) {
        // Every gun is set each time, so none keeps a clip of a service that has gone.
        gun->fireSFX = audio ? audio->clips().Get(ShotOf(gun->family)) : nullptr;
    }
}

}  // namespace rp
