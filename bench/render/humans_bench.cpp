// Frames of a street full of people drawn headless: the renderer's draw calls and triangles for
// N dressed humans in view of the camera, with the sun's shadows; the crowd stretches from 4 m to
// 4 m + N / 13 m away. Under Mesa's software
// rasteriser the milliseconds are mostly its own; the draw calls and the main thread's share are
// the renderer's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/HumanoidBody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneObject.h"

namespace rp {
namespace {

void BM_HumansFrame(benchmark::State& state) {
    Engine engine(EngineSettings::Headless());
    Screen::SetSize(1280, 720);
    WindowSettings window;
    window.headless = true;
    std::string error;
    RenderService* render = RenderService::Open(engine, window, error);
    if (!render) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.AddService<AnimationSystem>();
    const int count = static_cast<int>(state.range(0));
    const bool coarse = state.range(1) != 0;
    engine.scenes().Register("Street", [count, coarse](Scene&) {
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 6, -6});
        cam.transform().SetEulerAngles({25, 0, 0});
        cam.AddComponent<Camera>();
        SceneObject& sun = SceneObject::Create("Sun");
        sun.transform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>();
        SceneObject& ground = SceneObject::Create("Ground");
        ground.transform().SetLocalScale({10, 1, 10});
        ground.AddComponent<MeshRenderer>(PrimitiveType::Plane, Color{0.4f, 0.4f, 0.4f});
        // A block of people filling the view, walking at mixed paces.
        for (int i = 0; i < count; ++i) {
            SceneObject& o = SceneObject::Create("Human");
            o.transform().SetPosition(
                {static_cast<float>(i % 20) * 1.2f - 11.4f, 0, 4.0f + static_cast<float>(i / 20) * 1.5f});
            BodyColors colors;
            colors.shirt = Color{0.2f + 0.07f * static_cast<float>(i % 9), 0.3f, 0.6f};
            DressHumanoid(BuildHumanoidRig(o), colors);
            if (!coarse) {
                for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>(true)) r->SetDistantMesh(nullptr, 0.0f);
            }
            Animator& a = o.AddComponent<Animator>();
            a.SetController(SharedHumanoidController());
            a.SetFloat(HumanoidParam::Speed, 0.5f + static_cast<float>(i % 7) * 0.4f);
        }
    });
    engine.scenes().Load("Street");
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
    const RenderStats& s = render->stats();
    state.counters["humans"] = count;
    state.counters["coarse"] = coarse;
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["drawn"] = s.renderersDrawn;
}
// range(1) 0 draws every part with its full mesh at any distance (the peer), 1 as the game does.
BENCHMARK(BM_HumansFrame)->ArgsProduct({{50, 200}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace rp
