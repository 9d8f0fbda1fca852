#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace rp {

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactorSetting, 1e-4f);
    float w = static_cast<float>(Screen::width()) / std::max(referenceResolution.x, 1.0f);
    float h = static_cast<float>(Screen::height()) / std::max(referenceResolution.y, 1.0f);
    // Blending in log space keeps 0.5 fair: doubling one side and halving the other changes nothing.
    float t = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(Mathf::LerpUnclamped(std::log2(w), std::log2(h), t));
}

Rect Canvas::rootRect() const {
    float s = scaleFactor();
    Rect px = useSafeArea ? Screen::safeArea()
                          : Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return {px.x / s, px.y / s, px.width / s, px.height / s};
}

namespace {

void Collect(const SceneObject& object, const Canvas& root, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) return;
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && nested != &root) return;
    for (const auto& c : object.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back(g);
    }
    for (Transform* child : object.transform().children()) Collect(child->gameObject(), root, out);
}

}  // namespace

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    if (isActiveAndEnabled()) Collect(gameObject(), *this, out);
    return out;
}

namespace {

// Running canvases, kept by their enable and disable hooks: the renderer and every pointer event
// ask for them, and searching a whole city's objects for a few canvases each time is waste. The
// hooks keep it exact (an engine's teardown disables everything), so it needs no reset.
std::vector<Canvas*>& Running() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

void Canvas::OnEnable() { Running().push_back(this); }

void Canvas::OnDisable() { std::erase(Running(), this); }

std::vector<Canvas*> Canvas::ActiveInDrawOrder() {
    std::vector<Canvas*> all;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return all;
    for (Canvas* c : Running()) {
        if (&c->gameObject().world() == &engine->world()) all.push_back(c);
    }
    std::sort(all.begin(), all.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->instanceId() < b->instanceId();
    });
    return all;
}

}  // namespace rp
