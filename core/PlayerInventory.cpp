/*
 * Tracks the selected character and answers questions about the roster. Enable loads the stored ID
 * and then listens for selection events, which change only the copy in memory; Disable ends the
 * listening.
 */
#include "core/PlayerInventory.h"

#include <algorithm>

#include "core/PreferenceKeys.h"
#include "core/UIEventManager.h"
#include "platform/prefs/PreferenceStore.h"

namespace rp {

void PlayerInventory::Enable() {
    selectedCharacterID = PlayerPrefs::GetInt(PrefKey::CharacterID, 0);
    UIEventManager::AddOnCharacterSelectedEventListener({this, &PlayerInventory::OnCharacterSelected});
}

void PlayerInventory::Disable() {
    UIEventManager::RemoveOnCharacterSelectedEventListener({this, &PlayerInventory::OnCharacterSelected});
}

void PlayerInventory::OnCharacterSelected(CharacterData* characterData) {
    // A null selection keeps the previous character.
    if (characterData) selectedCharacterID = characterData->CharacterID;
}

const CharacterData* PlayerInventory::currentCharacter() const {
    // The ID is used as a position in CharactersData, so each character's CharacterID has to match
    // its index. An empty roster or an ID out of range yields nullptr.
    if (selectedCharacterID < 0 || selectedCharacterID >= static_cast<std::int32_t>(CharactersData.size()))
        return nullptr;
    return &CharactersData[static_cast<std::size_t>(selectedCharacterID)];
}

bool PlayerInventory::IsCharacterUnlock(std::int32_t characterID) const {
    return std::find(UnlockCharacters.begin(), UnlockCharacters.end(), characterID) != UnlockCharacters.end();
}

void PlayerInventory::OnAddCash(std::int32_t cashAmount) {
    PlayerPrefs::SetInt(PrefKey::Cash, PlayerPrefs::GetInt(PrefKey::Cash, 0) + cashAmount);
    UIEventManager::InvokeOnUpdateCashEvent(cash);
}

}  // namespace rp
