#pragma once

#include <memory>

#include "platform/app/EngineService.h"

namespace rp {

class AnimationView;
class Engine;

/// The animation pass's view in a run that draws nothing: the main camera's position, and a
/// character counts as seen when the box it stands in lies in the camera's frustum, as it would
/// have been drawn. Far and unseen characters then run as seldom as in a drawn frame, so a
/// headless run costs what the game's own frame costs. Added only where no renderer offers a view;
/// it hands its view to the animation service as it is added.
class FrustumAnimationView : public EngineService {
public:
    explicit FrustumAnimationView(Engine& engine);
    ~FrustumAnimationView() override;

private:
    class View;
    std::shared_ptr<View> view_;
};

}  // namespace rp
