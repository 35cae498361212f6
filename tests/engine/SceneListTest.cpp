// The build's scenes by build number, and changing from one to another.

#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "TempDataFolder.h"
#include "platform/assets/SceneList.h"

namespace enginetest {
namespace {

class SceneListTest : public EngineTest, public ::testing::Test {
protected:
    // The data member is built before this body runs, so the prefabs land in the temporary folder.
    // The settings folder is made here because an ofstream creates no directories, but no list is
    // written: a test that skips Settings sees a missing file.
    SceneListTest() {
        data.WritePrefab("First", R"({"name": "First"})");
        data.WritePrefab("Second", R"({"name": "Second"})");
        std::filesystem::create_directories(data.path() / "settings");
    }
    void Settings(const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it. An earlier list is replaced.
        std::ofstream(engine::SceneList::DefaultFile()) << text;
    }

    TempDataFolder data{"glimrath-scenes"};
};

TEST_F(SceneListTest, NumbersTheListedScenesAndChangesAtTheEndOfTheFrame) {
    Settings(R"({"scenes": ["Prefab/First", "Prefab/Second"]})");
    auto scenes = engine::SceneList::Load(engine::SceneList::DefaultFile());
    ASSERT_TRUE(scenes) << scenes.error().message;
    EXPECT_EQ(scenes->count(), 2);
    EXPECT_EQ(scenes->activeBuildIndex(), -1);
    ASSERT_TRUE(scenes->Open(scene(), "Prefab/First"));
    EXPECT_EQ(scenes->activeBuildIndex(), 0);

    scenes->LoadScene(scene(), 1);
    EXPECT_EQ(scenes->activeBuildIndex(), 0) << "the change waits for the frame's end";
    Frames(1);
    EXPECT_EQ(scenes->activePath(), "Prefab/Second");
    EXPECT_EQ(scenes->activeBuildIndex(), 1);
    EXPECT_EQ(scene().FindObjectByName("First"), nullptr);
    EXPECT_NE(scene().FindObjectByName("Second"), nullptr);

    // Two scenes have the numbers 0 and 1, so 2 is one past the end and the current scene stays.
    scenes->LoadScene(scene(), 2);  // no such build number
    Frames(1);
    EXPECT_EQ(scenes->activeBuildIndex(), 1);
}

TEST_F(SceneListTest, ANoListedSceneIsNumberedNoneAndABadListIsAnError) {
    auto none = engine::SceneList::Load(engine::SceneList::DefaultFile());
    ASSERT_TRUE(none) << "no file lists no scene";
    EXPECT_EQ(none->count(), 0);
    ASSERT_TRUE(none->Open(scene(), "Prefab/First"));
    // The scene did open by its path; -1 says only that the list has no number for it.
    EXPECT_EQ(none->activeBuildIndex(), -1);

    // In turn: an array where an object is expected, a number where a path is expected, and JSON
    // that breaks off.
    for (const char* bad : {R"(["Prefab/First"])", R"({"scenes": [1]})", "{"}) {
        Settings(bad);
        auto loaded = engine::SceneList::Load(engine::SceneList::DefaultFile());
        ASSERT_FALSE(loaded) << bad;
        EXPECT_NE(loaded.error().message.find("scenes.json"), std::string::npos)
            << loaded.error().message;
    }
}

}  // namespace
}  // namespace enginetest
