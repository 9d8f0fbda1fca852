/*
 * Reads and writes the player's settings straight through the engine's preference store, with
 * limits applied in both directions. Volume setters store first and then call ApplyVolumes, which
 * reads the values back and passes them to the audio system. Look settings need no such push:
 * AdjustLook keeps a cached copy and notices a write by the store's revision.
 */
#include "core/PlayerSettings.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/GameStatics.h"
#include "core/PreferenceKeys.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"

namespace rp {

namespace {

int Stored(std::string_view key, int fallback, int min, int max) {
    // The limit applies to the returned value only; the store keeps what it had. A stored
    // sensitivity of 500 reads as 300, and 0 reads as 25.
    return std::clamp(Engine::Current().prefs().GetInt(key, fallback), min, max);
}

struct LookCache {
    const PreferenceStore* store = nullptr;
    std::optional<std::uint64_t> revision;
    float scale = 1.0f;
    bool inverted = false;
};

}  // namespace

int PlayerSettings::MusicVolume() { return Stored(PrefKey::MusicVolume, kMaxVolume, 0, kMaxVolume); }
int PlayerSettings::EffectsVolume() { return Stored(PrefKey::EffectsVolume, kMaxVolume, 0, kMaxVolume); }
int PlayerSettings::LookSensitivity() {
    return Stored(PrefKey::LookSensitivity, kDefaultSensitivity, kMinSensitivity, kMaxSensitivity);
}
// Only an exact 1 inverts; other stored numbers count as off.
bool PlayerSettings::InvertLook() { return Engine::Current().prefs().GetInt(PrefKey::InvertLook, 0) == 1; }

void PlayerSettings::SetMusicVolume(int percent) {
    Engine::Current().prefs().SetInt(PrefKey::MusicVolume, std::clamp(percent, 0, kMaxVolume));
    ApplyVolumes();
}

void PlayerSettings::SetEffectsVolume(int percent) {
    Engine::Current().prefs().SetInt(PrefKey::EffectsVolume, std::clamp(percent, 0, kMaxVolume));
    ApplyVolumes();
}

void PlayerSettings::SetLookSensitivity(int percent) {
    Engine::Current().prefs().SetInt(PrefKey::LookSensitivity, std::clamp(percent, kMinSensitivity, kMaxSensitivity));
}

void PlayerSettings::SetInvertLook(bool inverted) {
    Engine::Current().prefs().SetInt(PrefKey::InvertLook, inverted ? 1 : 0);
}

void PlayerSettings::ApplyVolumes() {
    AudioSystem* audio = Engine::Current().GetService<AudioSystem>();
    // Without an audio service the setting is still stored, and a later ApplyVolumes can deliver
    // it.
    if (!audio) return;
    // The cast keeps the division in floating point: 50 gives 0.5, where integer division would
    // give 0 for everything below 100.
    audio->SetMixVolume(AudioMix::Music, static_cast<float>(MusicVolume()) / kMaxVolume);
    audio->SetMixVolume(AudioMix::Effects, static_cast<float>(EffectsVolume()) / kMaxVolume);
}

Vector2 PlayerSettings::AdjustLook(float lookX, float lookY) {
    static LookCache cached;
    static const bool registered = RegisterGameStaticReset([] { cached = LookCache{}; });
    (void)registered;
    PreferenceStore& store = Engine::Current().prefs();
    // The store's address is compared too, since a different store could have the same revision
    // number. A fresh or reset cache has a null store, so its first use always reads.
    if (cached.store != &store || cached.revision != store.revision()) {
        cached.store = &store;
        cached.revision = store.revision();
        cached.scale = static_cast<float>(LookSensitivity()) / kDefaultSensitivity;
        cached.inverted = InvertLook();
    }
    // With sensitivity 150 and inversion on, an input of (2, 4) becomes (3, -6).
    return {lookX * cached.scale, (cached.inverted ? -lookY : lookY) * cached.scale};
}

}  // namespace rp
