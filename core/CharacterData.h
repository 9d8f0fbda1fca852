#pragma once

#include <string>

#include "core/CharacterStats.h"
#include "platform/render/HumanoidBody.h"

namespace rp {

/// One playable character, as assets/data/characters.json describes it.
class CharacterData {
public:
    /// Its index in the character list and in the list of player templates.
    int CharacterID = 0;
    /// Shown on the card; also the preference key of its unlock flag.
    std::string CharacterName;
    /// Still to be unlocked; the selection screen fills it from the preferences.
    bool locked = true;
    bool selected = false;
    /// Rewarded advertisements that unlock it.
    int adsToUnlock = 0;
    /// Advertisements watched toward the unlock in this run of the game.
    int adsWatched = 0;
    int priceInGameCash = 0;
    CharacterStats characterStats;
    /// How the character looks.
    BodyColors colors;

    int price() const { return priceInGameCash; }
};

}  // namespace rp
