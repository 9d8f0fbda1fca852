#pragma once

#include <cstdint>
#include <vector>

#include "core/CharacterData.h"

namespace rp {

/// The game's one inventory record: the playable characters and which one is selected. It is not
/// a scene object; the gameplay scene and the selection screen share it.
class PlayerInventory {
public:
    std::int32_t cash = 0;
    std::vector<CharacterData> CharactersData;
    std::int32_t selectedCharacterID = 0;
    std::vector<std::int32_t> UnlockCharacters;

    /// Reads the stored selection and follows later selections until Disable.
    void Enable();
    void Disable();

    const CharacterData* currentCharacter() const;
    bool IsCharacterUnlock(std::int32_t characterID) const;
    bool CanBuy(std::int32_t price) const { return cash >= price; }
    void Buy(std::int32_t price) { cash -= price; }
    /// Adds to the stored "Cash" and tells the HUD the inventory's own figure.
    void OnAddCash(std::int32_t cashAmount);

private:
    void OnCharacterSelected(CharacterData* characterData);
};

}  // namespace rp
