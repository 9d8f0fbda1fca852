#include "platform/scene/Object.h"

namespace rp {

namespace {
std::uint64_t NextInstanceId() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Object::Object() : life_(LifeHandle::Create()), instanceId_(NextInstanceId()) {}

// An object freed without going through the world (a scene torn down with the engine) must
// still read as destroyed through any handle that outlives it.
Object::~Object() { life_.MarkDead(); }

}  // namespace rp
