/*
 * A small junction with two opposite ends on the x axis and one on the z axis runs through a full
 * signal cycle and into the next. At each listed time the test compares the traffic mode on the
 * road nodes with the mode and glowing lamp of a light for each phase. Nodes and lights both hang
 * on the same junction control, so they must agree.
 */
#include <gtest/gtest.h>

#include "ai/Node.h"
#include "packages/vehicles/TrafficLight.h"
#include "packages/vehicles/WaysControl.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// alongX is expected of the east and west ends and the phase 0 light, alongZ of the north end and
// the phase 1 light.
struct SignalCase {
    float time;  // seconds into the run
    TrafficMode alongX;
    TrafficMode alongZ;
};
// Green 10 s, amber 3 s, all red 1 s, then the other phase; a cycle of 28 s.
const SignalCase kCycle[] = {
    {1.0f, TrafficMode::Go, TrafficMode::Stop},    {11.0f, TrafficMode::Wait, TrafficMode::Stop},
    {13.5f, TrafficMode::Stop, TrafficMode::Stop}, {15.0f, TrafficMode::Stop, TrafficMode::Go},
    {25.0f, TrafficMode::Stop, TrafficMode::Wait}, {27.5f, TrafficMode::Stop, TrafficMode::Stop},
    {29.0f, TrafficMode::Go, TrafficMode::Stop},
};

TEST(TrafficLight, OppositeApproachesShareOneCycleAndTheLitLampFollowsIt) {
    test::TestWorld world(0.05f);
    WaysControl* ways = nullptr;
    Node *east = nullptr, *west = nullptr, *north = nullptr;
    TrafficLight *eastLight = nullptr, *northLight = nullptr;
    world.Build("Junction", [&](Scene&) {
        ways = &SceneObject::Create("Junction").AddComponent<WaysControl>();
        auto end = [&](const char* name, Vector3 at) {
            SceneObject& o = SceneObject::Create(name);
            o.transform().SetPosition(at);
            Node& n = o.AddComponent<Node>();
            ways->AddEnd(n);
            return &n;
        };
        east = end("east end", {9, 0, 0});
        west = end("west end", {-9, 0, 0});
        north = end("north end", {0, 0, 9});
        // Each light gets its own three materials, so lighting a lamp on one cannot show on the
        // other.
        auto light = [&](int phase) {
            TrafficLight& l = SceneObject::Create("Signal").AddComponent<TrafficLight>();
            l.junction = ways;
            l.phase = phase;
            l.redLamp = Material::Create(Color::black());
            l.amberLamp = Material::Create(Color::black());
            l.greenLamp = Material::Create(Color::black());
            return &l;
        };
        eastLight = light(0);
        northLight = light(1);
    });
    // Holds the time already run, because the table lists absolute times while Advance takes a
    // difference: from 1 s to 11 s it moves 10 s. Rows must therefore stay in rising order. Each
    // sample lies at least 0.5 s, ten steps, from a change of signal, so small timing drift does
    // not matter.
    float now = 0.0f;
    for (const SignalCase& c : kCycle) {
        SCOPED_TRACE(c.time);
        world.Advance(c.time - now);
        now = c.time;
        EXPECT_EQ(east->trafficMode, c.alongX);
        EXPECT_EQ(west->trafficMode, c.alongX);
        EXPECT_EQ(north->trafficMode, c.alongZ);
        for (auto [light, mode] : {std::pair{eastLight, c.alongX}, std::pair{northLight, c.alongZ}}) {
            EXPECT_EQ(light->shown(), mode);
            // Exactly the lamp of the shown mode glows.
            EXPECT_EQ(light->redLamp->emission != Color::black(), mode == TrafficMode::Stop);
            EXPECT_EQ(light->amberLamp->emission != Color::black(), mode == TrafficMode::Wait);
            EXPECT_EQ(light->greenLamp->emission != Color::black(), mode == TrafficMode::Go);
        }
    }
}

}  // namespace
}  // namespace rp
