#pragma once

namespace rp {

/// How tense play is; the background music follows it.
enum class GameSituation { Normal = 0, Intense = 1 };

}  // namespace rp
