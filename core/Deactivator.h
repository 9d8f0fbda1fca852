#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// A trigger volume that switches off whatever enters it (things that fell out of the world, a
/// spent vehicle at the end of its route).
class Deactivator : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rp
