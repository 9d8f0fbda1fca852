#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "platform/nav/NavMesh.h"
#include "tests/nav/NavFixtures.h"

namespace rp::test {
namespace {

// Ground with a grid of buildings: a few dozen tiles, each with real work for a builder.
NavGeometry Town() {
    NavGeometry g;
    AddGround(g, 0, 0, 100, 100);
    for (int bx = 0; bx < 4; ++bx) {
        for (int bz = 0; bz < 4; ++bz) {
            AddBlock(g, 12.5f + 25.0f * static_cast<float>(bx), 12.5f + 25.0f * static_cast<float>(bz), 15, 10, 15);
        }
    }
    return g;
}

bool Walkable(const Vector3& p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, 0.5f);
}

// A run with its own engine settings and a navigation service reading only handed-in geometry.
struct LandingRun {
    LandingRun(bool deterministic, int buildThreads) : world(1.0f / 60.0f, Engine(deterministic)) {
        NavMeshSettings s;
        s.collectSceneGeometry = false;
        s.buildThreads = buildThreads;
        nav = &world.engine().AddService<NavMeshWorld>(s);
    }
    static EngineSettings Engine(bool deterministic) {
        EngineSettings e = TestWorld::DefaultSettings();
        e.deterministic = deterministic;
        return e;
    }
    std::int64_t frame() { return world.engine().clock().frameCount; }

    TestWorld world;
    NavMeshWorld* nav = nullptr;
};

// However many builders there are, and however long they take, tiles asked for in one frame join
// the mesh together, the same fixed number of frames after they went to the builders.
TEST(NavTileLanding, DeterministicRunsLandTilesAtAFixedFrameWhateverTheBuilders) {
    const int lag = NavMeshWorld::kTileLandingFrames;
    int tilesOfFirstRun = -1;
    float routeOfFirstRun = -1.0f;
    for (const int threads : {0, 1, 2, 8}) {
        LandingRun run(true, threads);
        ASSERT_TRUE(run.nav->deterministic());
        run.world.Step(3);
        run.nav->AddGeometry(Town());
        const std::int64_t handedOut = run.frame() + 1;  // at the end of the coming frame
        std::int64_t landed = -1;
        int pendingBefore = 0;
        for (int i = 0; i < lag + 5 && landed < 0; ++i) {
            pendingBefore = run.nav->pendingTiles();
            run.world.Step();
            if (run.nav->tileCount() > 0) landed = run.frame();
        }
        EXPECT_EQ(landed, handedOut + lag) << threads << " builders";
        EXPECT_EQ(run.nav->pendingTiles(), 0) << "all of them at once";
        EXPECT_GE(pendingBefore, run.nav->tileCount()) << "counted as pending until they land";
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({1, 0, 1}, {99, 0, 99}, path));
        if (tilesOfFirstRun < 0) {
            tilesOfFirstRun = run.nav->tileCount();
            routeOfFirstRun = path.length();
        }
        EXPECT_EQ(run.nav->tileCount(), tilesOfFirstRun) << threads << " builders";
        EXPECT_EQ(path.length(), routeOfFirstRun) << threads << " builders: the same mesh";
    }
}

// Windowed play takes a tile as soon as it is built: without builder threads the main thread
// builds it at the end of the frame it was asked in, and it is there at once.
TEST(NavTileLanding, WindowedPlayTakesTilesAsTheyCome) {
    LandingRun run(false, 0);
    EXPECT_FALSE(run.nav->deterministic());
    run.nav->AddGeometry(Town());
    run.world.Step();
    EXPECT_GT(run.nav->tileCount(), 0);
    EXPECT_EQ(run.nav->pendingTiles(), 0);
    EXPECT_TRUE(Walkable({2, 0, 2}));
}

// A tile emptied and refilled while its first build is still out: that build describes geometry
// that is gone, and must not pass for the one asked for later.
TEST(NavTileLanding, ABuildOfGeometryTakenAwayNeverLands) {
    LandingRun run(true, 2);
    NavGeometry open;
    AddGround(open, 0, 0, 15, 15);
    const std::uint32_t first = run.nav->AddGeometry(std::move(open));
    run.world.Step();
    ASSERT_GT(run.nav->pendingTiles(), 0) << "its build is out";
    ASSERT_TRUE(run.nav->RemoveGeometry(first));
    NavGeometry built;
    AddGround(built, 0, 0, 15, 15);
    AddBlock(built, 7.5f, 7.5f, 8, 6, 8);
    run.nav->AddGeometry(std::move(built));
    for (int i = 0; i < 2 * NavMeshWorld::kTileLandingFrames && run.nav->pendingTiles() > 0; ++i) {
        run.world.Step();
        EXPECT_FALSE(Walkable({7.5f, 0, 7.5f})) << "the old open ground landed at frame " << run.frame();
    }
    EXPECT_EQ(run.nav->pendingTiles(), 0);
    EXPECT_TRUE(Walkable({2, 0, 2}));
}

}  // namespace
}  // namespace rp::test
