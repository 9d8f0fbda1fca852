#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// The ears of the game: 3D sounds are heard from this object's position and facing. It belongs
/// on the main camera's object. With several enabled, the one enabled last is heard, so switching
/// cameras by activation moves the ears with them.
class AudioListener : public Component {
public:
    AudioListener();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rp
