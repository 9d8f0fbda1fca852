#pragma once

#include "platform/math/Color.h"

namespace rp {

class HumanoidRig;

/// Colours of a character's body parts.
struct BodyColors {
    Color skin{0.80f, 0.58f, 0.42f};
    Color hair{0.12f, 0.08f, 0.05f};
    Color shirt{0.20f, 0.35f, 0.70f};
    Color trousers{0.15f, 0.15f, 0.20f};
    Color shoes{0.08f, 0.07f, 0.06f};
};

/// Hangs rigid body parts (head, torso, limbs, hands, feet) off the rig's bones as child objects
/// with mesh renderers, so the character draws in whatever pose its bones take.
void DressHumanoid(HumanoidRig& rig, const BodyColors& colors);

}  // namespace rp
