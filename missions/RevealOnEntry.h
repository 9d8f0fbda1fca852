#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

/// Brings the level's next step into play a fixed time after the player on foot walks into this
/// object's volume. The wait runs on even if this object is hidden meanwhile.
class RevealOnEntry : public Component {
public:
    Ref<SceneObject> end_postion;

    /// Seconds between the entry and the reveal.
    float delay() const { return delay_; }

    void OnTriggerEnter(Collider& other) override;

protected:
    explicit RevealOnEntry(float delay) : delay_(delay) { receivesFrameCalls_ = false; }

private:
    float delay_;
};

}  // namespace rp
