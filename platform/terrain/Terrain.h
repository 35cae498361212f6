#pragma once
// A cuttable terrain: mask, picture and collision outline kept in step. A cut
// clears the mask, clears the picture's pixels (growing its dirty rectangle),
// rebuilds the touched chunks of the collider and reports the regions it set
// loose; Detach turns one of them into a piece ready for CreatePieceBody.
//
// Every call that changes the terrain changes Box2D fixtures: make them
// between physics steps, never from inside a step or a contact callback.

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/Expected.h"
#include "platform/terrain/PieceBuilder.h"
#include "platform/terrain/SplitFinder.h"
#include "platform/terrain/Stamp.h"
#include "platform/terrain/TerrainCollider.h"
#include "platform/terrain/TerrainMask.h"
#include "platform/terrain/TerrainSurface.h"

namespace engine::terrain {

struct TerrainSettings {
    float cellsPerUnit = 32.0f;
    glm::vec2 origin{0.0f, 0.0f};  // world position of the picture's lower-left corner
    int pictureScale = 1;          // picture pixels per cell along each side
    std::uint8_t alphaThreshold = 128;
    ColliderSettings collider;
    OutlineSettings pieceOutline;
};

struct CutResult {
    CellRect changed;                 // cells the cut cleared
    std::vector<SplitRegion> splits;  // regions it set loose
};

class Terrain {
public:
    // The terrain of `picture` (solid where its alpha reaches the threshold),
    // with its collider on `body`, a static body that outlives the terrain.
    static Expected<std::unique_ptr<Terrain>> FromPicture(b2Body* body, RgbaImage picture,
                                                          const TerrainSettings& settings);

    // Where a terrain's picture comes from when it is first needed, at
    // `pictureScale` times the mask's size.
    using PictureSource = std::function<Expected<RgbaImage>()>;
    // The terrain of a mask made beforehand (a bake, see MaskBake.h), whose
    // picture is read from `picture` only when Surface() is first called: a
    // run that neither draws the ground nor cuts a piece out of it never
    // decodes the picture. A source that fails gives a clear picture.
    static std::unique_ptr<Terrain> FromMask(b2Body* body, TerrainMask mask, PictureSource picture,
                                             const TerrainSettings& settings);

    CutResult Stamp(const CircleStamp& stamp);
    CutResult Drill(DrillStamp& drill, glm::vec2 position);
    // Brings picture, collider and splits up to date after the mask was
    // changed directly (Mask()) within `changed`.
    CutResult Refresh(const CellRect& changed);

    // Removes a split region from the terrain and returns it as a piece.
    TerrainPiece Detach(const SplitRegion& region);

    // A new picture for the same mask, at the same or another whole multiple
    // of its size; cut cells stay cut.
    Status ReplacePicture(RgbaImage picture) {
        return Surface().Replace(std::move(picture), m_mask);
    }

    TerrainMask& Mask() { return m_mask; }
    const TerrainMask& Mask() const { return m_mask; }
    // The picture as cut; read from its source on the first call.
    TerrainSurface& Surface();
    const TerrainSurface& Surface() const;
    TerrainCollider& Collider() { return m_collider; }

private:
    Terrain(b2Body* body, TerrainMask mask, std::optional<TerrainSurface> surface,
            PictureSource source, const TerrainSettings& settings);

    TerrainMask m_mask;
    // Empty until first asked for; then the source's picture with every
    // cell the mask holds empty cleared, as an eager surface would be by then.
    mutable std::optional<TerrainSurface> m_surface;
    mutable PictureSource m_source;
    int m_pictureScale;
    TerrainCollider m_collider;  // reads m_mask, so a terrain never moves
    SplitFinder m_splits;
    PieceBuilder m_pieces;
};

}  // namespace engine::terrain
