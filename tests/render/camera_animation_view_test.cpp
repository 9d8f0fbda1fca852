#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraAnimationView.h"
#include "platform/render/HumanoidBody.h"
#include "platform/scene/SceneObject.h"
#include "tests/render/RenderWorld.h"

namespace rp {
namespace {

class CameraAnimationViewTest : public test::RenderWorld {
protected:
    Animator& Human(const Vector3& at) {
        SceneObject& o = SceneObject::Create("Human");
        o.transform().SetPosition(at);
        DressHumanoid(BuildHumanoidRig(o), BodyColors{});
        Animator& a = o.AddComponent<Animator>();
        a.SetController(SharedHumanoidController());
        return a;
    }
};

// A character counts as seen when any part of its body was drawn; the camera's turn is seen the
// next frame.
TEST_F(CameraAnimationViewTest, ACharacterIsSeenWhenItsBodyWasDrawn) {
    SceneObject* camObject = nullptr;
    Animator* ahead = nullptr;
    Animator* behind = nullptr;
    world.Build("street", [&](Scene&) {
        camObject = &SceneObject::Create("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform().SetPosition({0, 1, 0});
        camObject->AddComponent<Camera>();
        ahead = &Human({0, 0, 6});
        behind = &Human({0, 0, -6});
    });
    world.Step();
    CameraAnimationView view;
    Vector3 eye;
    ASSERT_TRUE(view.Eye(eye));
    EXPECT_EQ(eye, (Vector3{0, 1, 0}));
    EXPECT_TRUE(view.Seen(*ahead));
    EXPECT_FALSE(view.Seen(*behind));
    camObject->transform().SetEulerAngles({0, 180, 0});
    world.Step();
    EXPECT_FALSE(view.Seen(*ahead));
    EXPECT_TRUE(view.Seen(*behind));
}

// The renderer hands its view to the animation pass, added before it or after.
TEST_F(CameraAnimationViewTest, TheRendererGivesTheAnimationPassItsView) {
    AnimationSystem& animation = world.engine().AddService<AnimationSystem>();
    EXPECT_FALSE(animation.hasView());
    world.Step();
    EXPECT_TRUE(animation.hasView());
}

}  // namespace
}  // namespace rp
