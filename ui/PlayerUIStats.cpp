#include "ui/PlayerUIStats.h"

#include <fmt/format.h>

#include "core/EventManager.h"
#include "core/PreferenceKeys.h"
#include "core/SingleInstance.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace rp {

StaticRef<PlayerUIStats> PlayerUIStats::Instance;

void PlayerUIStats::Awake() { ClaimInstance(Instance, *this); }

// Before the first frame rather than at creation, so a label handed over after the component
// was added shows the stored cash from the start.
void PlayerUIStats::Start() { ShowCash(PlayerPrefs::GetInt(PrefKey::Cash, 0)); }

void PlayerUIStats::OnEnable() { EventManager::AddOnAddCashEventListener({this, &PlayerUIStats::UpdateCash}); }

void PlayerUIStats::OnDisable() { EventManager::RemoveOnAddCashEventListener({this, &PlayerUIStats::UpdateCash}); }

void PlayerUIStats::OnDestroy() { ReleaseInstance(Instance, *this); }

void PlayerUIStats::UpdateCash(std::int32_t amount) {
    startAmount = PlayerPrefs::GetInt(PrefKey::Cash, 0);
    targetAmount = startAmount + amount;
    PlayerPrefs::SetInt(PrefKey::Cash, targetAmount);
    ShowCash(targetAmount);
}

void PlayerUIStats::ShowCash(std::int32_t cash) {
    if (Text* label = cashText.get()) label->SetText(fmt::format("${0}", cash));
}

}  // namespace rp
