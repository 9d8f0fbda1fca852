#include "app/GameServices.h"

#include "content/city/WalkingAreas.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/FrustumAnimationView.h"
#include "platform/render/RenderService.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRenderer.h"

namespace rp {

void AddServicesBeforeRenderer(Engine& engine) {
    // Input first, so every later service and component sees this frame's events.
    engine.AddService<InputSystem>();
    engine.AddService<PhysicsWorld>();
    engine.AddService<NavMeshWorld>(WalkingAreas::Costs());
    engine.AddService<AnimationSystem>();
}

void AddServicesAfterRenderer(Engine& engine) {
    // Without a picture nobody tells the animation pass what is in sight; the camera's frustum
    // does, so a run that draws nothing animates its crowd as a drawn frame would.
    if (!engine.GetService<RenderService>()) engine.AddService<FrustumAnimationView>(engine);
    engine.AddService<AudioSystem>();
    engine.AddService<UiEventSystem>();
    engine.AddService<TweenRunner>();
    // The UI draws over the finished 3D frame: it stays the last service that renders.
    engine.AddService<UiRenderer>();
}

}  // namespace rp
