/*
 * Mirrors the manager's ad state onto scene objects each frame and passes the close button and
 * banner taps back to it. LateUpdate reads both networks directly and keeps nothing but the last
 * strip position. Wherever the two could differ, the primary network is asked first and the second
 * one only when the primary shows nothing.
 */
#include "ads/HouseAdView.h"

#include <cmath>

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rp {

namespace {
// Called every frame, so the object is switched only on a real change.
void Show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.get(); obj && obj->activeSelf() != on) obj->SetActive(on);
}
void Say(const Ref<Text>& t, std::string text) {
    if (Text* label = t.get()) label->SetText(std::move(text));
}
}  // namespace

namespace {
// The strip's anchor and its offset inward from that edge or corner, in canvas units.
void PlaceStrip(SceneObject& strip, BannerPosition at) {
    RectTransform* rect = strip.GetComponent<RectTransform>();
    if (!rect) return;
    const Vector2 size = rect->sizeDelta;
    // Half the size plus a margin of 20, as the offset is meant for the strip's centre. A strip of
    // 320 by 50 gives x = 180 and y = 45; at the top, -45 leaves its upper edge 20 units below the
    // screen's.
    const float x = size.x * 0.5f + 20.0f, y = size.y * 0.5f + 20.0f;
    switch (at) {
        case BannerPosition::Top:
            rect->SetAnchor({0.5f, 1.0f}, size, {0, -y});
            break;
        case BannerPosition::Bottom:
            rect->SetAnchor({0.5f, 0.0f}, size, {0, y});
            break;
        case BannerPosition::TopLeft:
            rect->SetAnchor({0.0f, 1.0f}, size, {x, -y});
            break;
        case BannerPosition::TopRight:
            rect->SetAnchor({1.0f, 1.0f}, size, {-x, -y});
            break;
        case BannerPosition::BottomLeft:
            rect->SetAnchor({0.0f, 0.0f}, size, {x, y});
            break;
        case BannerPosition::BottomRight:
            rect->SetAnchor({1.0f, 0.0f}, size, {-x, y});
            break;
        case BannerPosition::Center:
            rect->SetAnchor({0.5f, 0.5f}, size, {});
            break;
    }
}
}  // namespace

void HouseAdView::LateUpdate() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return;
    // placedAt_ starts empty, so the first frame with a strip places it whatever the position is.
    // Without a strip it stays unset and the next frame tries again.
    if (SceneObject* strip = bannerStrip.get(); strip && placedAt_ != ads->bannerPosition) {
        placedAt_ = ads->bannerPosition;
        PlaceStrip(*strip, *placedAt_);
    }
    const auto& banner = ads->bannerView();
    const auto& large = ads->largeBannerView();
    Show(bannerStrip, banner && banner->visible());
    Show(mediumRectangle, large && large->visible());

    const PrimaryAdNetwork& primary = ads->primary();
    const SecondAdNetwork& second = ads->second();
    const bool onScreen = primary.showing() || !second.showing().empty();
    Show(fullScreen, onScreen);
    if (!onScreen) return;
    Show(closeButton, primary.showing() ? primary.CloseOffered() : second.CloseOffered());
    const bool rewarded =
        primary.showing() ? primary.showing()->format() == AdFormat::Rewarded : second.rewardedShowing();
    const double shown = primary.showing() ? primary.shownFor() : second.shownFor();
    // These times hold for the second network too: the manager builds both from the same value.
    const AdShowTimes& times = primary.times();
    if (rewarded) {
        // Rounded up so that the last second still reads 1. With rewardSeconds at 5, 3.2 s shown
        // leaves 1.8 and reads "Reward in 2 s"; at 5 s it is 0 and the reward text appears.
        const int left = static_cast<int>(std::ceil(times.rewardSeconds - shown));
        Say(fullScreenTitle, "RIDGEPORT GARAGE");
        Say(countdown, left > 0 ? fmt::format("Reward in {} s", left) : "Reward earned!");
    } else if (primary.showing() && primary.showing()->format() == AdFormat::AppOpen) {
        Say(fullScreenTitle, "Welcome back to Ridgeport");
        Say(countdown, "");
    } else {
        Say(fullScreenTitle, "RIDGEPORT GARAGE");
        const int left = static_cast<int>(std::ceil(times.closeButtonSeconds - shown));
        Say(countdown, left > 0 ? fmt::format("Close in {} s", left) : "");
    }
}

void HouseAdView::Close() {
    if (AdsManager* ads = AdsManager::Instance.get()) {
        // The second network is tried only if the primary had nothing to close, so one press
        // closes at most one card.
        if (!ads->primary().Close()) ads->second().Close();
    }
}

void HouseAdView::TapBanner() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->TapBanner();
}

}  // namespace rp
