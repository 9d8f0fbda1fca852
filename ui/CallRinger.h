#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioSource;
class Image;

/// Rings the call panel it sits on while the panel is shown: the ring tone on the panel's own
/// audio source, when the sound effects are on, and a halo that pulses round the phone.
class CallRinger : public Component {
public:
    /// Loops the ring tone; taken from this object when created.
    Ref<AudioSource> source;
    Ref<Image> halo;
    Color haloColor = Color::white();
    /// Pulses a second.
    float pulseRate = 1.6f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace rp
