#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// Base of the main menu's panels.
class MenuNavigation : public Component {};

}  // namespace rp
