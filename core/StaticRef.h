#pragma once

#include "core/GameStatics.h"
#include "platform/scene/Ref.h"

namespace rp {

/// A static handle of the game (a singleton's `Instance`, a shared widget): a Ref that registers
/// its own reset with ResetGameStatics the first time something is stored in it.
template <class T>
class StaticRef {
public:
    constexpr StaticRef() = default;
    StaticRef(const StaticRef&) = delete;
    StaticRef& operator=(const StaticRef&) = delete;

    StaticRef& operator=(T* target) {
        if (!registered_) registered_ = RegisterGameStaticReset([this] { ref_.reset(); });
        ref_ = target;
        return *this;
    }
    T* get() const { return ref_.get(); }
    explicit operator bool() const { return static_cast<bool>(ref_); }
    T* operator->() const { return ref_.operator->(); }
    void reset() { ref_.reset(); }

private:
    Ref<T> ref_;
    bool registered_ = false;
};

}  // namespace rp
