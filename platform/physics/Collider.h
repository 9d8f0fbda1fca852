#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/math/Bounds.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/scene/Component.h"

namespace rp {

class PhysicsWorld;
class Rigidbody;
struct PhysicsBody;

/// Base of every shape in the physics world. A collider is in the world while it is enabled and its
/// object is active; the colliders of an object and of its children move with the nearest Rigidbody
/// above them, and a collider with no non-kinematic Rigidbody above it is static geometry.
///
/// Contacts reach every enabled component of both objects (and of the Rigidbody's object when the
/// collider hangs below it), after the physics step that found them. A pair reports only when one
/// side can move: a Rigidbody, a CharacterController, or a trigger hanging below either; scenery
/// never reports against scenery, and a character's own triggers never against itself. Trigger
/// pairs report enter, then stay every step, then exit, also when one side is disabled or
/// deactivated while inside. Solid pairs report OnCollisionEnter when a dynamic body is involved.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// A trigger reports OnTriggerEnter/Stay/Exit instead of pushing anything away.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    /// World-space box around the shape; an empty box at the object's position while the
    /// collider is disabled or its object inactive.
    Bounds bounds() const;
    /// The nearest Rigidbody on this object or above it, or nullptr.
    Rigidbody* attachedRigidbody() const;
    /// No non-kinematic Rigidbody carries this collider: it belongs to the fixed scenery.
    bool isStatic() const;
    /// The shape in local space, before scale.
    virtual ColliderGeometry geometry() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Subclasses call this when their shape changed, so the world rebuilds it.
    void ShapeChanged();
    /// The world this collider is in while enabled, or nullptr.
    PhysicsWorld* physicsWorld() const { return world_; }
    /// Its place among the wheels or shapes of the body it rides.
    int childIndex() const { return childIndex_; }

private:
    friend class PhysicsWorld;
    friend class BulletScene;
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;  ///< the world this collider is registered with
    PhysicsBody* body_ = nullptr;    ///< its collision object there, once built
    int childIndex_ = -1;            ///< its slot in a shared Rigidbody shape or wheel set
    std::size_t slot_ = 0;           ///< place in the world's collider list
    bool pending_ = false;           ///< registered, its collision object still to be built
    bool warned_ = false;            ///< a problem with this collider was logged already
    std::uint64_t syncedStamp_ = 0;  ///< transform stamp of the last pose sent to the world
    int syncedLayer_ = -1;
};

}  // namespace rp
