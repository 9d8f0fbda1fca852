/*
 * Runs the per-frame animation pass: it evaluates the animators that are due, then applies the rig
 * constraints over the resulting bones. Time that passes while an animator waits its turn is saved
 * in its slot and handed over whole at the next evaluation. While running_ is set, leaving members
 * become null entries and holes_ asks for a sweep at the end, so the loops' indices stay valid.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/anim/RigConstraint.h"
#include "platform/time/Clock.h"

namespace rp {

namespace {
template <class T>
void Add(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
// Returns true when it left a null entry that the pass has to sweep up.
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

AnimationSystem::AnimationSystem(AnimationLodSettings lod) : lod_(lod) {
    // An interval of at least 1 also keeps the modulo in the pass from dividing by zero.
    lod_.farInterval = std::clamp(lod_.farInterval, 1, 16);
    lod_.unseenInterval = std::clamp(lod_.unseenInterval, 1, 16);
    if (!std::isfinite(lod_.nearDistance) || lod_.nearDistance < 0.0f) lod_.nearDistance = 0.0f;
    // The near distance is settled first because the far and fight distances are bounded by it.
    if (!std::isfinite(lod_.farDistance) || lod_.farDistance < lod_.nearDistance) lod_.farDistance = lod_.nearDistance;
    if (!std::isfinite(lod_.fightDistance) || lod_.fightDistance < 0.0f) lod_.fightDistance = 0.0f;
    lod_.fightDistance = std::min(lod_.fightDistance, lod_.nearDistance);
}

void AnimationSystem::Register(Animator& animator) {
    auto same = [&](const Slot& s) { return s.animator == &animator; };
    if (std::find_if(animators_.begin(), animators_.end(), same) == animators_.end()) animators_.push_back({&animator});
}

void AnimationSystem::Unregister(Animator& animator) {
    auto it =
        std::find_if(animators_.begin(), animators_.end(), [&](const Slot& s) { return s.animator == &animator; });
    if (it == animators_.end()) return;
    if (running_) {
        it->animator = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}
void AnimationSystem::Register(RigConstraint& constraint) { Add(constraints_, constraint); }
void AnimationSystem::Unregister(RigConstraint& constraint) { holes_ |= Remove(constraints_, constraint, running_); }

std::size_t AnimationSystem::animatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](const Slot& s) { return s.animator; }));
}

int AnimationSystem::IntervalFor(AnimationView* view, const Animator& a, const Vector3* eye, bool& pose) const {
    pose = true;
    // A null eye covers the case of no view, so view can be used below.
    if (!eye) return 1;
    const float d2 = (a.transform().position() - *eye).sqrMagnitude();
    // Close by, the pose is play, not looks.
    if (d2 <= lod_.fightDistance * lod_.fightDistance) return 1;
    if (!view->Seen(a)) {
        pose = false;
        return lod_.unseenInterval;
    }
    if (d2 > lod_.farDistance * lod_.farDistance) return lod_.farInterval;
    // The min keeps the middle distance from running less often than the far one.
    return d2 > lod_.nearDistance * lod_.nearDistance ? std::min(2, lod_.farInterval) : 1;
}

void AnimationSystem::AfterLateUpdate() {
    float dt = Time::deltaTime();
    Vector3 eyePosition;
    const std::shared_ptr<AnimationView> view = view_.lock();
    const Vector3* eye = view && view->Eye(eyePosition) ? &eyePosition : nullptr;
    const std::int64_t frame = Time::frameCount();
    running_ = true;
    // Goes by index because a handler called from Evaluate may register an animator and make the
    // vector reallocate.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Slot& s = animators_[i];
        if (!s.animator) continue;
        bool pose = true;
        const int interval = IntervalFor(view.get(), *s.animator, eye, pose);
        // At an interval of 4 and 0.02 s a frame, Evaluate gets 0.08 s.
        s.owed += dt;
        // Each character's turn comes at its own frame, so a crowd's work spreads evenly.
        const bool due = interval <= 1 || (frame + static_cast<std::int64_t>(i)) % interval == 0 || (pose && s.held);
        if (!due) continue;
        const float owed = s.owed;
        // The slot is finished before Evaluate, since s may dangle once the vector has grown.
        s.owed = 0.0f;
        s.held = !pose;
        s.animator->Evaluate(owed, pose);
    }
    // Constraints run on each pass, also for characters whose animator was not due.
    for (int order = 0; order <= RigConstraint::kLastOrder; ++order) {
        for (std::size_t i = 0; i < constraints_.size(); ++i) {
            RigConstraint* c = constraints_[i];
            if (c && c->order() == order) c->Apply();
        }
    }
    running_ = false;
    if (holes_) {
        std::erase_if(animators_, [](const Slot& s) { return !s.animator; });
        std::erase(constraints_, nullptr);
        holes_ = false;
    }
}

}  // namespace rp
