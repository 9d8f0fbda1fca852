#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace rp {

class Button;
class Slider;
class Text;
class Toggle;
class Transform;

/// The pieces the menu screens share, so the main menu, the mode select and the settings look
/// like one game. Sizes and positions are canvas units of the 1920x1080 reference screen.
namespace MenuWidgets {

inline const Color kBackdrop = Color::FromRGBA8(0x10, 0x13, 0x1C);
inline const Color kCard = Color::FromRGBA8(0x1C, 0x21, 0x2D);
inline const Color kWell = Color::FromRGBA8(0x0B, 0x0D, 0x13);
inline const Color kAccent = Color::FromRGBA8(0xFF, 0xB4, 0x1E);
inline const Color kQuiet = Color::FromRGBA8(0x3A, 0x40, 0x4E);
inline const Color kGo = Color::FromRGBA8(0x2F, 0x9E, 0x4B);
inline const Color kText = Color(0.92f, 0.93f, 0.95f);
inline const Color kDim = Color(0.62f, 0.65f, 0.72f);

/// A rounded button whose first child is its caption.
Button& CaptionButton(const std::string& name, Transform& parent, const std::string& caption, const Color& color,
                      Vector2 anchor, Vector2 size, Vector2 position, float fontSize = 40);
/// A line of text that takes no touches.
Text& Line(const std::string& name, Transform& parent, const std::string& text, float fontSize, Vector2 anchor,
           Vector2 size, Vector2 position, const Color& color = kText);
/// A square switch with a tick, on as built.
Toggle& Switch(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position);
/// A slider the player drags, from `min` to `max` in whole numbers.
Slider& Dragger(const std::string& name, Transform& parent, float min, float max, Vector2 anchor, Vector2 size,
                Vector2 position);

}  // namespace MenuWidgets
}  // namespace rp
