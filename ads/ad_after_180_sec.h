#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;

/// During play, a three-second countdown panel every 250 s that ends in an interstitial; the
/// panel's cross shows the interstitial at once instead.
class ad_after_180_sec : public Component {
public:
    static constexpr float kFirstArmSeconds = 2.0f;
    static constexpr float kPeriodSeconds = 250.0f;

    Ref<SceneObject> panel_ads;
    Ref<SceneObject> f3f, f2f, f1f;
    bool check_ads = false;

    void Start() override;
    /// The panel's close button.
    void cross_btn();

private:
    void Arm();
    void Countdown();
    void ShowOnly(const Ref<SceneObject>& figure);
    void AdStep();
};

}  // namespace rp
