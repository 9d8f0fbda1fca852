#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Image;

/// The full-screen cover over the gameplay scene while the city around the player loads: it
/// fades away when the environment reports in.
class Fader : public Component {
public:
    Fader() { receivesFrameCalls_ = false; }

    /// The cover; it is switched off once it has faded away, so it takes no touches.
    Ref<Image> fadeImage;
    float FadeTime = 0.6f;
    bool Faded = false;
    Ref<SceneObject> LoadingTextOBJ;

    /// Reads Faded.
    bool IsFadedIn() const { return Faded; }
    /// True fades the cover in, false fades it away; Faded becomes the opposite of `value`.
    void SetFadeIn(bool value);
    void FadeIn();
    void FadeOut();

    /// `c` as the cover's colour channels store it: the nearest of 256 levels.
    static float EightBit(float c);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rp
