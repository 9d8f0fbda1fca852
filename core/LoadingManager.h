#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace rp {

class Text;
class Slider;

/// The loading screen: loads the requested scene in the background behind a percentage and a
/// progress bar, and lets it replace the loading scene once it is ready.
class LoadingManager : public Component {
public:
    Ref<Text> m_Text;
    Ref<Slider> loadingSlider;

    /// Name of the scene the next loading screen loads; outlives scenes.
    static std::string& sceneToLoad();

    /// Seconds the screen shows before the load begins.
    static constexpr float kStartDelay = 4.0f;
    /// Where a screen opened without a target goes: the scene the start-up scene hands over to.
    static constexpr int kMainSceneBuildIndex = 1;

    void Start() override;

private:
    Routine LoadTarget();
    void ShowProgress(float progress);
};

}  // namespace rp
