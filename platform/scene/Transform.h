#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace rp {

class SceneObject;
class Transform;

/// Hears every change of a watched Transform's world pose (its own moves, its parents', a new
/// parent) and of its object's layer. For a service holding many copies that seldom change, where
/// polling every stamp each frame would cost more than all the moves together.
class TransformWatcher {
public:
    virtual void OnTransformChanged(Transform& transform) = 0;

protected:
    virtual ~TransformWatcher() = default;
};

/// Position, rotation and scale of a scene object relative to its parent, and its place among its
/// siblings. World values are derived and cached until this transform or an ancestor changes.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *owner_; }

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& r);
    void SetLocalScale(const Vector3& s);
    /// For a whole pose written transform by transform, where each set would walk the subtree
    /// below it again: these change the local values only, and the writer then calls
    /// `EndLocalWrite` once on the topmost transform it changed. World values read in between are stale.
    void WriteLocalRotation(const Quaternion& r) { localRotation_ = r.normalized(); }
    void WriteLocalPosition(const Vector3& p) { localPosition_ = p; }
    void EndLocalWrite() { MarkWorldDirty(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    /// Product of the scales up the hierarchy; exact only without rotated non-uniform parents.
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    /// Rotates by Euler degrees about the local axes.
    void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    Transform& root();
    /// Reparents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Direct child by name; a path "a/b" walks down.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    /// Grows whenever this transform's world pose may have changed: services poll it to sync.
    std::uint64_t changeStamp() const;
    /// One watcher per transform at most; nullptr stops the calls. The watcher must outlive the
    /// watch or end it first.
    void SetWatcher(TransformWatcher* watcher);
    TransformWatcher* watcher() const { return watcher_; }

private:
    friend class World;
    friend class SceneObject;
    void MarkWorldDirty();
    void PropagateDirty();
    void AddWatchedBelow(int delta);
    void NotifyWatcher() {
        if (watcher_) watcher_->OnTransformChanged(*this);
    }
    void DetachFromParent();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_{};
    // Kept true for every descendant of a dirty transform, so a move stops at a dirty subtree.
    mutable bool worldDirty_ = true;
    // This transform's own last change; its world pose's stamp is the newest one up the chain.
    std::uint64_t stamp_ = 0;
    TransformWatcher* watcher_ = nullptr;
    // Watched transforms in this subtree, itself included: a move walks a dirty subtree only
    // down to them.
    int watchedBelow_ = 0;
};

}  // namespace rp
