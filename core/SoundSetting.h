#pragma once

namespace rp {

/// The stored sound-effects switch ("SFX_On"; 1 on, 0 off), or `defaultValue` while the player
/// has never touched the toggle: readers differ in the default they assume, so each passes its
/// own. Footsteps and hits ask on every frame, so the store is read again only after something
/// was written to it.
int StoredSoundSetting(int defaultValue);

/// Whether the sound effects are on for a reader that plays only when the switch reads 1.
inline bool SoundEffectsOn(int defaultValue = 1) { return StoredSoundSetting(defaultValue) == 1; }

}  // namespace rp
