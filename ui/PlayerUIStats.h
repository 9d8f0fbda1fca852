#pragma once

#include <cstdint>

#include "core/StaticRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Text;

/// The HUD's cash counter. It is what keeps the saved cash: every cash gain while it is enabled
/// is added to the stored total and shown.
class PlayerUIStats : public Component {
public:
    static StaticRef<PlayerUIStats> Instance;

    Ref<Text> cashText;
    std::int32_t startAmount = 0;
    std::int32_t targetAmount = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Adds `amount` to the stored "Cash" and shows the new total.
    void UpdateCash(std::int32_t amount);

private:
    void ShowCash(std::int32_t cash);
};

}  // namespace rp
