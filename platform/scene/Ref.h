#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/scene/Lifetime.h"

namespace rp {

/// Weak handle to a scene object or component: tests false once its target is destroyed.
/// Keep these, not raw pointers, in anything that lives longer than one frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = target->life();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : ptr_(o.get()) {
        if (ptr_) life_ = o.life();
    }

    T* get() const { return life_.alive() ? ptr_ : nullptr; }
    explicit operator bool() const { return life_.alive(); }
    T* operator->() const {
        assert(life_.alive() && "dereferencing a destroyed object");
        return ptr_;
    }
    T& operator*() const {
        assert(life_.alive() && "dereferencing a destroyed object");
        return *ptr_;
    }
    void reset() { *this = Ref(); }
    const LifeHandle& life() const { return life_; }

    /// Two handles are equal when they lead to the same live object, or both lead nowhere.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(std::nullptr_t) const { return !life_.alive(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    LifeHandle life_;
};

}  // namespace rp
