/*
 * Holds the points and triangles that fill the inside part of a square for each of the 16 corner
 * cases. A case number picks one entry from each table, and the triangle entry's numbers are
 * positions in that case's point list, so the two must be changed together. The tables are spans
 * over the constant arrays here, which live as long as the program.
 */
#include "platform/render/MetaballDefs.h"

namespace engine {

namespace {
namespace metaballdefs {

using P = MetaballDefs::Point;
constexpr P TL{-1, 1, MetaballDefs::CORNER};
constexpr P TR{1, 1, MetaballDefs::CORNER};
constexpr P BR{1, -1, MetaballDefs::CORNER};
constexpr P BL{-1, -1, MetaballDefs::CORNER};
constexpr P T{0, 1, MetaballDefs::TOP};
constexpr P R{1, 0, MetaballDefs::RIGHT};
constexpr P B{0, -1, MetaballDefs::BOTTOM};
constexpr P L{-1, 0, MetaballDefs::LEFT};

// Case 1 has only the bottom-left corner inside, so its triangle is that corner and the middles of
// the two edges that meet there.
constexpr P POINTS_1[] = {L, B, BL};
constexpr P POINTS_2[] = {B, R, BR};
constexpr P POINTS_3[] = {L, R, BL, BR};
constexpr P POINTS_4[] = {T, R, TR};
constexpr P POINTS_5[] = {L, B, BL, T, R, TR};
constexpr P POINTS_6[] = {T, B, TR, BR};
constexpr P POINTS_7[] = {L, T, TR, BR, BL};
constexpr P POINTS_8[] = {L, T, TL};
constexpr P POINTS_9[] = {T, B, TL, BL};
constexpr P POINTS_10[] = {B, R, BR, L, T, TL};
constexpr P POINTS_11[] = {T, R, TL, BL, BR};
constexpr P POINTS_12[] = {L, R, TL, TR};
constexpr P POINTS_13[] = {B, R, TL, TR, BL};
constexpr P POINTS_14[] = {L, B, TL, TR, BR};
constexpr P POINTS_15[] = {{-1, 1, MetaballDefs::TOP},
                           {1, 1, MetaballDefs::TOP},
                           {1, -1, MetaballDefs::TOP},
                           {-1, -1, MetaballDefs::TOP}};

constexpr int ONE_TRIANGLE[] = {0, 1, 2};
// The two triangles share the edge between points 1 and 2 and wind opposite ways.
constexpr int TWO_TRIANGLES[] = {0, 1, 2, 1, 2, 3};
constexpr int SADDLE_5[] = {0, 1, 2, 5, 4, 3};
constexpr int SADDLE_10[] = {0, 1, 2, 3, 4, 5};
// For case 7, a square without its top-left corner: L BL BR, then L T BR, then T TR BR.
constexpr int TRIANGLES_7[] = {0, 4, 3, 0, 1, 3, 1, 2, 3};
// Cases 11 and 14 share this because their points are listed in matching order: two edge points,
// then three corners.
constexpr int THREE_TRIANGLES[] = {0, 2, 3, 0, 3, 1, 1, 3, 4};
constexpr int TRIANGLES_13[] = {2, 3, 1, 2, 1, 0, 2, 0, 4};
constexpr int TRIANGLES_15[] = {0, 1, 3, 1, 2, 3};

}  // namespace metaballdefs
}  // namespace

const std::array<std::span<const MetaballDefs::Point>, MetaballDefs::CASE_COUNT>
    MetaballDefs::pointLookupTable = {
        std::span<const Point>{}, metaballdefs::POINTS_1,  metaballdefs::POINTS_2,
        metaballdefs::POINTS_3,   metaballdefs::POINTS_4,  metaballdefs::POINTS_5,
        metaballdefs::POINTS_6,   metaballdefs::POINTS_7,  metaballdefs::POINTS_8,
        metaballdefs::POINTS_9,   metaballdefs::POINTS_10, metaballdefs::POINTS_11,
        metaballdefs::POINTS_12,  metaballdefs::POINTS_13, metaballdefs::POINTS_14,
        metaballdefs::POINTS_15};

const std::array<std::span<const int>, MetaballDefs::CASE_COUNT> MetaballDefs::triangleLookupTable =
    {std::span<const int>{},      metaballdefs::ONE_TRIANGLE, metaballdefs::ONE_TRIANGLE,
     metaballdefs::TWO_TRIANGLES, metaballdefs::ONE_TRIANGLE, metaballdefs::SADDLE_5,
     metaballdefs::TWO_TRIANGLES, metaballdefs::TRIANGLES_7,  metaballdefs::ONE_TRIANGLE,
     metaballdefs::TWO_TRIANGLES, metaballdefs::SADDLE_10,    metaballdefs::THREE_TRIANGLES,
     metaballdefs::TWO_TRIANGLES, metaballdefs::TRIANGLES_13, metaballdefs::THREE_TRIANGLES,
     metaballdefs::TRIANGLES_15};

}  // namespace engine
