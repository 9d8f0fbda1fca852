#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace rp {

class Image;
enum class ImageShape;
class RectTransform;
class SceneObject;
class Slider;
class Text;
class Transform;

/// Small builders for the widgets the game's screens are made of. Positions and sizes are in
/// canvas units of the 1920x1080 reference screen; anchors are fractions of the parent's rect.
namespace Widgets {

/// Gives `object` a RectTransform anchored at `anchor` of its parent, with its pivot there too,
/// so `offset` runs from that corner or edge.
RectTransform& Place(SceneObject& object, Vector2 anchor, Vector2 size, Vector2 offset);
/// Gives `object` an image of `shape` and `color`.
Image& AddImage(SceneObject& object, ImageShape shape, const Color& color);

/// A screen canvas scaled from the reference resolution; higher `sortingOrder` draws on top.
SceneObject& Canvas(const std::string& name, int sortingOrder = 0);
/// An empty widget: an object with a RectTransform anchored at `anchor`.
RectTransform& Panel(const std::string& name, Transform& parent, Vector2 anchor, Vector2 size, Vector2 position = {});
Image& Fill(const std::string& name, Transform& parent, const Color& color);
Image& Box(const std::string& name, Transform& parent, const Color& color, Vector2 anchor, Vector2 size,
           Vector2 position = {});
Text& Label(const std::string& name, Transform& parent, const std::string& text, float fontSize, Vector2 anchor,
            Vector2 size, Vector2 position = {});
/// A horizontal bar: a dark track with a coloured fill that follows the value (0..1 by default).
Slider& Bar(const std::string& name, Transform& parent, const Color& fill, Vector2 anchor, Vector2 size,
            Vector2 position = {});

}  // namespace Widgets
}  // namespace rp
