#pragma once

namespace rp {

class Scene;

/// The first scene of every run.
void BuildStartUpScene(Scene& scene);

}  // namespace rp
