/*
 * Drives scene loading and unloading through SceneManager, one frame at a time. The fixture
 * registers three scenes, each building one named root object, and starts every test with Menu
 * loaded. Tests then request a load or unload, step the world so that it takes effect, and judge
 * the result by the active scene, the scene count, the log and whether the root objects still
 * exist.
 */
#include <gtest/gtest.h>

#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

class SceneLoading : public ::testing::Test {
protected:
    SceneLoading() {
        auto& s = world.engine().scenes();
        // Registration order sets the build index: Menu is 0, City 1 and District 2, and a test
        // below relies on City being 1.
        s.Register("Menu", [](Scene&) { SceneObject::Create("MenuRoot"); });
        s.Register("City", [](Scene&) { SceneObject::Create("CityRoot"); });
        s.Register("District", [](Scene&) { SceneObject::Create("DistrictRoot"); });
        SceneManager::LoadScene("Menu");
        // LoadScene merely queues the request; without this frame the tests would start before
        // MenuRoot exists.
        world.Step();
    }
    // Members are constructed before the constructor's body runs, so the body can already use the
    // engine.
    TestWorld world;
};

TEST_F(SceneLoading, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    SceneObject& keeper = SceneObject::Create("Keeper");
    // Keeper is made while Menu is active and would go with it in a single load; this call is what
    // lets it survive.
    DontDestroyOnLoad(keeper);
    Ref<SceneObject> menuRoot(FindObjectByName("MenuRoot"));
    ASSERT_TRUE(menuRoot);

    SceneManager::LoadScene("City");
    EXPECT_TRUE(menuRoot) << "a load waits for the end of the frame";
    world.Step();
    EXPECT_FALSE(menuRoot);
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "City");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_TRUE(world.LogContains("Unloaded scene 'Menu'"));
    EXPECT_TRUE(world.LogContains("Loaded scene 'City'"));
}

TEST_F(SceneLoading, HeldActivationWaitsAtNineTenths) {
    auto op = SceneManager::LoadSceneAsync("City");
    ASSERT_TRUE(op);
    // Must be cleared before the first step, or the load could finish and activate City. While
    // held, progress stops at 0.9 and Menu stays active, however many frames run.
    op->allowSceneActivation = false;
    world.Step(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");

    int completions = 0;
    // Registered while the operation is still held, so the one frame after release both activates
    // the scene and calls this back, exactly once.
    op->OnCompleted([&](AsyncOperation&) { ++completions; });
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "City");
}

TEST_F(SceneLoading, AdditiveLoadAndUnloadLeaveTheActiveScene) {
    auto load = SceneManager::LoadSceneAsync("District", LoadSceneMode::Additive);
    ASSERT_TRUE(load);
    while (!load->isDone()) world.Step();
    // Menu and District are both loaded now, yet an additive load does not change which one is
    // active.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    Ref<SceneObject> district(FindObjectByName("DistrictRoot"));
    ASSERT_TRUE(district);
    EXPECT_EQ(district->scene()->name(), "District");

    auto unload = SceneManager::UnloadSceneAsync("District");
    ASSERT_TRUE(unload);
    world.Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(district);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(FindObjectByName("MenuRoot"));
}

TEST_F(SceneLoading, UnknownSceneFailsWithOneLogLineAndChangesNothing) {
    // Three bad requests follow: two by unknown name and one by an index beyond the registered
    // scenes. Each adds one line to the log, and stepping a frame adds no further line, hence
    // before + 3.
    std::size_t before = world.log().size();
    EXPECT_EQ(SceneManager::LoadSceneAsync("Atlantis"), nullptr);
    SceneManager::LoadScene("Atlantis");
    SceneManager::LoadScene(42);
    world.Step();
    EXPECT_EQ(world.log().size(), before + 3);
    EXPECT_TRUE(world.LogContains("'Atlantis' is not registered"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_TRUE(FindObjectByName("MenuRoot"));
}

TEST_F(SceneLoading, TheLastSceneCannotBeUnloaded) {
    // Menu is the sole loaded scene, so the request yields no operation, and its root is still
    // there a frame later.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Menu"), nullptr);
    world.Step();
    EXPECT_TRUE(FindObjectByName("MenuRoot"));
}

}  // namespace
}  // namespace rp
