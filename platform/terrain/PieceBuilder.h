#pragma once
// Turns a split region into a falling piece: takes its cells out of the mask
// (and its pixels off the terrain picture) and gives back its outline, its
// convex polygons and its own picture. The caller then rebuilds the collider
// over piece.cells, between physics steps, and creates the body
// (CreatePieceBody).

#include "platform/terrain/OutlineBuilder.h"
#include "platform/terrain/SplitRegion.h"
#include "platform/terrain/TerrainMask.h"
#include "platform/terrain/TerrainPiece.h"
#include "platform/terrain/TerrainSurface.h"

namespace engine::terrain {

class PieceBuilder {
public:
    explicit PieceBuilder(OutlineSettings outline = {}) : m_outlines(outline) {}

    // Only the region's cells still solid in the mask make up the piece. A
    // piece below the outline's minimum loop area gets no polygons: the cells
    // are still removed (dust, for the game to show or not). `surface` may be
    // null for a terrain without a picture.
    TerrainPiece Build(TerrainMask& mask, TerrainSurface* surface, const SplitRegion& region);

private:
    OutlineBuilder m_outlines;
};

}  // namespace engine::terrain
