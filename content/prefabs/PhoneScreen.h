#pragma once

namespace rp {

class Button;
class SceneObject;
class Transform;

/// The incoming-call panel on the HUD: a ringing phone, who calls, and the answer and decline
/// buttons. Built hidden; the phone shows it when a call comes in.
struct PhoneCallPanel {
    SceneObject* panel;
    Button* answer;
    Button* decline;
};

/// Canvas units of the 1920x1080 reference screen: the panel hangs from the top edge's middle.
namespace PhoneScreenLayout {
inline constexpr float kWidth = 720.0f;
inline constexpr float kHeight = 300.0f;
inline constexpr float kFromTop = 150.0f;
inline constexpr float kButton = 120.0f;
/// Centres of the two buttons from the panel's centre line, and above its bottom edge.
inline constexpr float kButtonApart = 150.0f;
inline constexpr float kButtonsFromBottom = 40.0f;
}  // namespace PhoneScreenLayout

PhoneCallPanel BuildPhoneCallPanel(Transform& hud);

}  // namespace rp
