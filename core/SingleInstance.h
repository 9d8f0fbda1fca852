#pragma once

#include "core/StaticRef.h"
#include "platform/scene/Objects.h"

namespace rp {

/// For a component with a static `Instance`: `self` becomes it, unless another live one already
/// is, in which case `self` removes itself. Returns whether `self` is the instance.
template <class T>
bool ClaimInstance(StaticRef<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        Destroy(self);
        return false;
    }
    instance = &self;
    return true;
}

/// Empties `instance` when it is `self`, so a destroyed component is not reached through it.
template <class T>
void ReleaseInstance(StaticRef<T>& instance, const T& self) {
    if (instance.get() == &self) instance.reset();
}

}  // namespace rp
