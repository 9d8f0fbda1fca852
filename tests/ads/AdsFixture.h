#pragma once

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "packages/analytics/Analytics.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp::test {

/// The start-up scene with an ads manager and a consent screen, a tenth of a second a frame so
/// that runs of minutes stay short. Requests answer after 1 s; full-screen ads offer their close
/// button after 3 s and rewarded countdowns pay after 5 s.
class AdsFixture {
public:
    static AdSettings Settings(AdSupply supply = AdSupply::Fill) {
        AdSettings s;
        s.latencySeconds = 1.0f;
        s.slowLatencySeconds = 10.0f;
        s.supply = supply;
        s.primary = {"TestNet", "b", "i", "r", "o", "m", "tb", "ti", "tr", "to"};
        s.second = {"OtherNet", "game", "si", "sr"};
        s.privacyPolicyLink = "https://example.org/privacy";
        return s;
    }

    explicit AdsFixture(AdSettings settings = Settings(), bool loadScene = false) : world(0.1f) {
        world.engine().scenes().Register("StartUp", [this, settings, loadScene](Scene&) {
            SceneObject& root = SceneObject::Create("AdsManager");
            SceneObject& canvas = SceneObject::Create("Consent", &root.transform());
            canvas.SetActive(false);
            ads = &root.AddComponent<AdsManager>(settings);
            ads->consentCanvas = &canvas;
            ads->loadScene = loadScene;
            ads->showNoAdPopup = [this] { ++noAdPopups; };
            consent = &canvas;
        });
        world.engine().scenes().Register("Next", [](Scene&) { SceneObject::Create("NextScene"); });
    }

    /// Loads the start-up scene; what a test stored before this is what the manager finds.
    void Start() {
        world.engine().scenes().Load("StartUp");
        world.engine().RunFrame(0.0f);
        world.Step();
    }

    /// Analytics lines holding every one of `fragments`.
    int Events(std::initializer_list<std::string> fragments) const {
        Analytics* a = Analytics::Current();
        if (!a) return 0;
        return static_cast<int>(std::count_if(a->lines().begin(), a->lines().end(), [&](const std::string& line) {
            return std::all_of(fragments.begin(), fragments.end(),
                               [&](const std::string& f) { return line.find(f) != std::string::npos; });
        }));
    }
    int InterstitialsShown() const { return Events({"\"action\":\"shown\"", "\"ad_type\":\"interstitial\""}); }

    /// Closes the ad on screen once its close button is offered.
    void CloseWhenOffered() {
        for (int i = 0; i < 100 && !ads->primary().CloseOffered(); ++i) world.Step();
        ASSERT_TRUE(ads->primary().Close());
    }

    TestWorld world;
    AdsManager* ads = nullptr;
    SceneObject* consent = nullptr;
    int noAdPopups = 0;
};

}  // namespace rp::test
