#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Text;

/// A menu's cash figure: the stored "Cash" when it shows, and each new total spent or earned
/// while it is up.
class StoredCashLabel : public Component {
public:
    StoredCashLabel() { receivesFrameCalls_ = false; }

    Ref<Text> label;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(std::int32_t cash);
};

}  // namespace rp
