#pragma once

#include <functional>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace rp {

class SceneObject;
class Transform;

/// A named template: a builder that fills a fresh root object with components and children.
/// Instantiate builds a copy; the builder may leave the root inactive (pooled effects do).
struct Prefab {
    std::string name;
    std::function<void(SceneObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

/// Builds a copy of `prefab` at a world pose, optionally under `parent`. Awake and OnEnable of
/// the whole copy run after it is complete.
SceneObject& Instantiate(const Prefab& prefab, const Vector3& position = Vector3::zero(),
                         const Quaternion& rotation = Quaternion::identity(), Transform* parent = nullptr);

}  // namespace rp
