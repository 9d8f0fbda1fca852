#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Lifetime.h"

namespace rp {

/// Base of everything the engine can destroy: scene objects and their components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const LifeHandle& life() const { return life_; }
    /// False once the engine has destroyed this object (at the end of the frame of Destroy).
    bool IsAlive() const { return life_.alive(); }
    std::uint64_t instanceId() const { return instanceId_; }

protected:
    friend class World;
    void MarkDestroyed() { life_.MarkDead(); }

private:
    LifeHandle life_;
    std::uint64_t instanceId_;
};

}  // namespace rp
