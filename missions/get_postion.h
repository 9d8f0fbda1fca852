#pragma once

#include "missions/RevealOnEntry.h"

namespace rp {

/// Reveals end_postion 2 s after the player walks in.
class get_postion : public RevealOnEntry {
public:
    get_postion() : RevealOnEntry(2.0f) {}
};

}  // namespace rp
