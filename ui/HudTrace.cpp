/*
 * Turns HUD states and menu actions into trace events. A state other than Driving is written as
 * "Locomotion", and a sub-state other than Shooting as "Fighting".
 */
#include "ui/HudTrace.h"

#include "platform/app/Trace.h"

namespace rp {

std::string_view HudTrace::Name(UIState state) { return state == UIState::Driving ? "Driving" : "Locomotion"; }

std::string_view HudTrace::Name(UISubState subState) {
    return subState == UISubState::Shooting ? "Shooting" : "Fighting";
}

void HudTrace::State(UIState state, UISubState subState) {
    Trace::Event("hud_state", {{"state", Name(state)}, {"sub_state", Name(subState)}});
}

void HudTrace::Menu(std::string_view menu, std::string_view action) {
    Trace::Event("menu", {{"menu", menu}, {"action", action}});
}

}  // namespace rp
