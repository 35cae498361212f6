// Save folders the game cannot write: one that cannot be made (its path
// runs through a file), a read-only one, with or without a save in it, and
// a full disk. The game starts anyway, shows what an earlier save holds,
// tells the player (on screen) and the log why nothing will be saved, never
// writes over what is there, and ends in an error that says what was lost.
// A disk that fills during play fails the commits, not the progress: they
// land once there is room again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "FaultRun.h"
#include "ScratchMount.h"
#include "engine/TempFolder.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace faulttest {
namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

struct UnwritablePlace {
    std::string name;
    // Makes the place under `root` (mounting what it needs on `mount`) and
    // gives the path of the store file in it; empty, with `why`, where the
    // machine cannot make it.
    std::function<fs::path(const fs::path& root, std::unique_ptr<ScratchMount>& mount,
                           std::string& why)>
        make;
    // The gold a save made there before holds; 0 with no save.
    int savedGold = 0;
};

void PrintTo(const UnwritablePlace& place, std::ostream* out) {
    *out << place.name;
}

// A tmpfs at root/mnt, or empty with `why`.
fs::path SaveFolderMount(const fs::path& root, int kilobytes, std::unique_ptr<ScratchMount>& mount,
                         std::string& why) {
    mount = std::make_unique<ScratchMount>(root / "mnt", kilobytes);
    why = mount->why();
    return why.empty() ? root / "mnt" : fs::path();
}

fs::path SaveUnderAFile(const fs::path& root, std::unique_ptr<ScratchMount>&, std::string&) {
    std::ofstream(root / "plain") << "a file where the folder would go";
    return root / "plain" / "save" / "glimrath.db";
}

fs::path ReadOnlyWithoutASave(const fs::path& root, std::unique_ptr<ScratchMount>& mount,
                              std::string& why) {
    const fs::path place = SaveFolderMount(root, 256, mount, why);
    if (place.empty()) return {};
    if (!mount->MakeReadOnly()) why = "cannot remount read-only";
    return place / "save" / "glimrath.db";
}

fs::path ReadOnlyWithASave(const fs::path& root, std::unique_ptr<ScratchMount>& mount,
                           std::string& why) {
    const fs::path place = SaveFolderMount(root, 256, mount, why);
    if (place.empty()) return {};
    {
        auto earlier = KeyValueStore::Open(place / "glimrath.db");
        EXPECT_TRUE(earlier) << earlier.error().message;
        if (earlier) earlier.value()->SetInt("Gold", 5);
    }
    if (!mount->MakeReadOnly()) why = "cannot remount read-only";
    return place / "glimrath.db";
}

fs::path OnAFullDisk(const fs::path& root, std::unique_ptr<ScratchMount>& mount, std::string& why) {
    const fs::path place = SaveFolderMount(root, 64, mount, why);
    if (place.empty()) return {};
    mount->Fill(place / "filler");
    return place / "glimrath.db";
}

const UnwritablePlace UNWRITABLE_PLACES[] = {
    {"FolderPathRunsThroughAFile", SaveUnderAFile},
    {"ReadOnlyWithoutASave", ReadOnlyWithoutASave},
    {"ReadOnlyWithASave", ReadOnlyWithASave, 5},
    {"FullDisk", OnAFullDisk},
};

class UnwritableSaveFolder : public testing::TestWithParam<UnwritablePlace> {
protected:
    void SetUp() override {
        std::string why;
        file = GetParam().make(scratch.path(), mount, why);
        if (!why.empty()) GTEST_SKIP() << "this machine cannot make the place: " << why;
        ASSERT_FALSE(file.empty());
        bytesBefore = fs::exists(file) ? ReadText(file) : "";
    }
    enginetest::TempFolder scratch{"glimrath-unwritable"};
    std::unique_ptr<ScratchMount> mount;  // unmounted before the folder goes
    fs::path file;
    std::string bytesBefore;
};

