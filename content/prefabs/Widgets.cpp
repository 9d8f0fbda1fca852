/*
 * Builds interface widgets in layers: Label and Box start from Panel, and Bar puts a Fill inside a
 * Box, so a change to Panel's anchoring reaches all of them. Each builder returns the component
 * its caller is most likely to adjust, and the object is reached through it. Place and AddImage
 * dress an object the caller already has, while the others create their own.
 */
#include "content/prefabs/Widgets.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rp::Widgets {

// With the pivot on the anchor, {1, 1} and an offset of {-40, -40} put the widget's own top right
// corner 40 units inside the parent's.
RectTransform& Place(SceneObject& object, Vector2 anchor, Vector2 size, Vector2 offset) {
    auto& rt = object.AddComponent<RectTransform>();
    rt.pivot = anchor;
    rt.SetAnchor(anchor, size, offset);
    return rt;
}

Image& AddImage(SceneObject& object, ImageShape shape, const Color& color) {
    auto& img = object.AddComponent<Image>();
    img.shape = shape;
    img.color = color;
    return img;
}

SceneObject& Canvas(const std::string& name, int sortingOrder) {
    SceneObject& root = SceneObject::Create(name);
    root.AddComponent<rp::Canvas>().sortingOrder = sortingOrder;
    root.AddComponent<RectTransform>().Stretch();
    return root;
}

// Unlike Place, this leaves the pivot at its default, so a caller that wants a corner piece has to
// set the pivot itself.
RectTransform& Panel(const std::string& name, Transform& parent, Vector2 anchor, Vector2 size, Vector2 position) {
    SceneObject& o = SceneObject::Create(name, &parent);
    RectTransform& rect = o.AddComponent<RectTransform>();
    rect.SetAnchor(anchor, size, position);
    return rect;
}

Image& Fill(const std::string& name, Transform& parent, const Color& color) {
    SceneObject& o = SceneObject::Create(name, &parent);
    o.AddComponent<RectTransform>().Stretch();
    Image& image = o.AddComponent<Image>();
    image.color = color;
    return image;
}

Image& Box(const std::string& name, Transform& parent, const Color& color, Vector2 anchor, Vector2 size,
           Vector2 position) {
    RectTransform& rect = Panel(name, parent, anchor, size, position);
    Image& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    return image;
}

Text& Label(const std::string& name, Transform& parent, const std::string& text, float fontSize, Vector2 anchor,
            Vector2 size, Vector2 position) {
    RectTransform& rect = Panel(name, parent, anchor, size, position);
    Text& label = rect.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.fontSize = fontSize;
    return label;
}

Slider& Bar(const std::string& name, Transform& parent, const Color& fill, Vector2 anchor, Vector2 size,
            Vector2 position) {
    Image& track = Box(name, parent, Color(0.08f, 0.09f, 0.11f, 0.85f), anchor, size, position);
    track.shape = ImageShape::RoundedRectangle;
    // Half the height rounds the ends fully: a bar 36 units high gets a radius of 18.
    track.cornerRadius = size.y * 0.5f;
    Image& fillImage = Fill("Fill", track.transform(), fill);
    fillImage.shape = ImageShape::RoundedRectangle;
    fillImage.cornerRadius = size.y * 0.5f;
    fillImage.raycastTarget = false;
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.fillImage = &fillImage;
    // A bar shows progress; it is not a control.
    slider.SetInteractable(false);
    // White as the disabled tint keeps the fill in the colour the caller asked for.
    slider.disabledColor = Color::white();
    return slider;
}

}  // namespace rp::Widgets
