#pragma once

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace rp {

struct PhysicsBody;

/// How AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,           ///< newtons, spread over the step
    Acceleration,    ///< m/s², spread over the step, mass ignored
    Impulse,         ///< newton seconds, at once
    VelocityChange,  ///< m/s, at once, mass ignored
};

/// Axes a Rigidbody may not move or turn along (bit flags).
enum RigidbodyConstraints : std::uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

/// Makes its object, and the colliders on it and its children, one moving body. A dynamic body
/// is moved by the simulation and writes its pose back to the Transform after every step; a
/// kinematic one follows its Transform (or MovePosition) and pushes dynamic bodies aside.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms; values below 1e-4 are raised to it.
    float mass() const { return mass_; }
    void SetMass(float kg);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    /// Linear damping per second (0 none).
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    std::uint32_t constraints() const { return constraints_; }
    void SetConstraints(std::uint32_t flags);
    /// Shows the body between its last two steps in every drawn frame, so a car at 60 frames a
    /// second on 50 steps a second moves without judder. Game code still sees the simulated pose:
    /// the drawn one only stands from the end of LateUpdate to the start of the next frame.
    bool interpolate() const { return interpolate_; }
    void SetInterpolate(bool value) { interpolate_ = value; }
    /// Local offset of the centre of mass from the object's origin, metres.
    const Vector3& centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Vector3& local);

    /// World linear velocity, m/s.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// World angular velocity, radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Kinematic: moves there during the next step, pushing dynamic bodies on the way.
    /// Dynamic: places the body there at once.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    /// The body's pose in the physics world (the Transform's, once written back).
    Vector3 position() const;
    Quaternion rotation() const;
    /// Velocity of a world point fixed to the body, m/s.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BodyRegistry;
    void Changed();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    std::uint32_t constraints_ = kFreezeNone;
    bool interpolate_ = false;
    Vector3 centerOfMass_;
    // Kept while the body is outside a world, so setting velocity before enabling still counts.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    PhysicsBody* body_ = nullptr;  ///< its handle into the world while registered
};

}  // namespace rp
