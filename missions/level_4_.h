#pragma once

#include "missions/RevealOnEntry.h"

namespace rp {

/// Reveals end_postion 10 s after the player walks in.
class level_4_ : public RevealOnEntry {
public:
    level_4_() : RevealOnEntry(10.0f) {}
};

}  // namespace rp
