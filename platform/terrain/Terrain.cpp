/*
 * Keeps the mask, picture, collider and split search of one terrain in step. Stamp and Drill
 * change the mask first and hand the changed rectangle to Refresh, which updates the picture and
 * the collider and then looks for loosened regions; Detach takes such a region out as a piece. The
 * other parts follow the mask, and a terrain built from a mask gets its picture only when it is
 * first asked for.
 */
#include "platform/terrain/Terrain.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"

namespace engine::terrain {

// Members are initialised in declaration order, so m_mask must be declared before m_collider,
// which receives the member and not the moved-from parameter.
Terrain::Terrain(b2Body* body, TerrainMask mask, std::optional<TerrainSurface> surface,
                 PictureSource source, const TerrainSettings& settings)
    : m_mask(std::move(mask)),
      m_surface(std::move(surface)),
      m_source(std::move(source)),
      m_pictureScale(std::max(settings.pictureScale, 1)),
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
        new Terrain(body, std::move(mask).value(), std::move(surface).value(), {}, settings));
}

std::unique_ptr<Terrain> Terrain::FromMask(b2Body* body, TerrainMask mask, PictureSource picture,
                                           const TerrainSettings& settings) {
    return std::unique_ptr<Terrain>(
        new Terrain(body, std::move(mask), std::nullopt, std::move(picture), settings));
}

const TerrainSurface& Terrain::Surface() const {
    if (m_surface) return *m_surface;
    Expected<RgbaImage> picture = m_source ? m_source() : Error{"the terrain has no picture"};
    // Dropped whether or not it delivered a picture, so the source is called at most once and
    // whatever it holds is released.
    m_source = {};
    if (picture) {
        Expected<TerrainSurface> made = TerrainSurface::Create(std::move(picture).value(), m_mask);
        if (made) {
            m_surface.emplace(std::move(made).value());
            return *m_surface;
        }
        picture = made.error();
    }
    log::Error("terrain picture: " + picture.error().message + "; the ground is drawn clear");
    // The zero-filled picture is stored like a real one, so later calls return it without logging
    // the error again.
    m_surface.emplace(
        TerrainSurface::Create(
            RgbaImage(m_mask.Width() * m_pictureScale, m_mask.Height() * m_pictureScale), m_mask)
            .value());
    return *m_surface;
}

TerrainSurface& Terrain::Surface() {
    // Casting const away is valid because this overload runs on a non-const Terrain.
    return const_cast<TerrainSurface&>(std::as_const(*this).Surface());
}

CutResult Terrain::Refresh(const CellRect& changed) {
    CutResult result;
    result.changed = changed.Intersect(m_mask.Bounds());
    if (result.changed.Empty()) return result;
    // A surface not made yet clears every cut cell when it is.
    if (m_surface) m_surface->ApplyMask(m_mask, result.changed);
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
    // Surface() makes a missing picture now, while the region's cells are still in the mask; made
    // after Build, it would have them cleared already.
    TerrainPiece piece = m_pieces.Build(m_mask, &Surface(), region);
    m_collider.Rebuild(piece.cells);
    return piece;
}

}  // namespace engine::terrain
