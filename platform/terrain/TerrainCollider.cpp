/*
 * Traces the solid cells of a mask into Box2D chain fixtures, held in a grid of chunks. Rebuild
 * turns a rectangle of changed cells into a range of chunks and marks them pending; Flush then
 * runs BuildChunk on each marked one, which swaps its old fixtures for new ones. The pending flags
 * are what carries work over a locked world. Fixture pointers belong to their chunk until they are
 * destroyed there or dropped by Abandon.
 */
#include "platform/terrain/TerrainCollider.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/terrain/OutlinePaths.h"

namespace engine::terrain {
namespace {

int ChunksFor(int cells, int chunkSize) {
    // Rounds up so that a partly filled last chunk counts: 130 cells in chunks of 64 give 193 / 64
    // = 3. No cells give no chunks.
    return (cells + chunkSize - 1) / chunkSize;
}

bool WorldLocked(const b2Body* body) {
    return body->GetWorld()->IsLocked();
}

// Box2D asserts when neighbouring chain vertices are b2_linearSlop or closer.
bool SpacedForBox2D(const std::vector<b2Vec2>& vertices, bool closed) {
    // A loop needs three vertices and a chain two; leaving here also keeps front() and back()
    // below from reading an empty list.
    if (vertices.size() < (closed ? 3u : 2u)) return false;
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        if (b2DistanceSquared(vertices[i], vertices[i - 1]) <= b2_linearSlop * b2_linearSlop) {
            return false;
        }
    }
    // A loop has one more edge, from its last vertex back to its first, which the pairwise pass
    // does not see.
    return !closed ||
           b2DistanceSquared(vertices.front(), vertices.back()) > b2_linearSlop * b2_linearSlop;
}

}  // namespace

TerrainCollider::TerrainCollider(b2Body* body, const TerrainMask& mask, ColliderSettings settings)
    : m_body(body), m_mask(mask), m_settings(settings), m_outlines(settings.outline) {
    // At least 1, because the chunk counts and ChunkOfSquare divide by it.
    m_settings.chunkSize = std::max(m_settings.chunkSize, 1);
    m_columns = ChunksFor(mask.Width(), m_settings.chunkSize);
    m_rows = ChunksFor(mask.Height(), m_settings.chunkSize);
    m_chunks.resize(static_cast<std::size_t>(m_columns) * m_rows);
    RebuildAll();
}

TerrainCollider::~TerrainCollider() {
    for (Chunk& chunk : m_chunks) DestroyFixtures(chunk);
}

int TerrainCollider::ChunkOfSquare(int square, int chunks) const {
    // Square -1, the empty ring before cell 0, belongs to the first chunk, and squares past the
    // end to the last. There must be at least one chunk, which ChunksTouchedBy ensures by
    // returning early for an empty mask.
    return std::clamp(square < 0 ? 0 : square / m_settings.chunkSize, 0, chunks - 1);
}

CellRect TerrainCollider::ChunksTouchedBy(const CellRect& changedCells) const {
    // With chunks of 64, changing cell 65 alone gives x0 - 2 = 63 in chunk 0 and x1 = 66 in chunk
    // 1, so both are rebuilt; cell 62 gives 60 and 63, so chunk 0 alone is.
    const CellRect cells = changedCells.Intersect(m_mask.Bounds());
    if (cells.Empty()) return {};
    // A cell is a corner of the squares to its lower left through upper right,
    // and a chunk also reads the squares just outside its own window for the
    // ghost vertices of its chains: one square more on either side.
    return {ChunkOfSquare(cells.x0 - 2, m_columns), ChunkOfSquare(cells.y0 - 2, m_rows),
            ChunkOfSquare(cells.x1, m_columns) + 1, ChunkOfSquare(cells.y1, m_rows) + 1};
}

CellRect TerrainCollider::ChunkWindow(int column, int row) const {
    const int size = m_settings.chunkSize;
    // Square s joins cells s and s + 1, so the first window starts at -1 and the last ends at the
    // mask's width to close outlines along the border. For 130 cells in chunks of 64 the columns
    // are -1 to 64, 64 to 128 and 128 to 130, ends excluded.
    return {column == 0 ? -1 : column * size, row == 0 ? -1 : row * size,
            std::min((column + 1) * size, m_mask.Width()),
            std::min((row + 1) * size, m_mask.Height())};
}