TEST_P(UnwritableSaveFolder, TheStoreKeepsProgressInMemorySaysWhyAndWhatIsLost) {
    const engine::log::Capture log;
    auto opened = KeyValueStore::OpenOrKeepInMemory(file);
    ASSERT_TRUE(opened) << opened.error().message;
    KeyValueStore& store = *opened.value();
    ASSERT_FALSE(store.unavailable().empty());
    EXPECT_NE(store.unavailable().find(file.parent_path().string()), std::string::npos)
        << store.unavailable();
    EXPECT_EQ(store.GetInt("Gold"), GetParam().savedGold) << "the earlier save is still shown";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("kept in memory only")) << log.Lines().front();

    // Play goes on in memory; the commit's failure was told already.
    store.SetInt("Gold", GetParam().savedGold + 1);
    store.EndFrame();
    EXPECT_TRUE(store.commitFailing());
    EXPECT_EQ(store.GetInt("Gold"), GetParam().savedGold + 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    const engine::Status quit = store.FlushAtQuit();
    ASSERT_FALSE(quit.ok());
    EXPECT_NE(quit.error().message.find("is lost"), std::string::npos) << quit.error().message;
    EXPECT_TRUE(log.Contains(quit.error().message));
    opened.value().reset();
    EXPECT_EQ(fs::exists(file) ? ReadText(file) : "", bytesBefore) << "nothing was written over";
}

INSTANTIATE_TEST_SUITE_P(Places, UnwritableSaveFolder, testing::ValuesIn(UNWRITABLE_PLACES),
                         [](const testing::TestParamInfo<UnwritablePlace>& info) {
                             return info.param.name;
                         });

TEST(SaveFolderFills, CommitsFailWhileTheDiskIsFullAndLandOnceThereIsRoom) {
    enginetest::TempFolder scratch("glimrath-filling");
    ScratchMount mount(scratch / "mnt", 512);
    if (!mount.why().empty()) GTEST_SKIP() << "this machine cannot make the place: " << mount.why();
    const fs::path file = scratch / "mnt" / "glimrath.db";
    auto store = KeyValueStore::OpenOrKeepInMemory(file);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store.value()->unavailable().empty()) << store.value()->unavailable();

    mount.Fill(scratch / "mnt" / "filler");
    const engine::log::Capture full;
    const std::string record(64 * 1024, 'r');
    store.value()->SetString("Record", record);
    store.value()->EndFrame();
    EXPECT_TRUE(store.value()->commitFailing());
    EXPECT_TRUE(store.value()->HasUnwritten());
    EXPECT_EQ(full.Lines().size(), 1u) << "the failure is logged once";
    store.value()->EndFrame();
    EXPECT_EQ(full.Lines().size(), 1u) << "and not again at every frame";

    fs::remove(scratch / "mnt" / "filler");
    store.value()->EndFrame();
    EXPECT_FALSE(store.value()->commitFailing());
    EXPECT_FALSE(store.value()->HasUnwritten());
    store.value().reset();
    auto reopened = KeyValueStore::Open(file);
    ASSERT_TRUE(reopened) << reopened.error().message;
    EXPECT_EQ(reopened.value()->GetString("Record"), record);
}

// The game itself on such a folder: it plays, the player is told on the
// toast, and it ends in an error naming what was lost.
class GameOnUnwritableSave : public UnwritableSaveFolder {};

TEST_P(GameOnUnwritableSave, StartsTellsThePlayerAndEndsInAnErrorThatSaysWhatIsLost) {
    const GameExit run = RunGame({"--headless", "--frames", "120", "--save-dir",
                                  file.parent_path().string(), "--data-dir", ASSETS.string()},
                                 scratch.path());
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("quit after 120 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("kept in memory only"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("toast: Your progress cannot be saved"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("is lost"), std::string::npos) << run.output;
    EXPECT_EQ(fs::exists(file) ? ReadText(file) : "", bytesBefore) << "nothing was written over";
}

INSTANTIATE_TEST_SUITE_P(Places, GameOnUnwritableSave,
                         testing::Values(UNWRITABLE_PLACES[0], UNWRITABLE_PLACES[2]),
                         [](const testing::TestParamInfo<UnwritablePlace>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace faulttest
