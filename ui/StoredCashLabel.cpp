/*
 * Fills the label from the stored total on enabling, then follows the cash event until it is
 * disabled.
 */
#include "ui/StoredCashLabel.h"

#include <fmt/format.h>

#include "core/PreferenceKeys.h"
#include "core/UIEventManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace rp {

void StoredCashLabel::OnEnable() {
    Show(PlayerPrefs::GetInt(PrefKey::Cash, 0));
    UIEventManager::AddOnUpdateCashEventListener({this, &StoredCashLabel::Show});
}

void StoredCashLabel::OnDisable() { UIEventManager::RemoveOnUpdateCashEventListener({this, &StoredCashLabel::Show}); }

void StoredCashLabel::Show(std::int32_t cash) {
    // Only {0} is a placeholder and the dollar sign is literal, so 250 reads $250.
    if (Text* t = label.get()) t->SetText(fmt::format("${0}", cash));
}

}  // namespace rp
