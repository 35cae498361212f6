#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "StageFlowFixture.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Prefab.h"

namespace {

using stageflowtest::StageFlowTest;

// A hostage whose animator has a "Clear" and a "Catch" state but no "CatchEnd".
constexpr const char* HOSTAGE = R"({
  "name": "Hostage", "tag": "Person",
  "components": [ { "type": "Person" } ],
  "children": [ { "name": "Figure", "components": [ { "type": "Animator", "states": [
      { "name": "Clear", "clip": "Animation/Hostage_Clear" },
      { "name": "Catch", "clip": "Animation/Hostage_Catch" } ] } ] } ]
})";

struct AnimationCase {
    const char* name;
    std::function<void(Person&)> play;
    std::string expectedState;
};

TEST_F(StageFlowTest, AHostagePlaysItsStatesAndKeepsItsPoseWithoutOne) {
    engine::RegisterAnimationClipLoader();
    std::filesystem::create_directories(data.path() / "Animation");
    for (const char* clip : {"Hostage_Clear", "Hostage_Catch"}) {
        std::ofstream(data.path() / "Animation" / (std::string(clip) + ".json"))
            << R"({"length": 1, "loop": false, "tracks": []})";
    }
    data.WritePrefab("Hostage", HOSTAGE);
    const AnimationCase cases[] = {
        {"clear", [](Person& p) { p.AniClear(); }, "Clear"},
        {"catch", [](Person& p) { p.AniCatch(); }, "Catch"},
        {"catch end is missing", [](Person& p) { p.AniCatchEnd(); }, ""},
    };
    for (const AnimationCase& c : cases) {
        auto spawned = engine::Instantiate(scene(), "Prefab/Hostage");
        ASSERT_TRUE(spawned) << spawned.error().message;
        engine::GameObject& hostage = **spawned;
        const int warnings = CountLogged("has no animator state");
        c.play(*hostage.GetComponent<Person>());
        EXPECT_EQ(hostage.Find("Figure")->GetComponent<engine::Animator>()->currentState(),
                  c.expectedState)
            << c.name;
        EXPECT_EQ(CountLogged("has no animator state"), warnings) << c.name;
        scene().DestroyImmediate(hostage);
    }
}

}  // namespace
