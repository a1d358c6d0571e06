// Transforms: the world pose each one keeps between asks follows every move up its
// chain of parents, and a set that leaves the value as it was is no move.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "TestSupport.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace {

// The world matrix of `t` built afresh from the local poses up the chain.
Matrix4x4 Composed(const Transform* t) {
    const Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? Composed(t->parent()) * local : local;
}

void ExpectWorldPoseOf(const Transform* t, const char* after) {
    const Matrix4x4 m = Composed(t);
    const Vector3 expected = m.MultiplyPoint3x4({0, 0, 0});
    const Vector3 p = t->position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f) << after;
    EXPECT_NEAR(p.y, expected.y, 1e-4f) << after;
    EXPECT_NEAR(p.z, expected.z, 1e-4f) << after;
    const Vector3 right = m.MultiplyVector({1, 0, 0}).normalized(), forward = m.MultiplyVector({0, 0, 1}).normalized();
    EXPECT_NEAR(Vector3::Dot(t->right(), right), 1, 1e-4f) << after << ": turned as its parents are";
    EXPECT_NEAR(Vector3::Dot(t->forward(), forward), 1, 1e-4f) << after;
    EXPECT_NEAR(t->lossyScale().x, m.MultiplyVector({1, 0, 0}).magnitude(), 1e-4f) << after;
    EXPECT_NEAR(t->TransformPoint({1, 2, 3}).x, m.MultiplyPoint3x4({1, 2, 3}).x, 1e-4f) << after;
}

}  // namespace

class Transforms : public EngineTest {};

TEST_F(Transforms, TheKeptWorldPoseFollowsEveryMoveUpTheChain) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid");
    GameObject* leaf = GameObject::Create("Leaf");
    GameObject* other = GameObject::Create("Other");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    leaf->transform()->SetLocalPosition({1, 0, 0});
    other->transform()->SetLocalPosition({0, 10, 0});
    struct Move {
        const char* what;
        std::function<void()> apply;
    };
    const Move moves[] = {
        {"the root moved", [&] { root->transform()->SetLocalPosition({5, 1, 0}); }},
        {"the root turned", [&] { root->transform()->SetLocalEulerAngles({0, 0, 90}); }},
        {"the middle scaled", [&] { mid->transform()->SetLocalScale({2, 3, 1}); }},
        {"the middle turned in the world", [&] { mid->transform()->SetRotation(Quaternion::Euler({0, 30, 45})); }},
        {"the leaf moved under another parent, its world pose kept",
         [&] { leaf->transform()->SetParent(other->transform(), true); }},
        {"its new parent moved", [&] { other->transform()->SetPosition({-3, 2, 1}); }},
        {"its old root moved", [&] { root->transform()->SetLocalPosition({0, 0, 7}); }},
    };
    ExpectWorldPoseOf(leaf->transform(), "at the start");
    // Each check asks for the world pose, so the next move finds it kept.
    for (const Move& m : moves) {
        m.apply();
        ExpectWorldPoseOf(leaf->transform(), m.what);
        ExpectWorldPoseOf(mid->transform(), m.what);
    }

    // A copy starts from its original's pose, and moves on its own.
    GameObject* copy = Object::Instantiate(other);
    Transform* copiedLeaf = copy->transform()->Find("Leaf");
    ASSERT_NE(copiedLeaf, nullptr);
    EXPECT_NEAR((copiedLeaf->position() - leaf->transform()->position()).magnitude(), 0, 1e-4f);
    copy->transform()->SetPosition({40, 0, 0});
    ExpectWorldPoseOf(copiedLeaf, "the copy moved");
    ExpectWorldPoseOf(leaf->transform(), "the copy moved, not the original");
}

TEST_F(Transforms, ASetThatLeavesTheValueAsItWasIsNoMove) {
    Transform* t = GameObject::Create("Still")->transform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalEulerAngles({0, 0, 30});
    t->SetLocalScale({2, 2, 2});
    const unsigned long long version = t->poseVersion(), counter = Transform::poseCounter();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalRotation(t->localRotation());
    t->SetLocalScale({2, 2, 2});
    t->SetPosition(t->position());
    EXPECT_EQ(t->poseVersion(), version) << "nothing moved";
    EXPECT_EQ(Transform::poseCounter(), counter) << "nothing moved anywhere";
    t->SetLocalPosition({1, 2, 3.5f});
    EXPECT_GT(t->poseVersion(), version);

    // Bit for bit: a zero changing sign is a change (it decides the quadrant of an angle).
    t->SetLocalPosition({0, 0, 0});
    const unsigned long long zero = t->poseVersion();
    t->SetLocalPosition({-0.f, 0, 0});
    EXPECT_GT(t->poseVersion(), zero);
    EXPECT_TRUE(std::signbit(t->localPosition().x));
}
