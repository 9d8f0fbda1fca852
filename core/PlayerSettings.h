#pragma once

#include "platform/math/Vector2.h"

namespace rp {

/// The player's settings beyond the sound-effects switch, read from and written to the
/// preference store. Every read clamps what it finds, so a value edited into the store by hand
/// can neither silence the look nor spin it out of control.
namespace PlayerSettings {

inline constexpr int kMaxVolume = 100;  ///< percent; also the default of both volumes
inline constexpr int kMinSensitivity = 25;
inline constexpr int kMaxSensitivity = 300;
inline constexpr int kDefaultSensitivity = 100;  ///< percent of the controller's own sensitivity

int MusicVolume();
int EffectsVolume();
int LookSensitivity();
bool InvertLook();

void SetMusicVolume(int percent);
void SetEffectsVolume(int percent);
void SetLookSensitivity(int percent);
void SetInvertLook(bool inverted);

/// Gives the audio system the stored volumes; the volume setters do it as well.
void ApplyVolumes();

/// This frame's look input as the player set it up: scaled by the sensitivity, the upward look
/// turned over when inverted. The look is read every frame, so the store is read again only
/// after something was written to it.
Vector2 AdjustLook(float lookX, float lookY);

}  // namespace PlayerSettings
}  // namespace rp
