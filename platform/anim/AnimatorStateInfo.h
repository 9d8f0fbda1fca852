#pragma once

#include <string_view>

#include "platform/anim/AnimatorHash.h"

namespace rp {

/// What a layer of an animator is playing, as game code asks for it.
struct AnimatorStateInfo {
    int nameHash = 0;
    /// Whole loops plus the fraction of the current one: 2.25 is a quarter into the third loop.
    float normalizedTime = 0.0f;
    float length = 0.0f;  ///< seconds of one loop at speed 1
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const { return nameHash != 0 && AnimatorHash(name) == nameHash; }
};

}  // namespace rp
