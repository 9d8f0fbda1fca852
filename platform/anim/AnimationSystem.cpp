#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/RigConstraint.h"
#include "platform/time/Clock.h"

namespace rp {

namespace {
template <class T>
void Add(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
bool Remove(std::vector<T*>& list, T& item, bool running) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) return false;
    if (running) {
        *it = nullptr;
        return true;
    }
    list.erase(it);
    return false;
}
}  // namespace

void AnimationSystem::Register(Animator& animator) { Add(animators_, animator); }
void AnimationSystem::Unregister(Animator& animator) { holes_ |= Remove(animators_, animator, running_); }
void AnimationSystem::Register(RigConstraint& constraint) { Add(constraints_, constraint); }
void AnimationSystem::Unregister(RigConstraint& constraint) { holes_ |= Remove(constraints_, constraint, running_); }

std::size_t AnimationSystem::animatorCount() const {
    return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::AfterLateUpdate() {
    float dt = Time::deltaTime();
    running_ = true;
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        if (Animator* a = animators_[i]) a->Evaluate(dt);
    }
    for (int order = 0; order <= RigConstraint::kLastOrder; ++order) {
        for (std::size_t i = 0; i < constraints_.size(); ++i) {
            RigConstraint* c = constraints_[i];
            if (c && c->order() == order) c->Apply();
        }
    }
    running_ = false;
    if (holes_) {
        std::erase(animators_, nullptr);
        std::erase(constraints_, nullptr);
        holes_ = false;
    }
}

}  // namespace rp
