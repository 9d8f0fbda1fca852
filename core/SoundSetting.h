#pragma once

#include "platform/prefs/PreferenceStore.h"

namespace rp {

/// The stored sound-effects switch ("SFX_On"): 1 on, 0 off. Readers differ in the default they
/// assume before the player first touches the toggle, so each passes its own.
inline bool SoundEffectsOn(int defaultValue = 1) { return PlayerPrefs::GetInt("SFX_On", defaultValue) == 1; }

}  // namespace rp
