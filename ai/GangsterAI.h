#pragma once

#include "ai/HumanAI.h"

namespace rp {

/// A gangster: a HumanAI whose template dresses and arms it as one; the type lets missions and
/// the street tell gangsters from pedestrians.
class GangsterAI : public HumanAI {};

}  // namespace rp
