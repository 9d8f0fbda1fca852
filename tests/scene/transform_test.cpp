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
