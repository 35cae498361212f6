#include "platform/terrain/Terrain.h"

#include <utility>

namespace engine::terrain {

Terrain::Terrain(b2Body* body, TerrainMask mask, TerrainSurface surface,
                 const TerrainSettings& settings)
    : m_mask(std::move(mask)),
      m_surface(std::move(surface)),
      m_collider(body, m_mask, settings.collider),
      m_pieces(settings.pieceOutline) {}

Expected<std::unique_ptr<Terrain>> Terrain::FromPicture(b2Body* body, RgbaImage picture,
                                                        const TerrainSettings& settings) {
    Expected<TerrainMask> mask =
        TerrainMask::FromAlpha(picture, settings.pictureScale, settings.alphaThreshold,
                               settings.cellsPerUnit, settings.origin);
    if (!mask) return mask.error();
    Expected<TerrainSurface> surface = TerrainSurface::Create(std::move(picture), *mask);
    if (!surface) return surface.error();
    return std::unique_ptr<Terrain>(
        new Terrain(body, std::move(mask).value(), std::move(surface).value(), settings));
}

CutResult Terrain::Refresh(const CellRect& changed) {
    CutResult result;
    result.changed = changed.Intersect(m_mask.Bounds());
    if (result.changed.Empty()) return result;
    m_surface.ApplyMask(m_mask, result.changed);
    m_collider.Rebuild(result.changed);
    result.splits = m_splits.Find(m_mask, result.changed);
    return result;
}

CutResult Terrain::Stamp(const CircleStamp& stamp) {
    return Refresh(StampCircle(m_mask, stamp));
}

CutResult Terrain::Drill(DrillStamp& drill, glm::vec2 position) {
    return Refresh(drill.MoveTo(m_mask, position));
}

TerrainPiece Terrain::Detach(const SplitRegion& region) {
    TerrainPiece piece = m_pieces.Build(m_mask, &m_surface, region);
    m_collider.Rebuild(piece.cells);
    return piece;
}

}  // namespace engine::terrain
