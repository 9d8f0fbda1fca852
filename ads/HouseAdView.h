#pragma once

#include <optional>

#include "ads/AdsManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;
class Text;

/// Draws what the simulated networks serve: our own house advertisements. Each frame it follows
/// the manager's ads: the banner strip, the medium rectangle, and a full-screen card for an
/// interstitial, a rewarded countdown or the app-open card, with its close button once offered.
class HouseAdView : public Component {
public:
    Ref<SceneObject> bannerStrip;
    Ref<SceneObject> mediumRectangle;
    Ref<SceneObject> fullScreen;
    Ref<SceneObject> closeButton;
    Ref<Text> fullScreenTitle;
    Ref<Text> countdown;

    void LateUpdate() override;
    /// The full-screen card's close button.
    void Close();
    /// A tap on the banner strip.
    void TapBanner();

private:
    std::optional<BannerPosition> placedAt_;
};

}  // namespace rp
