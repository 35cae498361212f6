// A baked mask reads back as the cells it lists, and only for the picture
// and settings it was made for; a damaged bake is an error, never a mask.

#include <gtest/gtest.h>

#include <string>

#include "platform/terrain/MaskBake.h"

namespace engine::terrain {
namespace {

// A 5x3 picture at 2 pixels a cell: 3x2 cells (padded to 6x4 pixels).
constexpr MaskBakeKey KEY{5, 3, 2, 128};
const std::string HEADER = "glimrath-terrain-mask 1\npicture 5 3 scale 2 threshold 128\n";

TEST(MaskBakeTest, RowsRunFromTheTopAndAlternateEmptyAndSolid) {
    // Each row starts with an empty run, so a row that begins solid needs a leading 0: "0 1 1 1"
    // is no empty cell, one solid, one empty, one solid.
    auto mask = ParseMaskBake(HEADER + "cells 3 2\n1 2\n0 1 1 1\n", KEY, 16.0f, {1.0f, -2.0f});
    ASSERT_TRUE(mask) << mask.error().message;
    EXPECT_EQ(mask->Width(), 3);
    EXPECT_EQ(mask->Height(), 2);
    EXPECT_EQ(mask->CellsPerUnit(), 16.0f);
    EXPECT_EQ(mask->Origin(), glm::vec2(1.0f, -2.0f));
    const bool top[3] = {false, true, true};
    const bool bottom[3] = {true, false, true};
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(mask->IsSolid(x, 1), top[x]) << x;
        EXPECT_EQ(mask->IsSolid(x, 0), bottom[x]) << x;
        EXPECT_FALSE(mask->IsAnchor(x, 0)) << "a bake sets no anchors";
    }
}

TEST(MaskBakeTest, ABakeForOtherSettingsOrDamagedIsAnError) {
    // The says field is a fragment the error must contain, so a case cannot pass by failing for
    // some other reason.
    struct Case {
        const char* what;
        std::string text;
        MaskBakeKey key;
        const char* says;
    };
    // A lone 3 is one empty run across the full width. These rows are valid, which leaves the key
    // as the sole cause of failure in the first three cases.
    const std::string rows = "cells 3 2\n3\n3\n";
    // In the later-format case, substr(24) drops the first line with its newline, so only the
    // version differs. The absurd size is repeated in the key, so it is not refused as a mismatch
    // with the key.
    const Case refused[] = {
        {"another threshold", HEADER + rows, {5, 3, 2, 200}, "threshold 128"},
        {"another picture size", HEADER + rows, {6, 3, 2, 128}, "6x3 pixels"},
        {"another scale", HEADER + rows, {5, 3, 1, 128}, "scale 1"},
        {"not a bake", "P3\n5 3\n", KEY, "not a terrain mask bake"},
        {"a later format", "glimrath-terrain-mask 2\n" + HEADER.substr(24) + rows, KEY,
         "not a terrain mask bake"},
        {"no header", "glimrath-terrain-mask 1\n", KEY, "line 1"},
        {"cells that do not cover the picture", HEADER + "cells 2 2\n2\n2\n", KEY, "do not cover"},
        {"a row past the width", HEADER + "cells 3 2\n1 3\n3\n", KEY, "line 4: the runs pass"},
        {"a row short of it", HEADER + "cells 3 2\n3\n1 1\n", KEY, "line 5: the runs fall short"},
        {"a negative run", HEADER + "cells 3 2\n3\n-1 4\n", KEY, "line 5"},
        {"a word among the runs", HEADER + "cells 3 2\n3\n1 x 2\n", KEY, "line 5"},
        {"a missing row", HEADER + "cells 3 2\n3\n", KEY, "ends before its last row"},
        {"a row too many", HEADER + rows + "3\n", KEY, "more rows"},
        {"an absurd size",
         "glimrath-terrain-mask 1\npicture 99999999 3 scale 1 threshold 128\n"
         "cells 99999999 3\n",
         {99999999, 3, 1, 128},
         "do not cover"},
    };
    for (const Case& c : refused) {
        auto mask = ParseMaskBake(c.text, c.key, 32.0f, {});
        // This has to be an ASSERT, because the next line reads error(), which a successful result
        // does not have.
        ASSERT_FALSE(mask) << c.what;
        EXPECT_NE(mask.error().message.find(c.says), std::string::npos)
            << c.what << ": " << mask.error().message;
    }
    // An extra line with a run on it is refused above, while an empty one is accepted.
    EXPECT_TRUE(ParseMaskBake(HEADER + rows + "\n", KEY, 32.0f, {})) << "a blank last line";
}

}  // namespace
}  // namespace engine::terrain
