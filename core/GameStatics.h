#pragma once

#include <functional>

namespace rp {

/// Registers `reset`, which returns one static of the game to its state at process start, to run
/// on every ResetGameStatics. A static registers itself where it is first reached or first
/// changed, so nobody keeps a list of the game's statics and a static never touched needs no reset.
/// Returns true, so that a function-local static can register from its own initializer:
///     static std::string name;
///     static const bool registered = RegisterGameStaticReset([] { name.clear(); });
bool RegisterGameStaticReset(std::function<void()> reset);

/// Returns every static of the game (event lists, registries, singleton instances) to its state
/// at process start. The test fixture calls it before each test.
void ResetGameStatics();

}  // namespace rp
