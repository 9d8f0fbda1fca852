#include "platform/render/FrustumAnimationView.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationView.h"
#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
// A standing character's box, metres, from its feet: the tallest of the city's people fit.
constexpr float kBodyHeight = 2.2f;
constexpr float kBodyWidth = 1.2f;
}  // namespace

class FrustumAnimationView::View : public AnimationView {
public:
    bool Eye(Vector3& position) override {
        // Asked once a frame before any Seen: the frustum is worked out here, once.
        Camera* cam = Camera::main();
        hasCamera_ = cam != nullptr;
        if (!cam) return false;
        position = cam->transform().position();
        frustum_ = cam->frustum();
        return true;
    }
    bool Seen(const Animator& animator) override {
        if (!hasCamera_) return true;
        const Vector3 feet = animator.transform().position();
        return frustum_.TestBox(
            Bounds{feet + Vector3{0.0f, kBodyHeight * 0.5f, 0.0f}, {kBodyWidth, kBodyHeight, kBodyWidth}});
    }

private:
    bool hasCamera_ = false;
    Frustum frustum_;
};

FrustumAnimationView::FrustumAnimationView(Engine& engine) : view_(std::make_shared<View>()) {
    AnimationSystem* animation = engine.GetService<AnimationSystem>();
    if (animation && !animation->hasView()) animation->SetView(view_);
}

FrustumAnimationView::~FrustumAnimationView() = default;

}  // namespace rp
