#pragma once

#include <cstdint>
#include <vector>

#include "core/StaticRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Text;

/// The HUD's cash counter and weapon icon. It is what keeps the saved cash: every cash gain while
/// it is enabled is added to the stored total and shown. The icon follows the wheel's choice:
/// one item per wheel section, the fist for section 0 and a gun's outline, drawn for the family
/// of the gun carried in that slot, for the others.
class PlayerUIStats : public Component {
public:
    static StaticRef<PlayerUIStats> Instance;

    Ref<Text> cashText;
    /// One icon object per weapon wheel section; only the chosen one shows.
    std::vector<Ref<SceneObject>> items;
    std::int32_t previousObjectIndex = 0;
    std::int32_t startAmount = 0;
    std::int32_t targetAmount = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Adds `amount` to the stored "Cash" and shows the new total.
    void UpdateCash(std::int32_t amount);

    /// Shows the icon of wheel section `i` in place of the one before.
    void OnWeaponSection(std::int32_t i);

private:
    void ShowCash(std::int32_t cash);
    static void DrawGunIcon(SceneObject& item, std::int32_t section);
};

}  // namespace rp
