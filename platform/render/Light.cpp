#include "platform/render/Light.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
// Enabled lights in enabling order. Each one leaves the list when disabled, and engines destroy
// their objects before they go, so the list only ever holds live lights.
std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light* Light::sun() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    for (Light* l : EnabledLights()) {
        if (&l->gameObject().world() == &engine->world()) return l;
    }
    return nullptr;
}

void Light::OnEnable() { EnabledLights().push_back(this); }

void Light::OnDisable() { std::erase(EnabledLights(), this); }

}  // namespace rp
