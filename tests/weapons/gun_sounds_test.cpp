/*
 * Assigns shot clips to one gun of each listed family in a world with audio, then reruns the same
 * call in a world without it. The guns outlive the first world, so the second pass can show that
 * the old clips are cleared.
 */
#include <gtest/gtest.h>

#include "content/prefabs/GunSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "tests/support/TestWorld.h"
#include "weapons/GunInfo.h"

namespace rp {
namespace {

// The order matters: the test matches these guns by index against its list of expected clips.
std::vector<std::shared_ptr<GunInfo>> OneOfEachFamily() {
    std::vector<std::shared_ptr<GunInfo>> guns;
    for (GunFamily f : {GunFamily::Pistol, GunFamily::Rifle, GunFamily::Shotgun, GunFamily::Heavy}) {
        guns.push_back(std::make_shared<GunInfo>());
        guns.back()->family = f;
    }
    return guns;
}

TEST(GunSounds, EachFamilyFiresItsOwnShotAndWithoutAudioNone) {
    auto guns = OneOfEachFamily();
    {
        // The inner block destroys this world and its audio before the silent one is built.
        test::TestWorld world;
        world.engine().AddService<AudioSystem>();
        GiveGunSounds(guns);
        const std::string_view expected[] = {ClipLibrary::kPistolShot, ClipLibrary::kRifleShot,
                                             ClipLibrary::kShotgunShot, ClipLibrary::kHeavyShot};
        for (std::size_t i = 0; i < guns.size(); ++i) {
            ASSERT_NE(guns[i]->fireSFX, nullptr) << ToString(guns[i]->family);
            EXPECT_EQ(guns[i]->fireSFX->name(), expected[i]);
        }
    }
    // A later run without sound leaves no gun holding the old run's clip.
    test::TestWorld silent;
    GiveGunSounds(guns);
    for (const auto& gun : guns) EXPECT_EQ(gun->fireSFX, nullptr) << ToString(gun->family);
}

}  // namespace
}  // namespace rp
