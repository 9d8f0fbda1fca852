#pragma once

#include <string_view>

#include "core/UIState.h"

namespace rp {

/// Trace lines of the HUD and the in-game menus, so a scripted run shows what the player saw.
namespace HudTrace {
void State(UIState state, UISubState subState);
/// `action` is "opened", "closed" or the button pressed.
void Menu(std::string_view menu, std::string_view action);
std::string_view Name(UIState state);
std::string_view Name(UISubState subState);
}  // namespace HudTrace

}  // namespace rp
