#pragma once

#include <string>

#include "platform/app/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rp::test {

/// A screen canvas at the reference resolution, and widgets placed on it in canvas units.
inline Canvas& MakeCanvas(int width = 1920, int height = 1080) {
    Screen::SetSize(width, height);
    SceneObject& o = SceneObject::Create("Canvas");
    o.AddComponent<RectTransform>();
    return o.AddComponent<Canvas>();
}

/// A widget anchored at the bottom-left corner of `parent` with its own bottom-left at `x`, `y`.
inline SceneObject& MakeWidget(const std::string& name, Transform& parent, float x, float y, float w, float h) {
    SceneObject& o = SceneObject::Create(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.sizeDelta = {w, h};
    rt.SetAnchoredPosition({x, y});
    return o;
}

}  // namespace rp::test
