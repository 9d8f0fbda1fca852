#pragma once

#include <string>
#include <vector>

#include "core/CharacterData.h"
#include "core/PlayerInventory.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiEvent.h"
#include "ui/CharacterStatsUI.h"

namespace rp {

class Button;
class CharacterBuyMenu;
class CharacterSelectionFrame;
class SceneObject;

/// The character screen of the main menu: a card per character, the shown character's stats,
/// and for a locked one the buy panel (pay its price in cash, or watch its advertisements);
/// an unlocked one may be chosen for play.
class CharacterSelection : public Component {
public:
    CharacterSelection() { receivesFrameCalls_ = false; }

    static constexpr float kBottomPanelFromY = -120.0f;
    static constexpr float kBottomPanelToY = 120.0f;
    static constexpr float kBottomPanelSeconds = 0.3f;
    static constexpr float kCardsSeconds = 0.5f;
    static constexpr float kCloseSeconds = 0.5f;

    /// Follows every selection, as the gameplay scene's does.
    PlayerInventory playerInventory;
    std::vector<Ref<CharacterSelectionFrame>> frameButtons;
    /// Slides up as the screen opens.
    Ref<SceneObject> bottomPanel;
    Ref<SceneObject> mainMenu;
    Ref<Button> selectButton;
    Ref<SceneObject> buyMenuPanel;
    Ref<SceneObject> modeSelectionMenu;
    Ref<CharacterBuyMenu> buyMenu;
    /// The first one is free. Filled before the screen first opens and never resized after, so
    /// cards and events may point into it.
    std::vector<CharacterData> charactersData;
    CharacterData* selectedCharacterData = nullptr;
    rp::CharacterStatsUI CharacterStatsUI;
    /// The character whose buy panel is set up.
    CharacterData* tempData = nullptr;

    /// Back to the main menu; the screen shrinks away.
    void OnBackButton();
    /// On to the mode select, with the character shown when it is unlocked.
    void OnSelectButton();
    /// Whether the device is online; when not, the player is asked to connect.
    bool CheckAndPromptInternetConnectivity();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Load();
    void OnCharacterSelected(CharacterData* data);
    /// Shows `c`; an unlocked one is stored as the choice when `store`.
    void Select(CharacterData& c, bool store);
    CharacterData* CharacterById(int id);
    void SetUpBuyMenu(const CharacterData& data);
    void ShowBuyMenu(bool value);
    void Buy(int id);
    void CompletePurchase(int id);
    void UnlockByAds(int id);
    void WatchAd(int id);
    void OnAdRewarded(int id);
    void Unlock(CharacterData& data, const char* by);

    ListenerId selectListener_;
};

}  // namespace rp
