/*
 * Keeps a tree of local poses and derives world poses from it on demand. Pose setters write local
 * values and then call MarkWorldDirty, which stamps the transform, flags its subtree stale and
 * tells watchers; localToWorldMatrix later rebuilds and caches the matrix, parents first. World
 * setters convert into the parent's space before storing. Counts of watched transforms are kept up
 * the chain, so a move can skip a stale subtree that holds no watcher.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rp {

namespace {
// The first value is 1, so a stamp of 0 belongs to a transform that has not been marked dirty yet.
std::uint64_t NextStamp() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

void Transform::MarkWorldDirty() {
    stamp_ = NextStamp();
    worldDirty_ = true;
    NotifyWatcher();
    for (Transform* c : children_) c->PropagateDirty();
}

void Transform::PropagateDirty() {
    // Below a dirty transform everything is dirty already; only the watchers still need the news.
    if (worldDirty_ && watchedBelow_ == 0) return;
    worldDirty_ = true;
    NotifyWatcher();
    for (Transform* c : children_) c->PropagateDirty();
}

std::uint64_t Transform::changeStamp() const {
    // Stamps come from one counter, so the newest up the chain is the last move of this pose.
    std::uint64_t stamp = stamp_;
    // With an own stamp of 5, a parent at 9 and a grandparent at 7, the result is 9.
    for (const Transform* p = parent_; p; p = p->parent_) stamp = std::max(stamp, p->stamp_);
    return stamp;
}

void Transform::SetWatcher(TransformWatcher* watcher) {
    // A second service watching would silently switch the first one's watch off.
    assert(!watcher || !watcher_ || watcher_ == watcher);
    // Counts change only when watching starts or ends; setting the same watcher again leaves them
    // alone.
    if ((watcher != nullptr) != (watcher_ != nullptr)) AddWatchedBelow(watcher ? 1 : -1);
    watcher_ = watcher;
}

void Transform::AddWatchedBelow(int delta) {
    for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += delta;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& r) {
    localRotation_ = r.normalized();
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkWorldDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        // Building the parent's matrix first leaves every ancestor clean too, which keeps the rule
        // that everything below a dirty transform is dirty.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m(0, 3), m(1, 3), m(2, 3)};
}

Quaternion Transform::rotation() const {
    Quaternion r = localRotation_;
    // Multiplies rotations up the chain instead of reading them from the matrix, where scale is
    // mixed in.
    for (const Transform* p = parent_; p; p = p->parent_) r = p->localRotation_ * r;
    return r;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(p->localScale_, s);
    return s;
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quaternion& r) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = (Quaternion::Inverse(parent_->rotation()) * r).normalized();
    } else {
        localPosition_ = p;
        localRotation_ = r.normalized();
    }
    // One call after both writes, so the subtree is walked and watchers are told once instead of
    // twice.
    MarkWorldDirty();
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return localToWorldMatrix().InverseMultiplyPoint3x4(p);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    // A target within 0.00001 units gives no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->world().RootSiblingIndex(*owner_);
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the removal, so SetAsLastSibling may pass the full count: in A, B, C, moving A
    // to 3 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    // The old ancestors give up this subtree's watched count while the link to them still exists.
    if (watchedBelow_ != 0) parent_->AddWatchedBelow(-watchedBelow_);
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refused before anything changes, since a cycle would make the walks up the parent links
    // endless.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        assert(false && "a transform cannot become a child of its own descendant");
        return;
    }
    // Read while the old parent is still linked; after the detach these would give a different
    // pose.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        if (watchedBelow_ != 0) newParent->AddWatchedBelow(watchedBelow_);
    }
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * worldRot).normalized();
            Vector3 ps = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis gives 0
            // rather than a division by zero.
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkWorldDirty();
    owner_->world().OnParentChanged(*owner_);
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name() == head) {
            if (slash == std::string_view::npos) return c;
            // A failed branch does not end the search: with two children named "a", "a/b" can
            // still find a "b" under the second.
            if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace rp
