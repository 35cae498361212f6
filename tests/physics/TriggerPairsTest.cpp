#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

struct PairCase {
    Kind area;     // owns the trigger and stays still
    Kind visitor;  // moved into the trigger and out again by its transform
    bool reports;  // whether the pair reports at all
};

std::string CaseName(const ::testing::TestParamInfo<PairCase>& info) {
    return std::string(Name(info.param.area)) + "Trigger_" + Name(info.param.visitor) + "Visitor";
}

class TriggerPairs : public PhysicsScene, public ::testing::TestWithParam<PairCase> {};

// Each party hears the other enter exactly once and leave exactly once, for
// every pair with a moving body; two static colliders never meet.
TEST_P(TriggerPairs, EnterAndExitOnceEach) {
    const PairCase c = GetParam();
    GameObject& area = Ball("area", c.area, {0, 0}, 1.0f, true);
    GameObject& visitor = Ball("visitor", c.visitor, {5, 0});
    Listen(area);
    Listen(visitor);
    Steps(3);
    MoveTo(visitor, {0.5f, 0});
    Steps(5);
    const Log inside = log;
    MoveTo(visitor, {5, 0});
    Steps(5);

    if (!c.reports) {
        EXPECT_TRUE(log.empty());
        return;
    }
    auto count = [&](const Log& l, const std::string& line) {
        return std::count(l.begin(), l.end(), line);
    };
    EXPECT_EQ(count(inside, "area enter visitor"), 1);
    EXPECT_EQ(count(inside, "visitor enter area"), 1);
    EXPECT_EQ(inside.size(), 2u);
    EXPECT_EQ(count(log, "area exit visitor"), 1);
    EXPECT_EQ(count(log, "visitor exit area"), 1);
    EXPECT_EQ(log.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(AllPairs, TriggerPairs,
                         ::testing::Values(PairCase{Kind::Dynamic, Kind::Dynamic, true},
                                           PairCase{Kind::Dynamic, Kind::Kinematic, true},
                                           PairCase{Kind::Dynamic, Kind::Static, true},
                                           PairCase{Kind::Kinematic, Kind::Dynamic, true},
                                           PairCase{Kind::Kinematic, Kind::Kinematic, true},
                                           PairCase{Kind::Kinematic, Kind::Static, true},
                                           PairCase{Kind::Static, Kind::Dynamic, true},
                                           PairCase{Kind::Static, Kind::Kinematic, true},
                                           PairCase{Kind::Static, Kind::Static, false}),
                         CaseName);

// The kinematic pass counts pairs of colliders, not fixtures: a visitor made
// of many pieces (a concave polygon) and a chain area of many segments still
// enter and leave once.
TEST_F(PhysicsTest, ManyFixturePairsEnterOnce) {
    GameObject& area = Object("area", {0, 0});
    auto* loop = area.AddComponent<engine::ChainCollider2D>();
    loop->points = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    loop->loop = true;
    loop->isTrigger = true;
    GameObject& visitor = Object("visitor", {6, 0});
    Body(visitor, BodyType2D::Kinematic);
    auto* shape = visitor.AddComponent<engine::PolygonCollider2D>();
    shape->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L: two convex pieces
    Listen(area);
    Steps(2);
    ASSERT_GE(shape->fixtures().size(), 2u);
    // Straddling the chain's right side, so several pieces touch it.
    MoveTo(visitor, {1.5f, -1.0f});
    Steps(3);
    MoveTo(visitor, {6, 0});
    Steps(3);
    EXPECT_EQ(log, (Log{"area enter visitor", "area exit visitor"}));
}

}  // namespace
}  // namespace physicstest
