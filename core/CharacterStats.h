#pragma once

namespace rp {

/// The three skills shown on a character's card, each 0 to 100.
class CharacterStats {
public:
    int Stamina = 0;
    int GunSkill = 0;
    int FightSkill = 0;

    void SetStats(int stamina, int gunSkill, int fightSkill) {
        Stamina = stamina;
        GunSkill = gunSkill;
        FightSkill = fightSkill;
    }
};

}  // namespace rp
