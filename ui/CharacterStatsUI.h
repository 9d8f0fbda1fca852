#pragma once

#include "platform/scene/Ref.h"
#include "ui/StatSlider.h"

namespace rp {

class CharacterStats;

/// The character screen's three stat bars.
struct CharacterStatsUI {
    Ref<StatSlider> staminaStat;
    Ref<StatSlider> gunSkillStat;
    Ref<StatSlider> fightSkillStat;

    /// Fills the three bars at once, each up to its stat.
    void AnimateTo(const CharacterStats& stats) const;
};

}  // namespace rp
