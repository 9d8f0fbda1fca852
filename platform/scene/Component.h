#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class Routine;

/// Handle of a running routine, for StopRoutine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// Base of every behaviour attached to a scene object. The engine calls the hooks in this order:
/// Awake (once, on the first activation), OnEnable, Start (once, before the first Update),
/// FixedUpdate, trigger and collision contacts, Update, LateUpdate, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    /// Enabled, and its object active in the hierarchy: the state in which the hooks run.
    bool isActiveAndEnabled() const { return running_; }
    /// Whether its class has an OnTriggerStay of its own. Stays come every step for every body in
    /// a district's volume; they are handed only to the components that listen for them.
    bool hearsTriggerStay() const { return hearsTriggerStay_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(std::string_view tag) const;

    // Named timers. They follow scaled time, keep running while this component is disabled,
    // and end with it. Starting a timer that is already running restarts it.
    void Invoke(std::string_view name, float delay, std::function<void()> action);
    void InvokeRepeating(std::string_view name, float firstDelay, float period, std::function<void()> action);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    /// Runs `routine` now up to its first wait; it is stopped when this object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

protected:
    /// Engine-side components (renderers, colliders) that never need per-frame calls clear this in
    /// their constructor, so a city of them costs nothing in the update loops.
    bool receivesFrameCalls_ = true;

private:
    friend class World;
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool running_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool hearsTriggerStay_ = true;
    static constexpr std::size_t kNotTicking = static_cast<std::size_t>(-1);
    std::size_t tickIndex_ = kNotTicking;
};

}  // namespace rp

#include "platform/scene/SceneObject.h"

namespace rp {

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace rp
