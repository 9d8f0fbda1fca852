#include "content/prefabs/PlayerMinimapCamera.h"

#include "missions/MiniMapCamera.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
constexpr float kHeight = 80.0f;
/// Metres from the map's centre to its rim.
constexpr float kReach = 110.0f;
}  // namespace

void AddPlayerMinimapCamera(SceneObject& player) {
    SceneObject& eye = SceneObject::Create("MiniMapCamera", &player.transform());
    // Looking straight down with its top towards the player's front.
    eye.transform().SetLocalPosition({0.0f, kHeight, 0.0f});
    eye.transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kReach;
    // The minimap draws the city from its layout; the camera lends its place and reach only,
    // and left enabled it would render a second 3D view of the whole city every frame.
    camera.SetEnabled(false);
    eye.AddComponent<MiniMapCamera>();
}

}  // namespace rp
