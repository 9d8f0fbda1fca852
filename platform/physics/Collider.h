#pragma once

#include "platform/math/Bounds.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/scene/Component.h"

namespace rp {

class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;

/// What the physics world makes of a collider, fixed when it is made: a shape (solid or
/// trigger), a character's capsule, or a wheel of the body above it.
enum class ColliderRole { Shape, Controller, Wheel };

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
    explicit Collider(ColliderRole role = ColliderRole::Shape);
    ~Collider() override;

    ColliderRole role() const { return role_; }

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
    PhysicsWorld* physicsWorld() const;
    /// Its place among the wheels or shapes of the body it rides.
    int childIndex() const;

private:
    friend class BodyRegistry;
    const ColliderRole role_;
    bool isTrigger_ = false;
    ColliderRecord* record_ = nullptr;  ///< its handle into the world while registered
};

}  // namespace rp
