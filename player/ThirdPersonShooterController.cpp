#include "player/ThirdPersonShooterController.h"

#include <algorithm>

#include "ai/HumanAI.h"
#include "core/GameStatics.h"

namespace rp {

namespace {
struct SharedTargets {
    std::vector<Ref<HumanAI>> targets;
    bool inRange = false;
};

SharedTargets& Shared() {
    static SharedTargets shared;
    static const bool registered = RegisterGameStaticReset([] { shared = SharedTargets{}; });
    (void)registered;
    return shared;
}
}  // namespace

std::vector<Ref<HumanAI>>& ThirdPersonShooterController::Targets() { return Shared().targets; }
bool& ThirdPersonShooterController::TargetIsInRange() { return Shared().inRange; }

bool ThirdPersonShooterController::hasTarget() { return FirstTarget() != nullptr; }

HumanAI* ThirdPersonShooterController::FirstTarget() {
    auto& targets = Targets();
    // A target destroyed without dying (its scene unloaded) is absent, not a crash.
    std::erase_if(targets, [](const Ref<HumanAI>& t) { return !t; });
    return targets.empty() ? nullptr : targets.front().get();
}

void ThirdPersonShooterController::AddTarget(HumanAI* target) {
    AddTargetAt(static_cast<int>(Targets().size()), target);
}

void ThirdPersonShooterController::AddTargetAt(int index, HumanAI* target) {
    if (!target) return;
    auto& targets = Targets();
    if (std::any_of(targets.begin(), targets.end(), [&](const Ref<HumanAI>& t) { return t.get() == target; })) return;
    // A pooled human is listed again after every revive; one registration is enough for all.
    target->OnDeathEvent.Remove(&ThirdPersonShooterController::RemoveTarget);
    target->OnDeathEvent.Add(&ThirdPersonShooterController::RemoveTarget);
    index = std::clamp(index, 0, static_cast<int>(targets.size()));
    targets.insert(targets.begin() + index, Ref<HumanAI>(target));
}

void ThirdPersonShooterController::RemoveTarget(HumanAI* target) {
    std::erase_if(Targets(), [&](const Ref<HumanAI>& t) { return !t || t.get() == target; });
}

}  // namespace rp
