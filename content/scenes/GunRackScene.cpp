/*
 * Lays the catalogue's guns out on a grid centred on the origin, adds a light and looks at it with
 * a fixed camera. Each gun hangs from its own slot, which carries the position and the turn, so
 * the model itself is built without any offset.
 */
#include "content/scenes/GunRackScene.h"

#include "content/GameContent.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/SceneObject.h"
#include "weapons/GunModel.h"

namespace rp {

namespace {
constexpr int kColumns = 5;
constexpr float kColumnSpacing = 1.5f;  // metres: room for the longest gun
constexpr float kRowSpacing = 0.5f;
}  // namespace

void BuildGunRackScene(Scene& /*scene*/, const GameContent& content) {
    SceneObject& sun = SceneObject::Create("Sun");
    sun.transform().SetEulerAngles({40.0f, 30.0f, 0.0f});
    sun.AddComponent<Light>();

    SceneObject& rack = SceneObject::Create("Rack");
    // Division rounded up: 12 guns need (12 + 4) / 5 = 3 rows, and an empty catalogue gives 0.
    const int rows = (static_cast<int>(content.guns.size()) + kColumns - 1) / kColumns;
    for (std::size_t i = 0; i < content.guns.size(); ++i) {
        // Gun 7 of 12 lands in column 2, row 1, the middle of three rows, at x -0.15 and y 0.
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        SceneObject& slot = SceneObject::Create("Slot", &rack.transform());
        // Barrels point to the right of the picture; each gun is centred on its slot by eye.
        slot.transform().SetPosition({(static_cast<float>(column) - (kColumns - 1) * 0.5f) * kColumnSpacing - 0.15f,
                                      (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * kRowSpacing,
                                      0.0f});
        slot.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        GunModel::Build(*content.guns[i], slot.transform());
    }

    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.0f, 0.0f, -8.0f});
    camera.AddComponent<Camera>().fieldOfView = 30.0f;
}

}  // namespace rp
