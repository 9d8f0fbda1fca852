/*
 * Forwards each static query to the current engine's InputSystem, looked up anew per call, and
 * answers with an idle value when there is none. Mouse buttons are turned into key codes and take
 * the same path as keys, and both axis getters read DeviceAxis.
 */
#include "platform/input/Input.h"

#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"

namespace rp {

namespace {

InputSystem* System() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetService<InputSystem>() : nullptr;
}

// Relies on Mouse0 to Mouse2 being consecutive: button 2 is Mouse0 + 2, and 3 or -1 gives None.
KeyCode MouseKey(int button) {
    return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
                                      : KeyCode::None;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    InputSystem* s = System();
    return s && s->deviceKeys().held(key);
}
bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = System();
    return s && s->deviceKeys().pressed(key);
}
bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = System();
    return s && s->deviceKeys().released(key);
}
bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }

Vector2 Input::mousePosition() {
    InputSystem* s = System();
    return s ? s->mousePosition() : Vector2{};
}

float Input::mouseScrollDelta() {
    InputSystem* s = System();
    return s ? s->mouseScroll() : 0.0f;
}

const std::vector<Touch>& Input::touches() {
    // Static, so the returned reference stays valid with no system.
    static const std::vector<Touch> kNone;
    InputSystem* s = System();
    return s ? s->touches() : kNone;
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& all = touches();
    // A bad index gives a default Touch, so a stale count does no harm.
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : Touch{};
}

float Input::GetAxis(std::string_view axis) {
    InputSystem* s = System();
    // The flags ask for ramped keys and for mouse movement even while the mouse is not captured.
    return s ? s->DeviceAxis(axis, true, true) : 0.0f;
}

float Input::GetAxisRaw(std::string_view axis) {
    InputSystem* s = System();
    return s ? s->DeviceAxis(axis, false, true) : 0.0f;
}

}  // namespace rp
