#pragma once

#include "missions/Activatable.h"

namespace rp {

/// The trigger volume around a hostage. The first body to enter it (its layers choose which
/// bodies can: normally only the player's) frees the person it belongs to, once.
class PlayerDetector : public Activatable {
public:
    /// The person has been reached; later entries do nothing.
    bool rescued = false;

    /// The level shows the detector when the hostage's checkpoint starts, and hides it.
    void Activation(bool value) override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rp
