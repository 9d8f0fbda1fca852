#include <gtest/gtest.h>

#include "platform/scene/Objects.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ChildFollowsParentPoseAndKeepsWorldPoseWhenReparented) {
    TestWorld world;
    SceneObject& parent = SceneObject::Create("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    SceneObject& child = SceneObject::Create("c", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 2});
    // Yaw 90 turns local forward (+Z) into world right (+X).
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});

    parent.transform().SetPosition({0, 5, 0});
    ExpectNear(child.transform().position(), {2, 5, 0});

    child.transform().SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {2, 5, 0});
    EXPECT_EQ(parent.transform().childCount(), 0);
}

// A world pose set under a turned, unevenly scaled parent lands where it was asked to, and a point
// taken into the parent's space and back is the same point; a parent scaled flat gives it back.
TEST(Transform, WorldPosesUnderATurnedScaledParentRoundTrip) {
    TestWorld world;
    SceneObject& grand = SceneObject::Create("grand");
    grand.transform().SetPosition({-4, 1, 7});
    grand.transform().SetRotation(Quaternion::Euler(10, -35, 5));
    SceneObject& parent = SceneObject::Create("parent", &grand.transform());
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 120, 30));
    parent.transform().SetLocalScale({2, 0.5f, 1.5f});
    SceneObject& child = SceneObject::Create("child", &parent.transform());
    for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{3, -2, 9}, Vector3{-10, 4, -0.5f}}) {
        child.transform().SetPositionAndRotation(p, Quaternion::Euler(0, 45, 0));
        ExpectNear(child.transform().position(), p);
        ExpectNear(parent.transform().TransformPoint(parent.transform().InverseTransformPoint(p)), p);
    }
    parent.transform().SetLocalScale({1, 0, 1});
    ExpectNear(parent.transform().InverseTransformPoint({3, -2, 9}), {3, -2, 9});
}

// A move marks a subtree dirty only down to where it is dirty already: every pose below must still
// come out right however moves and reads interleave.
TEST(Transform, WorldPoseStaysRightWhenMovesMeetADirtySubtree) {
    TestWorld world;
    SceneObject& root = SceneObject::Create("root");
    SceneObject& mid = SceneObject::Create("mid", &root.transform());
    SceneObject& leaf = SceneObject::Create("leaf", &mid.transform());
    mid.transform().SetLocalPosition({0, 1, 0});
    leaf.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(leaf.transform().position(), {0, 1, 1});

    // Twice without a read between: the second move finds the subtree dirty already.
    root.transform().SetPosition({5, 0, 0});
    root.transform().SetPosition({7, 0, 0});
    ExpectNear(leaf.transform().position(), {7, 1, 1});

    // The leaf moves while its parent is dirty; then the parent's pose is read alone first.
    root.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    leaf.transform().SetLocalPosition({0, 0, 2});
    ExpectNear(mid.transform().position(), {7, 1, 0});
    root.transform().SetPosition({0, 0, 0});
    ExpectNear(leaf.transform().position(), {2, 1, 0});

    // Reparented, with the new parent dirty and moved again afterwards.
    SceneObject& other = SceneObject::Create("other");
    other.transform().SetPosition({0, 10, 0});
    mid.transform().SetParent(&other.transform(), false);
    other.transform().SetPosition({0, 20, 0});
    ExpectNear(leaf.transform().position(), {0, 21, 2});
    root.transform().SetPosition({100, 0, 0});
    ExpectNear(leaf.transform().position(), {0, 21, 2});
}

struct CountingWatcher : TransformWatcher {
    void OnTransformChanged(Transform&) override { ++calls; }
    int calls = 0;
};

TEST(Transform, StampAndWatcherFollowMovesUpTheChainAfterReparenting) {
    TestWorld world;
    SceneObject& root = SceneObject::Create("root");
    SceneObject& mid = SceneObject::Create("mid", &root.transform());
    SceneObject& leaf = SceneObject::Create("leaf", &mid.transform());
    SceneObject& sibling = SceneObject::Create("sibling", &root.transform());
    CountingWatcher watcher;
    leaf.transform().SetWatcher(&watcher);

    std::uint64_t before = leaf.transform().changeStamp();
    sibling.transform().SetPosition({1, 0, 0});
    EXPECT_EQ(leaf.transform().changeStamp(), before);
    EXPECT_EQ(watcher.calls, 0);

    // The second move meets a subtree dirty from the first and must still reach the watcher.
    root.transform().SetPosition({1, 0, 0});
    root.transform().SetPosition({2, 0, 0});
    EXPECT_GT(leaf.transform().changeStamp(), before);
    EXPECT_EQ(watcher.calls, 2);

    SceneObject& other = SceneObject::Create("other");
    mid.transform().SetParent(&other.transform());
    EXPECT_EQ(watcher.calls, 3);
    before = leaf.transform().changeStamp();
    root.transform().SetPosition({3, 0, 0});
    EXPECT_EQ(leaf.transform().changeStamp(), before);
    EXPECT_EQ(watcher.calls, 3);
    other.transform().SetPosition({0, 1, 0});
    EXPECT_GT(leaf.transform().changeStamp(), before);
    EXPECT_EQ(watcher.calls, 4);

    leaf.transform().SetWatcher(nullptr);
    other.transform().SetPosition({0, 2, 0});
    EXPECT_EQ(watcher.calls, 4);
}

TEST(Transform, SiblingOrderAndPathLookup) {
    TestWorld world;
    SceneObject& root = SceneObject::Create("root");
    SceneObject& a = SceneObject::Create("a", &root.transform());
    SceneObject& b = SceneObject::Create("b", &root.transform());
    SceneObject::Create("deep", &b.transform());
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_NE(root.transform().Find("b/deep"), nullptr);
    EXPECT_EQ(root.transform().Find("a/deep"), nullptr);
}

TEST(Transform, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 euler;
    };
    for (Case c : {Case{{30, 0, 0}}, Case{{0, 270, 0}}, Case{{10, 200, 5}}, Case{{350, 45, 0}}}) {
        Quaternion q = Quaternion::Euler(c.euler);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

TEST(Transform, LookRotationFacesTheTarget) {
    Quaternion q = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(q * Vector3::forward(), Vector3{1, 0, 1}.normalized());
    ExpectNear(q * Vector3::up(), {0, 1, 0});
}

}  // namespace
}  // namespace rp
