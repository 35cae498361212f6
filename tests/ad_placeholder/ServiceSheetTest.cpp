// The sheets the stand-in kits put over the game in a window (the store's
// purchase sheet, the ads kit's consent dialog), from their shipped layouts:
// every text the kit writes lands on the sheet, each button answers once,
// and while a sheet is up a press is the sheet's, not the game's.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/ServiceSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "ui_kit/TempDataFolder.h"
#include "ui_kit/UiFixture.h"

namespace {

struct Sheet {
    const char* prefab;
    std::vector<const char*> textPaths;  // what the kit writes
};

const Sheet SHEETS[] = {
    {"Prefab/Services/StoreDialog",
     {"Panel/Store", "Panel/Title", "Panel/Price", "Panel/Confirm/Face/Label",
      "Panel/Cancel/Face/Label"}},
    {"Prefab/Services/ConsentDialog",
     {"Panel/Title", "Panel/Body", "Panel/Confirm/Face/Label", "Panel/Cancel/Face/Label"}},
};

class ServiceSheetTest : public uitest::UiTest, public ::testing::Test {
protected:
    // The shipped layout, in a data folder whose pictures are blank.
    engine::ServiceSheet* Spawn(const std::string& prefab) {
        std::ifstream in(std::string(GLIMRATH_SOURCE_DIR) + "/assets/" + prefab + ".json");
        std::stringstream json;
        json << in.rdbuf();
        EXPECT_FALSE(json.str().empty()) << prefab;
        data.Write(prefab, json.str());
        return engine::ServiceSheet::Spawn(scene(), "Sheet", prefab);
    }
    glm::vec2 Centre(const engine::ServiceSheet& sheet, const std::string& path) {
        const engine::GameObject* button = sheet.sheet()->Find(path);
        EXPECT_NE(button, nullptr) << path;
        const engine::UiRect r = engine::SpaceOf(*button).CanvasBounds();
        return r.position + r.size * 0.5f;
    }

    uitest::TempDataFolder data;
    engine::log::Capture log;
};

TEST_F(ServiceSheetTest, TheKitsTextsLandOnTheSheetAndEachButtonAnswersOnce) {
    // A game button under the sheet, covering the screen.
    engine::Canvas& canvas = MakeCanvas("Game", 100);
    int gameClicks = 0;
    ImageWidget(canvas.gameObject(), "Under", {0, 0}, {1080, 1920})
        .gameObject()
        .AddComponent<engine::Button>()
        ->onClick.Subscribe([&] { ++gameClicks; });
    for (const Sheet& shipped : SHEETS) {
        SCOPED_TRACE(shipped.prefab);
        engine::ServiceSheet* sheet = Spawn(shipped.prefab);
        ASSERT_NE(sheet, nullptr);
        EXPECT_FALSE(sheet->IsOpen());
        for (const auto& [button, confirmed] :
             {std::pair{"Panel/Confirm", true}, std::pair{"Panel/Cancel", false}}) {
            SCOPED_TRACE(button);
            engine::ServiceSheet::Texts texts;
            for (const char* path : shipped.textPaths)
                texts.emplace_back(path, std::string("text of ") + path);
            std::vector<bool> answers;
            sheet->Ask(texts, [&](bool yes) { answers.push_back(yes); });
            ASSERT_TRUE(sheet->IsOpen());
            for (const char* path : shipped.textPaths) {
                const auto* text = engine::FindWidget<engine::Text>(*sheet->sheet(), path);
                ASSERT_NE(text, nullptr) << path;
                EXPECT_EQ(text->text, std::string("text of ") + path);
            }
            Frames(1);
            const glm::vec2 at = Centre(*sheet, button);
            Tap(at);
            EXPECT_EQ(answers, std::vector<bool>{confirmed});
            EXPECT_FALSE(sheet->IsOpen());
            // Closed, the sheet takes nothing more: the press is the game's.
            Tap(at);
            EXPECT_EQ(answers.size(), 1u);
        }
        EXPECT_EQ(gameClicks, 2);
        gameClicks = 0;
        scene().Destroy(sheet->gameObject());
        Frames(1);
    }
    EXPECT_FALSE(log.Contains("[warning]")) << "a text went nowhere";
}

TEST_F(ServiceSheetTest, ASecondQuestionAnswersTheFirstAsCancelled) {
    engine::ServiceSheet* sheet = Spawn("Prefab/Services/ConsentDialog");
    ASSERT_NE(sheet, nullptr);
    std::vector<std::pair<int, bool>> answers;
    sheet->Ask({}, [&](bool yes) { answers.emplace_back(1, yes); });
    sheet->Ask({}, [&](bool yes) { answers.emplace_back(2, yes); });
    Frames(1);
    Tap(Centre(*sheet, "Panel/Confirm"));
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));
}

}  // namespace
