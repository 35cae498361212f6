/*
 * Checks the JSON that InspectSave builds from the save store: the raw keys, the opened records,
 * and the star, attempt and challenge maps as lists of pairs. A part that cannot be read becomes
 * an error entry in its own place, so the rest can still be shown.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/inspect/InspectSave.h"
#include "data_user/SaveFixture.h"

namespace {

using nlohmann::json;
using savetest::SaveTest;

TEST_F(SaveTest, InspectShowsEveryKeyTheRecordsAndTheMaps) {
    UserDataManager& user = Load();
    user.AddGold(12);
    user.SaveModeInfo(1, 3, 2);
    user.SaveModeInfo(1, 1, 0);
    user.AddModeAttempt(2, 1);
    user.SaveChallengeModeInfo(102, 1);
    // Written after Load, so the manager has no chance to set the bad map aside before it is
    // inspected.
    store->SetString("ModeInfo_4", "1:2&bad");

    const json save = InspectSave();
    for (const std::string& key : Keys()) EXPECT_TRUE(save["keys"].contains(key)) << key;
    EXPECT_EQ(save["keys"].size(), Keys().size());
    EXPECT_EQ(save["keys"]["ChallengeModeNo"], 3);
    EXPECT_EQ(save["keys"]["GameData"], store->GetString("GameData"));

    EXPECT_EQ(save["records"]["GameData"]["gold"], 12);
    EXPECT_EQ(save["records"]["GameItemData"]["equipChId"], 1);
    EXPECT_EQ(save["records"]["GameRewardData"]["index"], 1);
    EXPECT_EQ(save["records"]["GameBaseItemData"]["visitorList"], json::array());

    // The pairs keep the order in which the stages were saved, 3 before 1, and a saved result of 2
    // shows as three stars.
    EXPECT_EQ(save["stars"]["1"], json::parse("[[3,3],[1,1]]"));
    EXPECT_TRUE(save["stars"]["4"].contains("error"));
    EXPECT_EQ(save["attempts"]["2"], json::parse("[[1,1]]"));
    EXPECT_EQ(save["challenge"], json::parse("[[101,-1],[102,1],[103,-1]]"));
}

TEST_F(SaveTest, InspectTellsRecordsItCannotOpen) {
    store->SetString("GameData", "garbage");
    json save = InspectSave();
    EXPECT_TRUE(save["records"]["GameData"].contains("error"));
    // A record that was never stored is null, which sets it apart from a damaged one.
    EXPECT_TRUE(save["records"]["GameItemData"].is_null());
    EXPECT_EQ(save["challenge"], json::array());

    PutRecord("GameItemData", R"({"equipChId":2})");
    // Takes the save key away: the record itself is intact, but it can't be opened.
    settingsService.reset();
    save = InspectSave();
    EXPECT_NE(save["records"]["GameItemData"]["error"].get<std::string>().find("save key"),
              std::string::npos);

    storeService.reset();
    EXPECT_TRUE(InspectSave().contains("error"));
}

}  // namespace
