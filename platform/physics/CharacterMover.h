#pragma once

#include <cstdint>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "platform/physics/QueryFilter.h"

namespace rp {

class BulletScene;
class CharacterController;

/// Collide and slide for one CharacterController's move: lift by the step offset, slide along
/// what the horizontal part meets, come back down (sticking to the ground within a step), and
/// push out of anything the capsule starts inside. Every part is a convex sweep, so no speed
/// carries the capsule through a wall.
class CharacterMover {
public:
    CharacterMover(BulletScene& scene, CharacterController& controller);

    /// Moves the controller's capsule centre from `from` by `motion`; returns the new centre and
    /// sets `flags` to the collision flags of the move.
    btVector3 Move(const btVector3& from, const btVector3& motion, bool wasGrounded, std::uint32_t& flags);

private:
    struct Hit {
        bool hit = false;
        btScalar distance = 0;
        btVector3 normal{0, 1, 0};
        btVector3 point{0, 0, 0};
    };
    enum class Phase { Horizontal, Vertical };

    btVector3 MoveOnce(btVector3 pos, const btVector3& motion, bool useStep, bool wasGrounded, std::uint32_t& flags,
                       bool& lifted);
    Hit Sweep(const btVector3& from, const btVector3& delta) const;
    btVector3 Slide(btVector3 pos, const btVector3& motion, Phase phase, std::uint32_t& flags) const;
    btVector3 Recover(btVector3 pos) const;
    bool Walkable(const btVector3& normal) const { return normal.y() > cosSlope_; }
    /// Whether a steep-looking touch below the capsule at `centre` is the rim of a ledge with
    /// walkable ground just behind it, such as a kerb's edge.
    bool OnLedge(const btVector3& centre, const Hit& hit) const;

    BulletScene& scene_;
    CharacterController& controller_;
    btCapsuleShape shape_;
    QueryFilter filter_;
    btScalar skin_;
    btScalar cosSlope_;
    btScalar step_;
};

}  // namespace rp
