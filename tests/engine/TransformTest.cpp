// World values are kept between changes: whatever changes in a chain of
// objects, a kept value read after it shows the change.

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "EngineFixture.h"
#include "platform/scene/GameObject.h"

namespace enginetest {
namespace {

using engine::GameObject;

// root at (1, 0); mid 1 to its right, turned 90 degrees; leaf 1 along mid's
// x axis: the leaf starts at (2, 1).
struct Chain {
    GameObject* root;
    GameObject* mid;
    GameObject* leaf;
};

struct TransformChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and reach the
    // objects through the chain alone.
    void (*change)(Chain&);
    glm::vec2 leaf;  // where the leaf is after the change
};

class TransformChangeTest : public EngineTest, public ::testing::TestWithParam<TransformChange> {};

TEST_P(TransformChangeTest, KeptWorldValuesFollow) {
    Chain chain{&scene().CreateObject("root"), nullptr, nullptr};
    chain.mid = &scene().CreateObject("mid", chain.root);
    chain.leaf = &scene().CreateObject("leaf", chain.mid);
    chain.root->transform().SetLocalPosition({1, 0, 0});
    chain.mid->transform().SetLocalPosition({1, 0, 0});
    chain.mid->transform().SetLocalAngleZ(90.0f);
    chain.leaf->transform().SetLocalPosition({1, 0, 0});
    // This read has to come before the change: it makes the leaf work out its world position, so
    // that there is a kept value which could go stale.
    const glm::vec3 before = chain.leaf->transform().position();
    ASSERT_NEAR(before.x, 2.0f, 1e-5f);
    ASSERT_NEAR(before.y, 1.0f, 1e-5f);

    GetParam().change(chain);
    const glm::vec3 after = chain.leaf->transform().position();
    EXPECT_NEAR(after.x, GetParam().leaf.x, 1e-5f);
    EXPECT_NEAR(after.y, GetParam().leaf.y, 1e-5f);
    // The matrix and the rotation are kept apart from the position.
    const glm::vec4 point = chain.leaf->transform().WorldMatrix() * glm::vec4(0, 0, 0, 1);
    // Multiplying the origin with w = 1 yields the matrix's translation, which has to agree with
    // the position read above.
    EXPECT_NEAR(point.x, GetParam().leaf.x, 1e-5f);
    EXPECT_NEAR(point.y, GetParam().leaf.y, 1e-5f);
    // So is the inverse: the leaf's own origin maps back to its origin.
    const glm::vec3 back = chain.leaf->transform().InverseTransformPoint(after);
    // A stale inverse would show here: in RootMoves the leaf shifts by (4, 0), and the old
    // inverse, which turns by -90 degrees, would give (0, -4) instead of the origin.
    EXPECT_NEAR(back.x, 0.0f, 1e-5f);
    EXPECT_NEAR(back.y, 0.0f, 1e-5f);
}

// Each entry names a change and where the leaf must then be, worked out from the starting chain.
// The last argument makes the entry's name part of the test's name, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Changes, TransformChangeTest,
    ::testing::Values(TransformChange{"RootMoves",
                                      [](Chain& c) {
                                          // Mid follows to (6, 0), and the leaf stays 1 above it.
                                          c.root->transform().SetLocalPosition({5, 0, 0});
                                      },
                                      {6, 1}},
                      TransformChange{"MidTurnsBack",
                                      [](Chain& c) { c.mid->transform().SetLocalAngleZ(0.0f); },
                                      {3, 0}},
                      TransformChange{"MidGrows",
                                      [](Chain& c) {
                                          // The scale stretches the leaf's offset from 1 to 2
                                          // before the turn points it up: (2, 0) + (0, 2).
                                          c.mid->transform().SetLocalScale({2, 2, 1});
                                      },
                                      {2, 2}},
                      TransformChange{"LeafMoves",
                                      [](Chain& c) {
                                          // Mid's y axis points to the left after its turn, so (0,
                                          // 1) becomes (-1, 0) from mid at (2, 0).
                                          c.leaf->transform().SetLocalPosition({0, 1, 0});
                                      },
                                      {1, 0}},
                      TransformChange{"RootMovesAfterMidWasRead",
                                      [](Chain& c) {
                                          (void)c.mid->transform().position();
                                          // Mid has just been read and the root then moves above
                                          // it; the change must still pass through mid to the
                                          // leaf: mid (2, 3), leaf (2, 4).
                                          c.root->transform().SetLocalPosition({1, 3, 0});
                                      },
                                      {2, 4}},
                      TransformChange{"RootMovesAfterTheLeafsInverseWasRead",
                                      [](Chain& c) {
                                          (void)c.leaf->transform().InverseTransformPoint({});
                                          // The inverse is worked out just before the move, so the
                                          // later InverseTransformPoint check fails if only the
                                          // position is renewed.
                                          c.root->transform().SetLocalPosition({1, 3, 0});
                                      },
                                      {2, 4}},
                      TransformChange{"LeafLeavesThenMidMoves",
                                      [](Chain& c) {
                                          // Without a Keep argument the leaf stays where it is in
                                          // the world, at (2, 1); keeping its local (1, 0) would
                                          // put it at (2, 0). Mid's move afterwards must no longer
                                          // reach it.
                                          c.leaf->SetParent(c.root);
                                          c.mid->transform().SetLocalPosition({7, 7, 0});
                                      },
                                      {2, 1}},
                      TransformChange{"LeafMovesUnderAnotherParent",
                                      [](Chain& c) {
                                          GameObject& other = c.leaf->scene().CreateObject("other");
                                          other.transform().SetLocalPosition({0, 10, 0});
                                          // With Keep::Local the offset (1, 0) is read against the
                                          // new parent, which is not turned: (0, 10) + (1, 0).
                                          c.leaf->SetParent(&other, GameObject::Keep::Local);
                                      },
                                      {1, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enginetest
