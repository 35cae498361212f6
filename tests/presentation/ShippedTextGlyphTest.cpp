// Every text the string files hold, in every language, is drawn with real
// glyphs: none falls through the typeface and its fallbacks to a box.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PresentationFixture.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"

namespace presentationtest {
namespace {

// The size the play screen's titles are drawn at; coverage does not depend on it.
constexpr int PIXEL_SIZE = 48;

TEST(ShippedTextGlyphs, EveryTextOfEveryLanguageHasAGlyphForEachCharacter) {
    engine::Font* font = engine::FontLibrary::Get().FontOfSize(PIXEL_SIZE);
    ASSERT_NE(font, nullptr) << "no font file found";
    int files = 0;
    int texts = 0;
    // A string file is a table of the data folder's top level whose first
    // column is "Key", the shape the publisher kit parses.
    for (const auto& entry : std::filesystem::directory_iterator(ShippedAssets())) {
        if (entry.path().extension() != ".json") continue;
        const auto doc = ReadJson(entry.path());
        if (doc.is_discarded() || !doc.contains("columns") || doc["columns"].empty() ||
            doc["columns"][0] != "Key")
            continue;
        ++files;
        const std::string file = entry.path().filename().string();
        for (const auto& row : doc["rows"]) {
            for (size_t column = 1; column < row.size(); ++column) {
                const std::string text = row[column].get<std::string>();
                const engine::TextBlock block =
                    engine::LayoutText(*font, text, engine::HorizontalAlign::Left, 0.0f, 1.0f);
                ++texts;
                EXPECT_EQ(block.missingCount, 0)
                    << file << ": " << row[0].get<std::string>() << " in "
                    << doc["columns"][column].get<std::string>() << ": \"" << text << "\"";
            }
        }
    }
    EXPECT_GE(files, 2) << "the normal and the China build's string files";
    EXPECT_GT(texts, 100);
}

}  // namespace
}  // namespace presentationtest
