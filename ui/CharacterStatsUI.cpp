/*
 * Hands each stat to its own bar; a bar whose reference is empty is skipped and the others still
 * move.
 */
#include "ui/CharacterStatsUI.h"

#include "core/CharacterStats.h"

namespace rp {

void CharacterStatsUI::AnimateTo(const CharacterStats& stats) const {
    if (StatSlider* bar = staminaStat.get()) bar->AnimateTo(stats.Stamina);
    if (StatSlider* bar = gunSkillStat.get()) bar->AnimateTo(stats.GunSkill);
    if (StatSlider* bar = fightSkillStat.get()) bar->AnimateTo(stats.FightSkill);
}

}  // namespace rp
