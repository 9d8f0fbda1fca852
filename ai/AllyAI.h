#pragma once

#include "ai/HumanAI.h"

namespace rp {

/// A human who sides with the player (a rescued person riding along); scene data starts it in
/// Follow. It behaves as any HumanAI; the type lets missions find allies apart from the crowd.
class AllyAI : public HumanAI {};

}  // namespace rp
