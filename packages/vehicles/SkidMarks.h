#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace rp {

class Material;
class SceneObject;

/// Dark strips on the road where tyres slid: a fixed ring of flat quads shared by every car of a
/// scene, the oldest reused first, so a long drift costs no allocation and the road never holds
/// more marks than the ring.
class SkidMarks : public Component {
public:
    explicit SkidMarks(int capacity = 256) : capacity_(capacity) { receivesFrameCalls_ = false; }

    /// Metres across one strip.
    float width = 0.22f;

    /// Lays one strip on the road from `from` to `to` (points on the road surface).
    void Lay(const Vector3& from, const Vector3& to);
    /// Strips on the road now.
    int count() const { return laid_; }
    int capacity() const { return capacity_; }

    void Awake() override;

private:
    int capacity_;
    std::vector<SceneObject*> strips_;  // children of this object, alive as long as it is
    std::shared_ptr<Material> material_;
    int next_ = 0;
    int laid_ = 0;
};

}  // namespace rp
