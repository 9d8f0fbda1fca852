#include "ui/CallRinger.h"

#include <cmath>

#include "core/SoundSetting.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/time/Clock.h"
#include "platform/ui/Image.h"

namespace rp {

void CallRinger::Awake() { source = GetComponent<AudioSource>(); }

// The source stops by itself when the panel goes: a disabled source falls silent.
void CallRinger::OnEnable() {
    AudioSource* s = source.get();
    if (s && SoundEffectsOn(1)) s->Play();
}

void CallRinger::Update() {
    Image* image = halo.get();
    if (!image) return;
    // Follows game time, so a popup over the call holds the halo where it is.
    const float wave = 0.5f + 0.5f * std::sin(Time::time() * pulseRate * 2.0f * Mathf::PI);
    image->color = haloColor.WithAlpha(haloColor.a * (0.25f + 0.75f * wave));
}

}  // namespace rp
