#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Ref.h"
#include "ui/MenuNavigation.h"
#include "ui/WebLinks.h"

namespace rp {

class Button;
class Text;

/// The first panel of the menu scene: cash, play, settings and the three outward links.
class MainMenu : public MenuNavigation {
public:
    static constexpr float kBottomPanelY = 120;  ///< canvas units, where the bottom panel rests
    static constexpr const char* kLinkTitle = "Alert!";
    static constexpr const char* kNoThanks = "No Thanks";

    Ref<SceneObject> bottomPanel;
    Ref<Button> playButton;
    Ref<SceneObject> characterMenu;
    Ref<SceneObject> modeMenu;
    Ref<Text> cashText;
    /// The settings panel the gear opens over this one.
    Ref<SceneObject> settingsMenu;
    WebLinks links;

    /// The play button comes in from the left edge once the bottom panel has risen, the cash is
    /// shown, and the first story level is opened, so a cleared store still offers a level.
    void OnEnable() override;

    void OnPlayButton();
    void OnPrivacyButton();
    void OnMoreGames();
    void OnRateUs();
    void OnSettingsButton();
    /// Marks the first story level open.
    static void OpenFirstStoryLevel();

private:
    void OfferLink(std::string_view button, const char* body, const char* firstButton, std::string address);
};

}  // namespace rp
