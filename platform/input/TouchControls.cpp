#include "platform/input/TouchControls.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"

namespace rp {

namespace {

InputSystem* System() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetService<InputSystem>() : nullptr;
}

KeyCode ButtonKey(std::string_view name) {
    if (name == "Jump") return KeyCode::Space;
    if (name == "Sprint") return KeyCode::LeftShift;
    if (name == "Fire1") return KeyCode::Mouse0;
    if (name == "Cancel") return KeyCode::Escape;
    if (name == "Submit") return KeyCode::Return;
    return KeyCode::None;
}

float Combined(std::string_view axis, bool smoothed) {
    InputSystem* s = System();
    if (!s) return 0.0f;
    float v = s->DeviceAxis(axis, smoothed, false) + s->VirtualAxis(axis);
    // Movement axes stay within the stick's range however many sources push them; look is a delta.
    if (axis == "Horizontal" || axis == "Vertical") v = std::clamp(v, -1.0f, 1.0f);
    return v;
}

}  // namespace

float TouchControls::GetAxis(std::string_view axis) { return Combined(axis, true); }
float TouchControls::GetAxisRaw(std::string_view axis) { return Combined(axis, false); }

bool TouchControls::GetKey(KeyCode key) {
    InputSystem* s = System();
    return s && (s->deviceKeys().held(key) || s->virtualKeys().held(key));
}
// The devices and the on-screen controls keep separate tables; one key held through both is one
// press: it goes down when the first source takes it and up when the last lets go.
bool TouchControls::GetKeyDown(KeyCode key) {
    InputSystem* s = System();
    if (!s) return false;
    const KeyTable& d = s->deviceKeys();
    const KeyTable& v = s->virtualKeys();
    auto heldBefore = [&](const KeyTable& t) { return t.held(key) && !t.pressed(key); };
    return (d.pressed(key) && !heldBefore(v)) || (v.pressed(key) && !heldBefore(d));
}
bool TouchControls::GetKeyUp(KeyCode key) {
    InputSystem* s = System();
    if (!s) return false;
    const KeyTable& d = s->deviceKeys();
    const KeyTable& v = s->virtualKeys();
    return (d.released(key) || v.released(key)) && !d.held(key) && !v.held(key);
}

namespace {
KeyCode MouseKey(int button) {
    return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
                                      : KeyCode::None;
}
}  // namespace

bool TouchControls::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool TouchControls::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool TouchControls::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }

bool TouchControls::GetButton(std::string_view name) { return GetKey(ButtonKey(name)); }
bool TouchControls::GetButtonDown(std::string_view name) { return GetKeyDown(ButtonKey(name)); }

}  // namespace rp
