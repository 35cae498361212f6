// A fist launched at the stage's border walls meets them with all of its
// picture on screen: it never shows past the view's edge or under the
// banner before the wall ends its flight.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <string>

#include "GroupStageRun.h"
#include "actors/Punch.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/AdsManager.h"
#include "stage/Player.h"
#include "stage/Stage.h"

namespace contenttest {
namespace {

// A flight to a wall and back takes well under this.
constexpr int MAX_FLIGHT_FRAMES = 240;
// A fist that met the wall came this close to the view's edge.
constexpr float MAX_GAP = 1.0f;
// The banner's height on the 1920-pixel reference screen.
constexpr float BANNER_PIXELS = 150.0f;

using FistInView = GroupStageRun;

struct Rect {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// What of the main camera's view nothing covers.
Rect Uncovered(const engine::Scene& scene) {
    const engine::Camera* main = engine::Camera::Main(scene);
    const glm::vec2 centre(main->transform().position());
    const glm::vec2 half(main->HalfWidth(), main->orthographicSize);
    Rect view{centre - half, centre + half};
    if (AdsManager::IsBannerVisible())
        view.min.y += 2.0f * half.y * BANNER_PIXELS / engine::Input::REFERENCE_HEIGHT;
    return view;
}

// The corners of the fist's pictures (not of the impact's effect, which
// plays under the fist too).
void AddPictures(const engine::GameObject& model, Rect& drawn) {
    for (const auto* picture : model.GetComponentsInChildren<engine::SpriteRenderer>()) {
        const glm::vec2 size = picture->DrawSize();
        const glm::vec2 low = -picture->pivot * size;
        for (const glm::vec2 corner :
             {low, low + glm::vec2(size.x, 0.0f), low + glm::vec2(0.0f, size.y), low + size}) {
            drawn.Add(glm::vec2(picture->transform().TransformPoint(glm::vec3(corner, 0.0f))));
        }
    }
}

engine::GameObject* LaunchedFist(const engine::Scene& scene) {
    for (engine::GameObject* object : scene.FindGameObjectsWithTag("Punch")) {
        if (object->GetComponent<Punch>()) return object;
    }
    return nullptr;
}

TEST_P(FistInView, AFistMeetsEachWallWithAllOfItsPictureOnScreen) {
    Stage* stage = Play();
    ASSERT_NE(stage, nullptr);
    Player* player = stage->player.Get();
    ASSERT_NE(player, nullptr);
    const engine::Scene& scene = m_run->engine().scene();
    const Rect view = Uncovered(scene);

    struct Flight {
        const char* wall;
        float angle;  // degrees counter-clockwise from straight up
        // How far the fist's picture stayed from that edge of the view.
        float (*gap)(const Rect& view, const Rect& drawn);
    };
    // The side wall is met high up, where the impact cannot knock the
    // character over.
    const Flight flights[] = {
        {"top", 0.0f, [](const Rect& v, const Rect& d) { return v.max.y - d.max.y; }},
        {"left", 20.0f, [](const Rect& v, const Rect& d) { return d.min.x - v.min.x; }}};
    for (const Flight& flight : flights) {
        ASSERT_TRUE(player->LaunchJoystick(flight.angle)) << flight.wall;
        Rect drawn;
        bool hit = false;
        int frame = 0;
        for (; frame < MAX_FLIGHT_FRAMES; ++frame) {
            m_run->engine().RunFrame();
            engine::GameObject* fist = LaunchedFist(scene);
            if (!fist) break;
            const Punch* punch = fist->GetComponent<Punch>();
            ASSERT_NE(punch->punch.Get(), nullptr);
            AddPictures(*punch->punch, drawn);
            hit = hit || punch->IsCollision();
        }
        ASSERT_LT(frame, MAX_FLIGHT_FRAMES) << flight.wall << ": the fist never came back";
        EXPECT_TRUE(hit) << flight.wall << ": the flight ended without meeting the wall";
        EXPECT_GE(drawn.min.x, view.min.x) << flight.wall;
        EXPECT_GE(drawn.min.y, view.min.y) << flight.wall;
        EXPECT_LE(drawn.max.x, view.max.x) << flight.wall;
        EXPECT_LE(drawn.max.y, view.max.y) << flight.wall;
        // It went all the way to the wall, not into something on the way.
        EXPECT_LT(flight.gap(view, drawn), MAX_GAP) << flight.wall;
    }
}

// The first stage: nothing stands between the character and the left and top walls.
INSTANTIATE_TEST_SUITE_P(Mode1, FistInView, ::testing::Values(1), StageName);

}  // namespace
}  // namespace contenttest
