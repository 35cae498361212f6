/*
 * Loads build settings from a JSON object and reads them back as texts and switches. Most tests
 * write a small file into a temporary folder and load it, some with environment variables set
 * first, since these replace settings from the file. Values of settings whose names mark them as
 * secret must stay out of descriptions, and error messages must not quote what the file holds. The
 * last test loads the file in the source tree and checks that the expected settings are present
 * and well formed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "platform/settings/BuildSettings.h"

namespace {

using engine::BuildSettings;
using platformtest::ScopedEnv;

// Has 32 characters, the length that the description test expects to see in place of the value.
constexpr const char* SAVE_KEY = "Zq4TgNw7Lp2XsV9bRc6YmK3hJd8FaE5u";

class BuildSettingsTest : public testing::Test {
protected:
    // Each call overwrites the same file. The temporary stream closes within its statement, so the
    // text is complete before the caller loads the path.
    std::filesystem::path Write(const std::string& json) const {
        std::ofstream(file) << json;
        return file;
    }
    // Returns a value, so it cannot use ASSERT: a failed load is reported as a test failure and
    // the test goes on with empty settings.
    BuildSettings LoadSample() const {
        auto settings = BuildSettings::Load(Write(std::string(R"({
            "save_key": ")") + SAVE_KEY + R"(",
            "attribution_token": "abcdef123456",
            "store_url": "http://localhost:8700/store",
            "is_china": false,
            "retries": 3
        })"));
        EXPECT_TRUE(settings.ok()) << (settings.ok() ? "" : settings.error().message);
        return settings.ok() ? settings.value() : BuildSettings();
    }

    platformtest::TempFolder folder;
    // Built from folder, so it must be declared after it.
    std::filesystem::path file = folder / "build.json";
};

TEST_F(BuildSettingsTest, ReadsTextsSwitchesAndNumbers) {
    const BuildSettings settings = LoadSample();
    EXPECT_EQ(settings.GetString("save_key"), SAVE_KEY);
    EXPECT_EQ(settings.GetString("store_url"), "http://localhost:8700/store");
    // Numbers and switches are kept as text too, so 3 reads as "3" and false as "false".
    EXPECT_EQ(settings.GetString("retries"), "3");
    EXPECT_EQ(settings.GetString("is_china"), "false");
    EXPECT_FALSE(settings.GetBool("is_china"));
    EXPECT_TRUE(settings.Has("retries"));
    EXPECT_FALSE(settings.Has("social_url"));
    // A missing setting reads as an empty text and as false, with no error; only Has tells it
    // apart from one that is there.
    EXPECT_EQ(settings.GetString("social_url"), "");
    EXPECT_FALSE(settings.GetBool("social_url"));
}

TEST_F(BuildSettingsTest, EnvironmentReplacesASetting) {
    // The variables must be set before LoadSample runs, because the settings loaded there are what
    // the checks read.
    const ScopedEnv china("GLIMRATH_IS_CHINA", "TRUE");
    const ScopedEnv key("GLIMRATH_SAVE_KEY", "0123456789abcdef0123456789abcdef");
    // The environment can replace a setting that the file has but cannot add a new one.
    const ScopedEnv unknown("GLIMRATH_NOT_A_SETTING", "x");
    // The variable's name has to be in capitals throughout; this one is ignored and the file's URL
    // stands.
    const ScopedEnv lowerCase("GLIMRATH_store_url", "http://elsewhere");
    const BuildSettings settings = LoadSample();
    EXPECT_TRUE(settings.GetBool("is_china"));
    EXPECT_EQ(settings.GetString("save_key"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(settings.GetString("store_url"), "http://localhost:8700/store");
    EXPECT_FALSE(settings.Has("not_a_setting"));
    // The value is shown exactly as the variable spelled it, though GetBool accepts the capitals
    // as true.
    EXPECT_NE(settings.Describe().find("is_china=TRUE (from GLIMRATH_IS_CHINA)"),
              std::string::npos);
}

TEST_F(BuildSettingsTest, DescribeListsEverySettingAndHidesSecrets) {
    const ScopedEnv token("GLIMRATH_ATTRIBUTION_TOKEN", "overriddentok");
    const std::string line = LoadSample().Describe();
    // Sorted by name, not in file order. The 13 is the length of the overriding token; the file's
    // own has 12, so the count is taken after the replacement.
    EXPECT_EQ(line,
              "attribution_token=<13 chars hidden> (from GLIMRATH_ATTRIBUTION_TOKEN), "
              "is_china=false, retries=3, save_key=<32 chars hidden>, "
              "store_url=http://localhost:8700/store");
}

TEST(BuildSettingsSecrets, NamesEndingInKeyOrTokenAreSecret) {
    // The underscore is part of the ending: "token" alone is not secret while "_token" is, and
    // "key_count" has the word in the wrong place.
    const std::pair<const char*, bool> cases[] = {
        {"save_key", true},
        {"analytics_secret_key", true},
        {"attribution_token", true},
        {"ads_unit_banner", false},
        {"store_url", false},
        {"keyboard", false},
        {"key_count", false},
        {"token", false},
        {"_token", true},
    };
    for (const auto& [name, secret] : cases)
        EXPECT_EQ(BuildSettings::IsSecret(name), secret) << name;
    EXPECT_EQ(BuildSettings::OverrideVariable("ads_unit_banner"), "GLIMRATH_ADS_UNIT_BANNER");
}

TEST_F(BuildSettingsTest, BadFilesAreErrorsThatNameTheFileButNoValue) {
    // The first row lacks its closing brace. A JSON parser's own message can quote the text it
    // last read, so passing it on unchanged could reveal the value.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"save_key": "hunter2hunter2hunter2hunter2hunt")", "not valid JSON"},
        {R"(["hunter2"])", "not a JSON object"},
        {R"({"save_key": {"value": "hunter2"}})", "\"save_key\""},
        {R"({"save_key": null})", "\"save_key\""},
        {R"({"save_key": ["hunter2"]})", "\"save_key\""},
    };
    for (const auto& [json, why] : cases) {
        const auto settings = BuildSettings::Load(Write(json));
        ASSERT_FALSE(settings.ok()) << json;
        const std::string& message = settings.error().message;
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(why), std::string::npos) << message;
        // Each row holds "hunter2" somewhere, so this single search covers them all.
        EXPECT_EQ(message.find("hunter2"), std::string::npos) << message;
    }
    const auto missing = BuildSettings::Load(folder / "absent.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("absent.json"), std::string::npos);
}

// The shipped file: every setting the game reads is there, in its form.
TEST(ShippedBuildSettings, HoldsEverySettingTheGameReads) {
    // The path starts from a source folder fixed at build time, so the working directory does not
    // matter. Load applies the environment here too: a GLIMRATH_IS_CHINA set in the shell would
    // change what is checked below.
    const auto settings = BuildSettings::Load(std::filesystem::path(GLIMRATH_SOURCE_DIR) /
                                              "assets/settings/build.json");
    ASSERT_TRUE(settings.ok()) << settings.error().message;
    for (const char* name :
         {"save_key", "ads_app_key", "ads_unit_interstitial", "ads_unit_rewarded",
          "ads_unit_banner", "attribution_token", "attribution_purchase_token",
          "analytics_game_key", "analytics_secret_key", "store_url", "social_url", "support_mail",
          "is_china", "desktop_notifications"}) {
        EXPECT_TRUE(settings->Has(name)) << name;
        EXPECT_FALSE(settings->GetString(name).empty()) << name;
    }
    const std::string saveKey = settings->GetString("save_key");
    EXPECT_EQ(saveKey.size(), 32u);
    // Leaves out the space as well as control characters. Bytes from 0x80 up fail whether char is
    // signed or not: they are either negative or above 0x7F.
    for (char c : saveKey) EXPECT_TRUE(c > ' ' && c < 0x7F) << "not printable ASCII";
    EXPECT_EQ(settings->GetString("is_china"), "false");
    EXPECT_FALSE(settings->GetBool("desktop_notifications")) << "off unless a build turns them on";
    const std::string token = settings->GetString("attribution_token");
    // The same form that the attribution kit demands before it starts: twelve lower-case letters
    // or digits.
    EXPECT_EQ(token.size(), 12u);
    for (char c : token) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << token;
}

}  // namespace
