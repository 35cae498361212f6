#pragma once
// A ground's mask baked ahead of time from its picture (tools/bake-terrain,
// run by tools/build-assets), so loading a stage neither decodes the picture
// nor averages its alpha. The picture stays the truth: a bake is only used
// for the picture size and settings it was made for, and a test checks each
// shipped bake against the mask built from its picture.
//
// The file is text. A header, then one line per cell row, the top row first
// (as the picture's rows run), each the lengths of its runs of cells from
// the left, alternating empty and solid and starting with empty (a row that
// starts solid begins with 0):
//
//     glimrath-terrain-mask 1
//     picture 1120 1010 scale 3 threshold 128
//     cells 374 337
//     374
//     12 350 12
//     ...

#include <filesystem>
#include <glm/vec2.hpp>
#include <string_view>

#include "platform/base/Expected.h"
#include "platform/terrain/TerrainMask.h"

namespace engine::terrain {

// What a bake was made for: the picture's size in pixels (before padding to
// whole cells), its pixels a cell and the alpha threshold.
struct MaskBakeKey {
    int pictureWidth = 0;
    int pictureHeight = 0;
    int scale = 1;
    int threshold = 128;

    bool operator==(const MaskBakeKey&) const = default;
};

// The bake's file beside the picture "Image/.../Name": ".../Name.mask".
inline constexpr std::string_view MASK_BAKE_EXTENSION = ".mask";

// The mask a bake holds, if it was made for `key`; an error says why not
// (another key, or a damaged file).
Expected<TerrainMask> ParseMaskBake(std::string_view text, const MaskBakeKey& key,
                                    float cellsPerUnit, glm::vec2 origin);
Expected<TerrainMask> LoadMaskBake(const std::filesystem::path& file, const MaskBakeKey& key,
                                   float cellsPerUnit, glm::vec2 origin);

}  // namespace engine::terrain
