// Border walls and the window's shape: with the letterboxed reference view
// the inset is always 0 and walls stay put; an inset, were there one, moves
// them out from the centre.

#include <string>

#include "ActorFixture.h"
#include "actors/StageWall.h"
#include "actors/WindowShape.h"

namespace actorstest {
namespace {

class StageWallTest : public ActorTest {
protected:
    ~StageWallTest() override {
        AspectUtility::Inset = 0.0f;
        AspectUtility::currentAspectRatio = 1.0f;
    }
};

TEST_F(StageWallTest, AnyWindowKeepsTheInsetAtZeroAndMeasuresItsAspect) {
    struct Case {
        int width, height;
        float aspectRatio;
    };
    const Case cases[] = {{1080, 1920, 1.0f},
                          {540, 960, 1.0f},
                          {1080, 2340, (1080.0f / 2340.0f) / (9.0f / 16.0f)},
                          {1920, 1080, (16.0f / 9.0f) / (9.0f / 16.0f)}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        AspectUtility::Inset = 0.5f;
        AspectUtility::SetCamera(c.width, c.height);
        EXPECT_EQ(AspectUtility::Inset, 0.0f) << what;
        EXPECT_NEAR(AspectUtility::currentAspectRatio, c.aspectRatio, 1e-5f) << what;
    }
    AspectUtility::SetCamera(0, 0);
    EXPECT_NEAR(AspectUtility::currentAspectRatio, cases[3].aspectRatio, 1e-5f)
        << "a window of no size changes nothing";
}

TEST_F(StageWallTest, AWallMovesOutByTheInsetOnlyWhenThereIsOne) {
    struct Case {
        float inset, aspectRatio;
        glm::vec3 start, end;
    };
    const Case cases[] = {{0.0f, 2.0f, {4.0f, 1.0f, 2.0f}, {4.0f, 1.0f, 2.0f}},
                          {0.5f, 2.0f, {4.0f, 1.0f, 2.0f}, {6.0f, 1.0f, 6.0f}},
                          {0.5f, 1.0f, {-4.0f, 3.0f, 0.0f}, {-6.0f, 3.0f, 0.0f}}};
    for (const Case& c : cases) {
        AspectUtility::Inset = c.inset;
        AspectUtility::currentAspectRatio = c.aspectRatio;
        engine::GameObject& wall = scene().CreateObject("Wall");
        wall.transform().SetPosition(c.start);
        wall.AddComponent<StageWall>();
        Frames(1);
        EXPECT_EQ(wall.transform().position(), c.end) << c.inset << " " << c.aspectRatio;
    }
}

}  // namespace
}  // namespace actorstest
