#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Button;
class CanvasGroup;
class Scene;
class Slider;
class Text;
class Toggle;

/// The sandbox's widget panel: a click counter, a slider with its value, a toggle that fades the
/// panel, and the touch controls with a readout of their axes. Keys work too: Return presses the
/// button, the left and right arrows move the slider and T flips the toggle.
class SandboxPanel : public Component {
public:
    Ref<Button> clickButton;
    Ref<Button> resetButton;
    Ref<Slider> slider;
    Ref<Toggle> toggle;
    Ref<Text> clicksLabel;
    Ref<Text> valueLabel;
    Ref<Text> toggleLabel;
    Ref<Text> controlsLabel;
    Ref<CanvasGroup> group;

    int clicks() const { return clicks_; }

    void Start() override;
    void Update() override;

private:
    void ShowClicks();
    void ShowValue(float value);
    void ShowToggle(bool on);
    int clicks_ = 0;
};

/// Builds the panel on its own canvas in the scene being built.
void BuildSandboxPanel(Scene& scene);

}  // namespace rp
