/*
 * Checks how scene objects are referenced, found and copied, against the engine that TestWorld
 * runs. The first tests hold a Ref while its target, or the whole engine, goes away; the later
 * ones query by type, tag, name and hierarchy, then build prefab copies. Each test has its world
 * up before it creates an object.
 */
#include <gtest/gtest.h>

#include "platform/scene/Objects.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

struct Marker : Component {};

TEST(Ref, TestsFalseAfterItsObjectOrComponentIsDestroyed) {
    TestWorld world;
    SceneObject& o = SceneObject::Create("o");
    Marker& m = o.AddComponent<Marker>();
    Ref<SceneObject> objRef(o);
    Ref<Marker> compRef(m);
    Ref<Component> baseRef = compRef;

    EXPECT_TRUE(objRef);
    EXPECT_EQ(compRef.get(), &m);
    EXPECT_TRUE(baseRef == compRef);

    Destroy(o);
    // The references are read after a whole frame has followed Destroy. Destroying the object
    // takes its Marker along, so the component references go null too.
    world.Step();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.get(), nullptr);
    EXPECT_TRUE(compRef == nullptr);
    EXPECT_TRUE(baseRef == Ref<Component>());
}

TEST(Ref, OutlivesTheEngineThatMadeItsTarget) {
    // Declared outside the inner block so that it outlives the world, which ends at the closing
    // brace with the object never explicitly destroyed.
    Ref<SceneObject> ref;
    {
        TestWorld world;
        ref = &SceneObject::Create("o");
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
}

TEST(SceneQueries, FindByTypeTagAndNameSkipInactiveUnlessAsked) {
    TestWorld world;
    SceneObject& a = SceneObject::Create("a");
    a.AddComponent<Marker>();
    a.SetTag("Player");
    SceneObject& b = SceneObject::Create("b");
    b.AddComponent<Marker>();
    b.SetActive(false);

    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(FindWithTag("Player"), &a);
    EXPECT_EQ(FindObjectByName("b"), nullptr);

    // The child was never deactivated itself, but its parent b is inactive, so the plain search
    // from b finds neither b's own Marker nor the child's. Passing true counts both.
    SceneObject& child = SceneObject::Create("child", &b.transform());
    child.AddComponent<Marker>();
    EXPECT_EQ(b.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(b.GetComponentsInChildren<Marker>(true).size(), 2u);
    // The upward search starts at the object itself, so the child's Marker is found before b's.
    EXPECT_EQ(child.GetComponentInParent<Marker>(), child.GetComponent<Marker>());
}

TEST(Prefab, InstantiateBuildsAFreshCopyAtThePose) {
    TestWorld world;
    Prefab crate{"Crate", [](SceneObject& root) {
                     root.AddComponent<Marker>();
                     SceneObject::Create("Lid", &root.transform()).transform().SetLocalPosition({0, 1, 0});
                 }};
    SceneObject& a = Instantiate(crate, {5, 0, 0}, Quaternion::Euler(0, 90, 0));
    SceneObject& b = Instantiate(crate, {-5, 0, 0});
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name(), "Crate");
    ASSERT_NE(a.transform().Find("Lid"), nullptr);
    // The lid sits at (0, 1, 0) on the yaw axis, so the 90 degree turn leaves it there and the
    // root's position gives (5, 1, 0).
    Vector3 lid = a.transform().Find("Lid")->position();
    EXPECT_NEAR(lid.x, 5.0f, 1e-5f);
    EXPECT_NEAR(lid.y, 1.0f, 1e-5f);
    EXPECT_NE(b.GetComponent<Marker>(), nullptr);
}

}  // namespace
}  // namespace rp
