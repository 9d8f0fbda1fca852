#include "content/prefabs/WeaponWheelPrefab.h"

#include <cmath>
#include <string>

#include "content/prefabs/Widgets.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "weapons/WeaponSection.h"
#include "weapons/WeaponWheel.h"

namespace rp {

namespace {

constexpr float kWheelSize = 760.0f;  // canvas units
constexpr float kSectionSize = 165.0f;
constexpr float kSectionRadius = 285.0f;  // from the wheel's centre to a section's

}  // namespace

SceneObject& BuildWeaponWheel(Transform& canvas) {
    RectTransform& rect = Widgets::Panel("WeaponWheel", canvas, {0.5f, 0.5f}, {kWheelSize, kWheelSize});
    SceneObject& wheelObject = rect.gameObject();
    WeaponWheel& wheel = wheelObject.AddComponent<WeaponWheel>();
    // The backdrop takes the touches between sections, so a miss does not turn the camera.
    Widgets::AddImage(wheelObject, ImageShape::Circle, Color(0.05f, 0.05f, 0.07f, 0.55f));

    // The sections are the only children of their holder: a section's number is its place there.
    RectTransform& holder = Widgets::Panel("Sections", wheelObject.transform(), {0.5f, 0.5f}, {kWheelSize, kWheelSize});
    for (int i = 0; i < kWeaponWheelSections; ++i) {
        // Clockwise from the top, the fists first.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kWeaponWheelSections);
        const Vector2 at{kSectionRadius * std::sin(angle), kSectionRadius * std::cos(angle)};
        RectTransform& slot = Widgets::Panel("Section " + std::to_string(i), holder.transform(), {0.5f, 0.5f},
                                             {kSectionSize, kSectionSize}, at);
        SceneObject& o = slot.gameObject();
        // The image first: the section takes it when it is created.
        Image& disc = Widgets::AddImage(o, ImageShape::Circle, Color::white());
        WeaponSection& section = o.AddComponent<WeaponSection>();
        disc.color = section.deselectedColor;
        section.weaponWheel = &wheelObject;
        wheel.weaponSections.emplace_back(&section);
        if (i == 0) {
            SceneObject& icon = SceneObject::Create("Fist", &o.transform());
            icon.AddComponent<RectTransform>().Stretch(35, 35, 35, 35);
            Image& fist = Widgets::AddImage(icon, ImageShape::Icon, Color::white());
            fist.icon = Icon::Fist;
            fist.raycastTarget = false;
        } else {
            Widgets::Label(std::string(WeaponWheel::kLabelName), o.transform(), "", 34, {0.5f, 0.5f},
                           {kSectionSize - 20, kSectionSize - 20})
                .bold = true;
        }
    }
    wheelObject.SetActive(false);
    return wheelObject;
}

}  // namespace rp
