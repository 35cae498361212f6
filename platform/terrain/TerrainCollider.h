#pragma once
// The collision outline of a terrain: Box2D chain loops on one static body,
// owned chunk by chunk so that a stamp rebuilds only the chunks it touched.
//
// Each chunk (chunkSize x chunkSize cells) traces its own outline. Outlines
// that stay inside the chunk are closed loops; outlines that run on into the
// neighbouring chunks are open chains whose ghost vertices are the neighbours'
// points across the seam (see OutlinePaths.h), so the surface continues across
// seams without a corner and is the same line it would be without chunks.
//
// Box2D must not be changed while it steps: apply stamps and call Rebuild
// between steps (after World::Step returns and its contact events are handled,
// never from a contact callback). A rebuild asked for while the world is locked
// is kept pending and done by the next Rebuild or Flush outside the step.

#include <box2d/box2d.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/terrain/CellRect.h"
#include "platform/terrain/OutlineBuilder.h"
#include "platform/terrain/TerrainMask.h"

namespace engine::terrain {

struct ColliderSettings {
    int chunkSize = 64;  // cells along each side of a chunk
    OutlineSettings outline;
    float friction = 0.6f;
    float restitution = 0.0f;
    b2Filter filter;
    std::uintptr_t userData = 0;  // b2FixtureUserData::pointer of every fixture
};

class TerrainCollider {
public:
    // Builds every chunk's loops as chain fixtures of `body`, a static body.
    // The mask and the body must outlive the collider.
    TerrainCollider(b2Body* body, const TerrainMask& mask, ColliderSettings settings = {});
    // Destroys the collider's fixtures.
    ~TerrainCollider();
    TerrainCollider(const TerrainCollider&) = delete;
    TerrainCollider& operator=(const TerrainCollider&) = delete;

    // Rebuilds the chunks whose outline can change when the cells of
    // `changedCells` change (the chunks they lie in and those two cells away).
    // Returns the number of chunks rebuilt, 0 when the world is locked.
    int Rebuild(const CellRect& changedCells);
    // Rebuilds the chunks left pending while the world was locked.
    int Flush();
    void RebuildAll() { Rebuild(m_mask.Bounds()); }
    // Forgets the fixtures without destroying them, for a body that went
    // first with its fixtures (its world was destroyed); nothing is built
    // afterwards, so only destroying the collider is left to do.
    void Abandon();

    // The filter and user data pointer of every fixture, now and when rebuilt.
    void SetFilter(const b2Filter& filter);
    void SetUserData(std::uintptr_t userData);

    int ChunkColumns() const { return m_columns; }
    int ChunkRows() const { return m_rows; }
    // The rectangle of chunks (columns x, rows y) that a rebuild of
    // `changedCells` covers.
    CellRect ChunksTouchedBy(const CellRect& changedCells) const;
    std::span<b2Fixture* const> ChunkFixtures(int column, int row) const;
    // The window of marching squares a chunk traces (see OutlineTracer);
    // together they cover the mask and the empty ring around it.
    CellRect ChunkWindow(int column, int row) const;
    b2Body* Body() const { return m_body; }

private:
    struct Chunk {
        std::vector<b2Fixture*> fixtures;
        bool pending = false;
    };

    Chunk& ChunkAt(int column, int row) { return m_chunks[row * m_columns + column]; }
    int ChunkOfSquare(int square, int chunks) const;
    void BuildChunk(int column, int row);
    b2Vec2 ToBody(LatticePoint p) const;
    void DestroyFixtures(Chunk& chunk);

    b2Body* m_body;
    const TerrainMask& m_mask;
    ColliderSettings m_settings;
    OutlineBuilder m_outlines;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<Chunk> m_chunks;
    std::vector<b2Vec2> m_vertices;
    bool m_abandoned = false;
};

}  // namespace engine::terrain
