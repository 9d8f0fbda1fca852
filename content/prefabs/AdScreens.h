#pragma once

namespace rp {

class AdsManager;
class SceneObject;

/// The consent screen asked at the first start, hidden; its buttons answer `ads`.
SceneObject& BuildConsentScreen(AdsManager& ads);
/// The canvas the house advertisements are drawn on, kept across scene loads.
SceneObject& BuildHouseAdScreens();
/// The gameplay scene's countdown to the interstitial every 250 s of play, with its cross.
SceneObject& BuildTimedAdPanel();

}  // namespace rp
