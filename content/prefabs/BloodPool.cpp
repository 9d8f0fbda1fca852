#include "content/prefabs/BloodPool.h"

#include "core/Effect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace rp {

namespace {
constexpr Color kBlood{0.32f, 0.02f, 0.02f};
/// Metres across when it has spread, and how long the spreading takes.
constexpr float kWidth = 1.3f;
constexpr float kSpreadSeconds = 4.0f;
/// Just above the pavement, so the two do not flicker through each other.
constexpr float kLift = 0.015f;
constexpr float kThickness = 0.005f;
constexpr float kStartWidth = 0.15f;
}  // namespace

Prefab BloodPool() {
    return {
        "BloodPool", [](SceneObject& root) {
            root.AddComponent<Effect>();
            SceneObject& disc = SceneObject::Create("Pool", &root.transform());
            disc.transform().SetLocalPosition({0.0f, kLift, 0.0f});
            disc.transform().SetLocalScale({kStartWidth, kThickness, kStartWidth});
            disc.AddComponent<MeshRenderer>(PrimitiveType::Cylinder, kBlood).castShadows = false;
            Tweens::Scale(disc.transform(), Vector3{kWidth, kThickness, kWidth}, kSpreadSeconds).SetEase(Ease::OutQuad);
        }};
}

}  // namespace rp
