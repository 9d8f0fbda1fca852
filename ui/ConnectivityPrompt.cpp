/*
 * Alternates between a one-button box and a delayed second look at the connection until the device
 * is online or the asking component is gone.
 */
#include "ui/ConnectivityPrompt.h"

#include "platform/app/Debug.h"
#include "platform/app/Reachability.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/GenericPopup.h"

namespace rp {

namespace {
// Named apart from the owner's own timers, which it must not restart.
constexpr const char* kRetryTimer = "ConnectivityRetry";
}  // namespace

bool ConnectivityPrompt::CheckAndPrompt(Component& owner) {
    if (Reachability::Internet()) return true;
    Prompt(owner, kOfflineBody);
    return false;
}

void ConnectivityPrompt::Prompt(Component& owner, const char* body) {
    GenericPopup* popup = GenericPopup::Instance.get();
    // Without a popup nothing is shown and no retry starts, yet CheckAndPrompt still answers
    // false.
    if (!popup) return;
    // The box can outlast its owner; a press after that finds the reference empty and schedules
    // nothing.
    Ref<Component> self(&owner);
    popup->ShowOneButtonPopup(kTitle, body, kButton, [self] {
        if (Component* o = self.get()) o->Invoke(kRetryTimer, kRetrySeconds, [o] { Retry(*o); });
    });
}

void ConnectivityPrompt::Retry(Component& owner) {
    if (Reachability::Internet()) return;
    Debug::Log("Reprompting");
    Prompt(owner, kStillOfflineBody);
}

}  // namespace rp