int TerrainCollider::Rebuild(const CellRect& changedCells) {
    const CellRect chunks = ChunksTouchedBy(changedCells);
    for (int row = chunks.y0; row < chunks.y1; ++row) {
        for (int column = chunks.x0; column < chunks.x1; ++column) {
            ChunkAt(column, row).pending = true;
        }
    }
    // Flush also takes chunks left from earlier calls, so the count can exceed the chunks marked
    // here.
    return Flush();
}

int TerrainCollider::Flush() {
    // After Abandon the body may be gone, so this test comes before m_body is used.
    if (m_abandoned) return 0;
    if (WorldLocked(m_body)) {
        engine::log::Warning(
            "terrain collider rebuild asked for during a physics step; left pending");
        return 0;
    }
    int rebuilt = 0;
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            if (!ChunkAt(column, row).pending) continue;
            BuildChunk(column, row);
            ++rebuilt;
        }
    }
    return rebuilt;
}

void TerrainCollider::Abandon() {
    // The pointers are dropped without being followed, and the destructor then finds empty lists
    // and leaves the body alone.
    m_abandoned = true;
    for (Chunk& chunk : m_chunks) {
        chunk.fixtures.clear();
        chunk.pending = false;
    }
}

void TerrainCollider::DestroyFixtures(Chunk& chunk) {
    for (b2Fixture* fixture : chunk.fixtures) m_body->DestroyFixture(fixture);
    chunk.fixtures.clear();
}

b2Vec2 TerrainCollider::ToBody(LatticePoint p) const {
    const glm::vec2 world = m_mask.CellToWorld(ToCellSpace(p));
    // Fixture shapes live in the body's frame, so the point goes from lattice to world and then
    // through the body's current transform.
    return m_body->GetLocalPoint({world.x, world.y});
}

void TerrainCollider::BuildChunk(int column, int row) {
    Chunk& chunk = ChunkAt(column, row);
    chunk.pending = false;
    DestroyFixtures(chunk);
    const CellRect window = ChunkWindow(column, row);
    const SolidGrid grid = m_mask.Grid();
    for (const OutlinePath& path :
         SplitAtWindowEdges(m_outlines.Build(grid, window), grid, window)) {
        // The buffer is a member so that its storage is reused from path to path.
        m_vertices.clear();
        for (const LatticePoint p : path.points) m_vertices.push_back(ToBody(p));
        if (!SpacedForBox2D(m_vertices, path.closed)) {
            engine::log::Warning("terrain outline of {} points too fine for Box2D; dropped",
                                 m_vertices.size());
            // Only this path is left out; the chunk's other outlines still get their fixtures.
            continue;
        }
        b2ChainShape shape;
        const auto count = static_cast<int32>(m_vertices.size());
        if (path.closed) {
            shape.CreateLoop(m_vertices.data(), count);
        } else {
            shape.CreateChain(m_vertices.data(), count, ToBody(path.before), ToBody(path.after));
        }
        b2FixtureDef def;
        // CreateFixture clones the shape, so the local one may go out of scope afterwards.
        def.shape = &shape;
        def.friction = m_settings.friction;
        def.restitution = m_settings.restitution;
        def.filter = m_settings.filter;
        def.userData.pointer = m_settings.userData;
        chunk.fixtures.push_back(m_body->CreateFixture(&def));
    }
}

void TerrainCollider::SetFilter(const b2Filter& filter) {
    // Stored as well as applied, because BuildChunk reads the settings for fixtures made later.
    m_settings.filter = filter;
    for (const Chunk& chunk : m_chunks) {
        for (b2Fixture* fixture : chunk.fixtures) fixture->SetFilterData(filter);
    }
}

void TerrainCollider::SetUserData(std::uintptr_t userData) {
    m_settings.userData = userData;
    for (const Chunk& chunk : m_chunks) {
        for (b2Fixture* fixture : chunk.fixtures) fixture->GetUserData().pointer = userData;
    }
}

std::span<b2Fixture* const> TerrainCollider::ChunkFixtures(int column, int row) const {
    // The returned span views the chunk's own list, so it must not be kept across a rebuild.
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return {};
    return m_chunks[row * m_columns + column].fixtures;
}

}  // namespace engine::terrain
