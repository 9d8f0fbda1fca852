#pragma once

#include <cstdint>

namespace rp {

/// A hit volume deals damage only while attacking.
enum class HandState : std::int32_t { Normal = 0, Attack = 1 };

}  // namespace rp
