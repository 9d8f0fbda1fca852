#pragma once

namespace rp {

class Scene;

/// A small lit stage for looking at the renderer, cameras and widgets: a ground, a row of
/// primitives, a street lamp and a posed character under the sun, seen by a follow camera.
void BuildSandboxScene(Scene& scene);

}  // namespace rp
