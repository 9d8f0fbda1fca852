#include "app/GameServices.h"

#include "content/city/WalkingAreas.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/PhysicsWorld.h"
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
    engine.AddService<AudioSystem>();
    engine.AddService<UiEventSystem>();
    engine.AddService<TweenRunner>();
    // The UI draws over the finished 3D frame: it stays the last service that renders.
    engine.AddService<UiRenderer>();
}

}  // namespace rp
