#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationView.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidClips.h"
#include "platform/anim/HumanoidController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/app/Engine.h"
#include "platform/scene/SceneObject.h"

namespace rp {
namespace {

namespace P = HumanoidParam;

/// A street's worth of people doing different things: most walk or run, some fight, some shoot
/// with the aim and hand constraints on, some cross-fade between gaits all the time.
void BuildCrowd(int count, bool constraints) {
    SceneObject& target = SceneObject::Create("aim target");
    target.transform().SetPosition({0, 1.5f, 30});
    for (int i = 0; i < count; ++i) {
        SceneObject& o = SceneObject::Create("human");
        o.transform().SetPosition({static_cast<float>(i % 10) * 2.0f, 0, static_cast<float>(i / 10) * 2.0f});
        HumanoidRig& rig = BuildHumanoidRig(o);
        Animator& a = o.AddComponent<Animator>();
        a.SetController(SharedHumanoidController());
        switch (i % 5) {
            case 0:
                a.SetFloat(P::Speed, HumanoidClips::kWalkSpeed * 0.7f);
                break;
            case 1:
                a.SetFloat(P::Speed, HumanoidClips::kRunSpeed);
                break;
            case 2:
                a.SetBool(P::Fighting, true);
                break;
            case 3:
                a.SetFloat(P::Speed, 3.0f);
                a.SetBool(P::Shoot, true);
                if (constraints) {
                    auto& aim = o.AddComponent<MultiAimConstraint>();
                    aim.SetConstrainedObject(rig.bone(HumanBone::Chest));
                    aim.SetTarget(&target.transform());
                    auto& hand = o.AddComponent<TwoBoneIKConstraint>();
                    hand.SetBones(rig.bone(HumanBone::LeftUpperArm), rig.bone(HumanBone::LeftLowerArm),
                                  rig.bone(HumanBone::LeftHand));
                    hand.SetTarget(rig.bone(HumanBone::RightHand));
                }
                break;
            default:
                a.SetFloat(P::Speed, static_cast<float>(i % 8));
                break;
        }
    }
}

void RunCrowd(benchmark::State& state, bool constraints) {
    Engine engine(EngineSettings::Headless());
    AnimationSystem& system = engine.AddService<AnimationSystem>();
    int count = static_cast<int>(state.range(0));
    engine.scenes().Register("crowd", [count, constraints](Scene&) { BuildCrowd(count, constraints); });
    engine.scenes().Load("crowd");
    engine.RunFrame(0.0f);
    engine.RunFrame(1.0f / 60.0f);  // sets the frame time the animation pass reads
    for (auto _ : state) system.AfterLateUpdate();
    state.counters["humanoids"] = static_cast<double>(system.animatorCount());
    state.SetItemsProcessed(state.iterations() * count);
}

// The camera at the origin looking along +z; characters with z < 0 are out of sight.
class HalfView : public AnimationView {
public:
    bool Eye(Vector3& position) override {
        position = {};
        return true;
    }
    bool Seen(const Animator& a) override { return a.transform().position().z >= 0.0f; }
};

// The same street spread evenly over a disc of 100 m around a camera, half of it behind; range(1) 0 runs them all every
// frame, 1 with the level of detail. Frames are whole animation passes, played long enough for every turn to come
// round.
void BM_SpreadCrowd(benchmark::State& state) {
    Engine engine(EngineSettings::Headless());
    AnimationSystem& system = engine.AddService<AnimationSystem>();
    auto view = std::make_shared<HalfView>();
    if (state.range(1) != 0) system.SetView(view);
    const int count = static_cast<int>(state.range(0));
    engine.scenes().Register("crowd", [count](Scene&) { BuildCrowd(count, true); });
    engine.scenes().Load("crowd");
    engine.RunFrame(0.0f);
    int i = 0;
    for (Animator* a : engine.world().FindObjectsOfType<Animator>()) {
        const float angle = static_cast<float>(i) * 2.39996f;  // golden angle: an even spread
        const float r = 5.0f + 95.0f * std::sqrt(static_cast<float>(i) / static_cast<float>(count));
        a->transform().SetPosition({r * std::sin(angle), 0, r * std::cos(angle)});
        ++i;
    }
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.clock().frameCount++;
        system.AfterLateUpdate();
    }
    state.counters["humanoids"] = static_cast<double>(system.animatorCount());
    state.counters["lod"] = static_cast<double>(state.range(1));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SpreadCrowd)->ArgsProduct({{50, 100, 200}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_SampleCrowd(benchmark::State& state) { RunCrowd(state, false); }
void BM_SampleCrowdWithConstraints(benchmark::State& state) { RunCrowd(state, true); }

BENCHMARK(BM_SampleCrowd)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleCrowdWithConstraints)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rp
