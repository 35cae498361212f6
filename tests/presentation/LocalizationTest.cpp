/*
 * Checks how a keyword becomes shown text. localization::Text looks it up in the PublisherKit that
 * is currently provided as a service, in the column of the device language, then in English, and
 * at last returns the keyword itself. Strings must therefore be parsed into the provided kit
 * before a lookup can find them. VantoroLocalizeText writes the result into a text component,
 * while LocalizeUIText hands its keyword and position to a LocalizeUITextHost.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PresentationFixture.h"
#include "engine/TempFolder.h"
#include "platform/log/Log.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/services/PublisherKit.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizeUIText.h"
#include "presentation/LocalizeUITextHost.h"
#include "presentation/VantoroLocalizeText.h"

namespace presentationtest {
namespace {

using engine::GameObject;

class LocalizationTest : public PresentationTest {
protected:
    // Parses a string file as the start-up sequence does.
    void Parse(const std::string& file, const std::vector<std::string>& languages) {
        // ASSERT_TRUE leaves only this helper on failure; the calling test goes on.
        ASSERT_TRUE(kit.ParseStrings(file, languages));
    }
    // A play-screen text writer aimed at `target`, with the normal string file parsed.
    VantoroLocalizeText* WriterFor(GameObject& target) {
        Parse("Strings", {"English", "Korean"});
        auto* writer = scene().CreateObject("Speech").AddComponent<VantoroLocalizeText>();
        writer->textComponent = &target;
        return writer;
    }

    engine::PublisherKit kit;
    // Declared after `kit`, so it is destroyed first and the service never outlasts the kit it
    // points to.
    engine::ScopedService<engine::PublisherKit> kitService{kit};
};

// A null `device` stands for the default language.
struct LanguageCase {
    const char* file;
    std::vector<std::string> languages;  // as the start-up scene lists them
    const char* device;
    const char* expected;  // the text of "NEXT"
};

TEST_F(LocalizationTest, TheDeviceLanguagePicksItsColumnAndEnglishIsTheDefault) {
    EXPECT_EQ(localization::DeviceLanguage(), "English");
    const LanguageCase cases[] = {
        {"Strings", {"English", "Korean"}, "Korean", "다음"},
        {"Strings", {"English", "Korean"}, "English", "Next"},
        {"Strings", {"English", "Korean"}, "French", "Next"},
        {"Strings", {"English", "Korean"}, nullptr, "Next"},
        {"Strings_CN", {"ChineseSimplified", "English"}, "ChineseSimplified", "下一关"},
        {"Strings_CN", {"ChineseSimplified", "English"}, nullptr, "Next"},
    };
    for (const LanguageCase& c : cases) {
        localization::SetDeviceLanguage(c.device ? c.device : localization::DEFAULT_LANGUAGE);
        // A new kit for each row takes the place of the fixture's, so texts from an earlier file
        // cannot answer the lookup.
        engine::PublisherKit fresh;
        engine::ScopedService<engine::PublisherKit> provided(fresh);
        ASSERT_TRUE(fresh.ParseStrings(c.file, c.languages));
        EXPECT_EQ(localization::Text("NEXT"), c.expected)
            << c.file << " " << (c.device ? c.device : "(default)");
    }
}

TEST_F(LocalizationTest, AMissingTextFallsBackToEnglishAndAnUnknownKeywordToItself) {
    const enginetest::TempFolder temp("glimrath-presentation-strings");
    const std::filesystem::path& folder = temp.path();
    {
        // The inner block closes the stream, so the file is complete on disk before it is parsed.
        // The ONLY_EN row has no Korean cell, which is the gap under test.
        std::ofstream out(folder / "Strings.json");
        out << R"({"columns": ["Key", "English", "Korean"],
                   "rows": [["BOTH", "Both", "둘 다"], ["ONLY_EN", "Only English"]]})";
    }
    // The folder has to be switched before Parse, which names the file without a path.
    engine::SetDataFolder(folder);
    Parse("Strings", {"English", "Korean"});
    // Set after parsing on purpose or not, it still takes effect: the column is chosen at each
    // lookup, not when the file is read.
    localization::SetDeviceLanguage("Korean");
    EXPECT_EQ(localization::Text("BOTH"), "둘 다");
    EXPECT_EQ(localization::Text("ONLY_EN"), "Only English");
    EXPECT_EQ(localization::Text("NO_SUCH_KEY"), "NO_SUCH_KEY");
}

TEST_F(LocalizationTest, WithoutAPublisherKitTheKeywordIsShown) {
    Parse("Strings", {"English", "Korean"});
    // The strings are already parsed, but with no kit provided the lookup cannot reach them.
    engine::Service<engine::PublisherKit>::Provide(nullptr);
    EXPECT_EQ(localization::Text("NEXT"), "NEXT");
}

TEST(ShippedStrings, BothFilesHoldTheSameKeysWithATextInEveryLanguage) {
    std::vector<std::set<std::string>> keySets;
    for (const char* file : {"Strings.json", "Strings_CN.json"}) {
        const auto doc = ReadJson(ShippedAssets() / file);
        ASSERT_FALSE(doc.is_discarded()) << file;
        const size_t columns = doc["columns"].size();
        std::set<std::string> keys;
        for (const auto& row : doc["rows"]) {
            // A row shorter than the header would silently fall back to English in the game, so
            // the lengths must match.
            ASSERT_EQ(row.size(), columns) << file << ": " << row.dump();
            for (const auto& cell : row)
                EXPECT_FALSE(cell.get<std::string>().empty()) << file << ": " << row.dump();
            // insert() reports false in `second` for a key already in the set, which catches
            // repeated rows.
            EXPECT_TRUE(keys.insert(row[0].get<std::string>()).second)
                << file << ": repeated " << row[0];
        }
        keySets.push_back(keys);
    }
    // Only the keys are compared; the two files may have different language columns.
    EXPECT_EQ(keySets[0], keySets[1]);
}

TEST_F(LocalizationTest, LocalizeWritesTheTextOnceIntoAUiOrWorldText) {
    localization::SetDeviceLanguage("Korean");
    GameObject& label = scene().CreateObject("Label");
    auto* uiText = label.AddComponent<engine::Text>();
    GameObject& sign = scene().CreateObject("Sign");
    auto* worldText = sign.AddComponent<engine::TextRenderer>();

    // The writer is aimed at a GameObject and finds the text component on it, so the same code
    // serves a UI text and a world text.
    VantoroLocalizeText* forLabel = WriterFor(label);
    forLabel->Localize("HELP");
    EXPECT_EQ(uiText->text, "살려줘!");
    // The first call has used this writer up, so the second leaves the text alone.
    forLabel->Localize("CLEAR");
    EXPECT_EQ(uiText->text, "살려줘!") << "a text is written once";

    WriterFor(sign)->Localize("HINT_HAND");
    EXPECT_EQ(worldText->text, "인질을 잡아요!");
}

// An empty keyword is logged and does not count as the one write, so a later call with a real
// keyword still works.
TEST_F(LocalizationTest, AnEmptyKeywordWritesNothingAndLeavesTheTextOpen) {
    GameObject& label = scene().CreateObject("Label");
    auto* uiText = label.AddComponent<engine::Text>();
    VantoroLocalizeText* localize = WriterFor(label);
    engine::log::Capture capture;
    localize->Localize("");
    EXPECT_TRUE(capture.Contains("Keyword for localization is not initialized"));
    EXPECT_FALSE(localize->IsLocalized());
    EXPECT_TRUE(uiText->text.empty());
    localize->Localize("NEXT");
    EXPECT_EQ(uiText->text, "Next");
}

TEST_F(LocalizationTest, AnObjectWithoutTextIsNamedInAnError) {
    VantoroLocalizeText* localize = WriterFor(scene().CreateObject("BareBubble"));
    engine::log::Capture capture;
    localize->Localize("HELP");
    EXPECT_TRUE(capture.Contains("BareBubble has no text component"));
    // Unlike an empty keyword, a missing text component leaves the writer marked as done.
    EXPECT_TRUE(localize->IsLocalized());
}

// Stands in for the UI root: records what the stage's markers ask it to show.
class RecordingHost : public LocalizeUITextHost {
public:
    struct Shown {
        LocalizeUITextType textType;
        GameObject* parent;
        std::string keyword;
        glm::vec3 pos;
    };
    void SetLocalizeUITextOn(LocalizeUITextType textType, GameObject& parent,
                             const std::string& keyword, glm::vec3 pos) override {
        shown.push_back({textType, &parent, keyword, pos});
    }
    void SetLocalizeUITextOff(GameObject& parent) override { hidden.push_back(&parent); }

    std::vector<Shown> shown;
    std::vector<GameObject*> hidden;
};

TEST_F(LocalizationTest, AMarkerAsksTheScreenForItsTextAtItsCurrentWorldPosition) {
    RecordingHost host;
    engine::ScopedService<LocalizeUITextHost> provided(host);
    // HelpSpot sits at (1, 2) inside a stage at (10, 0), so its world position is (11, 2). Blank
    // has no keyword and must not reach the host.
    const nlohmann::json stage = nlohmann::json::parse(R"({
      "name": "Stage", "transform": {"position": [10, 0]},
      "children": [{"name": "HelpSpot", "transform": {"position": [1, 2]},
                    "components": [{"type": "LocalizeUIText", "textType": "Text_Bubble", "keyword": "HELP"}]},
                   {"name": "Blank", "components": [{"type": "LocalizeUIText"}]}]})");
    auto root = engine::Instantiate(scene(), engine::PrefabAsset{"Stage", stage});
    ASSERT_TRUE(root) << root.error().message;
    for (auto* marker : (*root)->GetComponentsInChildren<LocalizeUIText>()) marker->ActiveOn();

    ASSERT_EQ(host.shown.size(), 1u) << "a marker without a keyword shows nothing";
    GameObject* spot = (*root)->Find("HelpSpot");
    EXPECT_EQ(host.shown[0].textType, LocalizeUITextType::Text_Bubble);
    EXPECT_EQ(host.shown[0].parent, spot);
    EXPECT_EQ(host.shown[0].keyword, "HELP");
    EXPECT_EQ(host.shown[0].pos, glm::vec3(11, 2, 0));

    auto* marker = spot->GetComponent<LocalizeUIText>();
    marker->ActiveOff();
    ASSERT_EQ(host.hidden.size(), 1u);
    EXPECT_EQ(host.hidden[0], spot);
    // Switched on again after the stage moved, it is shown where it is now.
    (*root)->transform().SetPosition({-4, 0, 0});
    marker->ActiveOn();
    ASSERT_EQ(host.shown.size(), 2u);
    // The position is worked out anew at each ActiveOn: the stage at -4 plus the spot's own 1
    // gives -3.
    EXPECT_EQ(host.shown[1].pos, glm::vec3(-3, 2, 0));
}

}  // namespace
}  // namespace presentationtest
