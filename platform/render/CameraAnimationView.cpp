#include "platform/render/CameraAnimationView.h"

#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rp {

bool CameraAnimationView::Eye(Vector3& position) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    position = cam->transform().position();
    // Characters come and go with the pool and the districts; forget the ones gone for good.
    if (++calls_ % 1024 == 0) std::erase_if(bodies_, [](const auto& entry) { return !entry.second.owner; });
    return true;
}

bool CameraAnimationView::Seen(const Animator& animator) {
    Body& body = bodies_[&animator];
    // A body is looked up once; a character without one yet (dressed after its first frame) is
    // looked at again until it has one.
    if (body.owner.get() != &animator || body.parts.empty()) {
        body.owner = const_cast<Animator*>(&animator);
        body.parts.clear();
        for (Renderer* r : animator.gameObject().GetComponentsInChildren<Renderer>(true)) body.parts.emplace_back(r);
    }
    // Without a body there is nothing to cull by; it counts as seen.
    if (body.parts.empty()) return true;
    for (const Ref<Renderer>& part : body.parts) {
        if (const Renderer* r = part.get(); r && r->isVisible()) return true;
    }
    return false;
}

}  // namespace rp
