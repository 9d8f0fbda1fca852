#pragma once

namespace rp {

class Scene;

/// The screen every scene change passes through.
void BuildLoadingScene(Scene& scene);

}  // namespace rp
