#include "packages/vehicles/SkidMarks.h"

#include <algorithm>

#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
// Lifted off the road just enough not to flicker against it.
constexpr float kLift = 0.015f;
}  // namespace

void SkidMarks::Awake() {
    material_ = Material::Create({0.03f, 0.03f, 0.03f});
    strips_.reserve(static_cast<std::size_t>(std::max(capacity_, 1)));
    for (int i = 0; i < std::max(capacity_, 1); ++i) {
        SceneObject& strip = SceneObject::Create("SkidMark", &transform());
        auto& renderer = strip.AddComponent<MeshRenderer>(PrimitiveMesh(PrimitiveType::Quad), material_);
        renderer.castShadows = false;
        strip.SetActive(false);
        strips_.push_back(&strip);
    }
}

void SkidMarks::Lay(const Vector3& from, const Vector3& to) {
    if (strips_.empty()) return;
    Vector3 along = to - from;
    float length = along.magnitude();
    if (length < 1e-3f) return;
    SceneObject& strip = *strips_[static_cast<std::size_t>(next_)];
    next_ = (next_ + 1) % static_cast<int>(strips_.size());
    laid_ = std::min(laid_ + 1, static_cast<int>(strips_.size()));
    // The quad faces -Z; turning -Z to the sky lays it on the road with its height along the track.
    strip.transform().SetPositionAndRotation((from + to) * 0.5f + Vector3::up() * kLift,
                                             Quaternion::LookRotation(Vector3::down(), along / length));
    strip.transform().SetLocalScale({width, length, 1.0f});
    strip.SetActive(true);
}

}  // namespace rp
