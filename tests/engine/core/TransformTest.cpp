/*
 * Checks the transform hierarchy through small object trees built in the active scene: how local
 * values combine into world values, how a change of parent affects pose, root list and activity,
 * and how sibling order is edited. Most expectations follow from applying scale, then rotation,
 * then translation at each parent. Frames are ticked only where component updates matter;
 * elsewhere a change must show as soon as the setter returns. The remaining test fixes the sign
 * and order conventions for Euler angles and LookAt.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MathOps.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine {
namespace {

// Compares by component with an absolute tolerance. A failure is reported at a line in here, not
// at the caller's.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class TransformTest : public ::testing::Test, protected testing::RuntimeFixture {};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    GameObject& parent = Active().CreateObject("Parent");
    GameObject& child = parent.CreateChild("Child");
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalRotation(MathOps::AngleAxis(90, kVecUp));  // forward turns to +X
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and shifted by the parent's (10,
    // 0, 0), which gives (12, 0, 0).
    ExpectNear(c.Position(), {12, 0, 0});
    ExpectNear(c.Forward(), kVecRight);
    ExpectNear(c.LossyScale(), {2, 2, 2});

    // Cached values are refreshed when an ancestor moves.
    const uint64_t version = c.Version();
    p.SetPosition({0, 5, 0});
    // The version is compared before the child's position is read again, so the parent's write
    // itself must mark the child as changed.
    EXPECT_NE(c.Version(), version);
    // A second write before anyone reads the pose is still a change.
    const uint64_t unread = c.Version();
    p.SetPosition({0, 5, 0});
    EXPECT_NE(c.Version(), unread);
    ExpectNear(c.Position(), {2, 5, 0});
    ExpectNear(c.InverseTransformPoint(c.TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectNear(p.InverseTransformDirection(p.TransformDirection(kVecForward)), kVecForward);
    // A vector takes scale and rotation but no translation: (0, 0, 1) becomes (2, 0, 0) although
    // the parent stands at (0, 5, 0).
    ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});

    c.SetPosition({0, 0, 0});
    // The world offset from the parent is (0, -5, 0). The turn about Y leaves it alone, and
    // dividing by the scale of 2 gives -2.5.
    ExpectNear(c.LocalPosition(), {0, -2.5f, 0});
    ExpectNear(c.Position(), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    GameObject& a = Active().CreateObject("A");
    GameObject& b = Active().CreateObject("B");
    a.GetTransform().SetPosition({1, 2, 3});
    a.GetTransform().SetRotation(MathOps::AngleAxis(30, kVecUp));
    b.GetTransform().SetPosition({5, 0, 0});
    b.GetTransform().SetRotation(MathOps::AngleAxis(-45, kVecRight));

    // Without a second argument the world pose is kept, so the local values must be recomputed
    // against b.
    a.GetTransform().SetParent(&b.GetTransform());
    ExpectNear(a.GetTransform().Position(), {1, 2, 3});
    EXPECT_LT(MathOps::Angle(a.GetTransform().Rotation(), MathOps::AngleAxis(30, kVecUp)), 0.01f);
    // Having gained a parent, A leaves the scene's root list and only B remains there.
    EXPECT_EQ(Active().RootCount(), 1u);
    EXPECT_EQ(a.Parent(), &b);

    // With false the local values stay and the world pose may jump. A's local position under B is
    // about (-4, -0.71, 3.54), the offset (-4, 2, 3) with B's turn undone.
    a.GetTransform().SetParent(nullptr, false);
    EXPECT_EQ(Active().RootCount(), 2u);
    ExpectNear(a.GetTransform().Position(), a.GetTransform().LocalPosition());
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    GameObject& strip = Active().CreateObject("Strip");
    for (const char* name : {"a", "b", "c", "d"}) {
        strip.CreateChild(name);
    }
    // Joins the child names in index order, so the whole order can be compared as one string.
    auto order = [&strip] {
        std::string names;
        for (size_t i = 0; i < strip.GetTransform().ChildCount(); ++i) {
            names += strip.GetTransform().GetChild(i).GetGameObject().Name();
        }
        return names;
    };
    // The index counts after the child is taken out: "bcd" with a put at 2 gives "bcad".
    strip.Find("a")->GetTransform().SetSiblingIndex(2);
    EXPECT_EQ(order(), "bcad");
    strip.Find("d")->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(order(), "dbca");
    strip.Find("b")->GetTransform().SetAsLastSibling();
    EXPECT_EQ(order(), "dcab");
    EXPECT_EQ(strip.Find("a")->GetTransform().SiblingIndex(), 2u);
    Active().CreateObject("Other");
    // Roots are ordered like children of the scene: Strip was root 0, and moving it behind Other
    // makes it root 1.
    strip.GetTransform().SetAsLastSibling();
    EXPECT_EQ(&Active().GetRoot(1), &strip);
}

TEST_F(TransformTest, ACycleIsRefused) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    GameObject& a = Active().CreateObject("A");
    GameObject& b = a.CreateChild("B");
    GameObject& c = b.CreateChild("C");
    // C is a grandchild of A, so this would close a loop. The call must leave both parent links as
    // they were and log an error.
    a.GetTransform().SetParent(&c.GetTransform());
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(c.Parent(), &b);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inside it"));
    Log::SetConsoleEnabled(true);
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDeactivates) {
    GameObject& off = Active().CreateObject("Off");
    off.SetActive(false);
    GameObject& mover = Active().CreateObject("Mover");
    auto* counter = mover.AddComponent<testing::Counter>();
    // Only Off was switched off; Mover becomes inactive through its new parent.
    mover.GetTransform().SetParent(&off.GetTransform());
    EXPECT_FALSE(mover.ActiveInHierarchy());
    Frames(2);
    EXPECT_EQ(counter->updates, 0);
    mover.GetTransform().SetParent(nullptr);
    Frames(1);
    // The object updates in the very first frame after it leaves the inactive parent, with no
    // catching up for the two missed frames.
    EXPECT_EQ(counter->updates, 1);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 200, 30}, {350, 90, 5}};
    GameObject& o = Active().CreateObject("O");
    for (const Vec3& e : cases) {
        o.GetTransform().SetEulerAngles(e);
        // Different angle triples can describe one rotation, so the angles are turned back into a
        // rotation and the rotations are compared.
        const Quat back = MathOps::Euler(o.GetTransform().EulerAngles());
        EXPECT_LT(MathOps::Angle(back, o.GetTransform().Rotation()), 0.01f)
            << e.x << " " << e.y << " " << e.z;
    }
    // Positive X pitches forward down, positive Y turns forward to the right.
    o.GetTransform().SetEulerAngles({90, 0, 0});
    ExpectNear(o.GetTransform().Forward(), -kVecUp);
    o.GetTransform().SetEulerAngles({0, 90, 0});
    ExpectNear(o.GetTransform().Forward(), kVecRight);
    // The target is a point, not a direction. The object stands at the origin, so looking at (0,
    // 0, -10) faces it along -Z.
    o.GetTransform().LookAt({0, 0, -10});
    ExpectNear(o.GetTransform().Forward(), -kVecForward);
    ExpectNear(o.GetTransform().Up(), kVecUp);
}

}  // namespace
}  // namespace engine
