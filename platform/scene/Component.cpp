/*
 * Forwards a component's calls to the object that owns it, its world, or the engine's timers and
 * routines. Timers and routines are started with this component as their owner, which is how
 * CancelInvoke and StopAllRoutines find them again.
 */
#include "platform/scene/Component.h"

#include "platform/app/Engine.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/TimerQueue.h"

namespace rp {

Component::~Component() = default;

// `owner_` is null until the component is attached, so this and the other owner lookups cannot be
// used in a constructor.
Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

// The flag is stored before the world is told, so SyncComponent sees the new value. Setting the
// same value again does nothing.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    owner_->world().SyncComponent(*this);
}

// The negative period marks a call that does not repeat.
void Component::Invoke(std::string_view name, float delay, std::function<void()> action) {
    Engine::Current().timers().Start(*this, name, delay, -1.0f, std::move(action));
}

void Component::InvokeRepeating(std::string_view name, float firstDelay, float period, std::function<void()> action) {
    Engine::Current().timers().Start(*this, name, firstDelay, period, std::move(action));
}

void Component::CancelInvoke(std::string_view name) { Engine::Current().timers().Cancel(*this, name); }

void Component::CancelInvoke() { Engine::Current().timers().CancelAll(*this); }

bool Component::IsInvoking(std::string_view name) const { return Engine::Current().timers().IsRunning(*this, name); }

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().routines().Start(std::move(routine), this);
}

// Goes by the handle alone, without naming this component as owner.
void Component::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().routines().StopOwnedBy(*this); }

}  // namespace rp
