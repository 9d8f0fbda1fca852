#pragma once

#include <memory>
#include <string>

namespace rp {

class AudioClip;

/// Recipes for the game's short sounds, drawn from tones and filtered noise. Each is deterministic
/// (fixed seeds) and safe to run on any thread.
namespace SoundEffects {

/// Frames per second of every synthesized effect.
inline constexpr int kSampleRate = 44100;

std::shared_ptr<const AudioClip> PistolShot(std::string name);
std::shared_ptr<const AudioClip> RifleShot(std::string name);
std::shared_ptr<const AudioClip> ShotgunShot(std::string name);
/// Belt-fed and anti-materiel guns: a deep, long thump that rolls down the street.
std::shared_ptr<const AudioClip> HeavyShot(std::string name);
std::shared_ptr<const AudioClip> EmptyClick(std::string name);
/// `variant` 0 or 1: a jab and a heavier cross.
std::shared_ptr<const AudioClip> Punch(std::string name, int variant);
/// `variant` 0 or 1: a low kick and a snapping high kick.
std::shared_ptr<const AudioClip> Kick(std::string name, int variant);
/// `variant` picks the scuff; any number gives a slightly different step.
std::shared_ptr<const AudioClip> Footstep(std::string name, int variant);
std::shared_ptr<const AudioClip> Jump(std::string name);
std::shared_ptr<const AudioClip> Landing(std::string name);
std::shared_ptr<const AudioClip> HurtCry(std::string name);
std::shared_ptr<const AudioClip> DeathCry(std::string name);
std::shared_ptr<const AudioClip> CashPickup(std::string name);
std::shared_ptr<const AudioClip> ButtonClick(std::string name);
std::shared_ptr<const AudioClip> PopupIn(std::string name);
std::shared_ptr<const AudioClip> PopupOut(std::string name);
/// Two rings and a pause, made to loop while the phone waits to be answered.
std::shared_ptr<const AudioClip> PhoneRing(std::string name);
std::shared_ptr<const AudioClip> MissionComplete(std::string name);
/// A seamless one-second idle loop; the caller raises the pitch with the car's speed.
std::shared_ptr<const AudioClip> CarEngineLoop(std::string name);
/// A car hitting something: a thud of the body with a rattle of metal and glass after it.
std::shared_ptr<const AudioClip> CarImpact(std::string name);

}  // namespace SoundEffects

}  // namespace rp
