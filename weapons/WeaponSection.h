#pragma once

#include <cstdint>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace rp {

class Image;

/// One slice of the weapon wheel: section 0 is the bare fists, section k the player's k-th gun.
/// Touching it announces the choice to every section (and to whoever equips the gun); the chosen
/// one lights up and closes the wheel.
class WeaponSection : public Component, public IPointerDownHandler {
public:
    /// Touches pass through the parts of the image fainter than this, so round sections do not
    /// steal the corners of their squares from their neighbours.
    static constexpr float kAlphaHitThreshold = 0.1f;

    /// The wheel to close once a section is chosen.
    Ref<SceneObject> weaponWheel;
    /// The section's number: its place among its siblings, set before its first frame.
    std::int32_t index = 0;
    Ref<Image> _image;
    Color selectedColor = Color(1.0f, 0.62f, 0.1f, 0.9f);
    Color deselectedColor = Color(1.0f, 1.0f, 1.0f, 0.35f);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;

private:
    void OnWeaponSection(std::int32_t sectionID);
};

}  // namespace rp
