#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// A marker the gameplay scene carries; it holds nothing.
class GameData : public Component {
public:
    GameData() { receivesFrameCalls_ = false; }
};

}  // namespace rp
