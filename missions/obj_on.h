#pragma once

#include "missions/RevealOnEntry.h"

namespace rp {

/// Reveals end_postion 5 s after the player walks in.
class obj_on : public RevealOnEntry {
public:
    obj_on() : RevealOnEntry(5.0f) {}
};

}  // namespace rp
