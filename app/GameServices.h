#pragma once

namespace rp {

class Engine;

/// The engine services of a run, in the order the frame needs them. The renderer (when there is
/// one) goes between the two halves: bones are posed before it draws, and the ears follow the
/// camera it has placed.
void AddServicesBeforeRenderer(Engine& engine);
void AddServicesAfterRenderer(Engine& engine);

}  // namespace rp
