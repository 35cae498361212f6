/*
 * Turns a set of balls into a mesh of the area where their summed field is at least 1, by marching
 * squares. Build lays out the sample grid and must run before Rebuild, which zeroes the samples of
 * the last pass, adds each ball with Splat, and has Triangulate mesh the squares touched.
 * m_drawUpdateList links the passes: it names the samples that hold a value, so the work follows
 * the area the balls reach rather than the whole grid.
 */
#include "platform/render/MetaballField.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A ball right on a sample would make the field infinite there, and the
// crossing points of its edges undefined: no sample is nearer than this
// share of a cell.
constexpr float MIN_DISTANCE_CELLS = 1e-3f;

// -1 before the edge's start, the edge's end past 1, in between along it.
float EdgeClamp(float t) {
    return t < 0.0f ? -1.0f : std::min(t, 1.0f) * 2.0f - 1.0f;
}

// Where along an edge from value `from` to value `to` the field crosses 1.
float Crossing(float from, float to) {
    // From 0.5 to 2.5 the crossing is a quarter along, (1 - 0.5) / 2 = 0.25, which EdgeClamp maps
    // to -0.5. The two values differ whenever the tables ask for an edge point, since one end is
    // inside and the other is not.
    return EdgeClamp((1.0f - from) / (to - from));
}

}  // namespace

void MetaballField::Build(glm::vec2 origin, float cellSize, int cols, int rows, Mesh& mesh) {
    m_origin = origin;
    m_gridSize = cellSize;
    m_gridSizeHalf = cellSize * 0.5f;
    m_cols = std::max(cols, 0);
    m_rows = std::max(rows, 0);
    const int cells = m_cols * m_rows;
    m_grid.assign(static_cast<size_t>(cells), GridSample{});
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            const int index = Index(c, r);
            GridSample& cell = m_grid[static_cast<size_t>(index)];
            cell.point =
                origin + glm::vec2(static_cast<float>(c), static_cast<float>(r)) * cellSize;
            // A square belongs to its top-left sample, and rows go up with y, so the last column
            // and row 0 own none.
            cell.hasSquare = c + 1 < m_cols && r > 0;
            if (!cell.hasSquare) continue;
            cell.iB = index + 1;
            cell.iC = index - m_cols;
            cell.iD = index - m_cols + 1;
        }
    }
    m_drawUpdateList.clear();
    m_drawUpdateList.reserve(static_cast<size_t>(cells));
    m_rebuild = 0;
    // Each triangle corner becomes its own vertex, so the three arrays grow equally and share a
    // capacity.
    const auto capacity = static_cast<size_t>(cells) * MAX_VERTICES_PER_SQUARE;
    mesh.Clear();
    mesh.vertices.reserve(capacity);
    mesh.colors.reserve(capacity);
    mesh.triangles.reserve(capacity);
}

int MetaballField::Nearest(float v, float start) const {
    const int index = static_cast<int>(std::floor((v - start) / m_gridSize));
    // For cell size 1 and start 0, 2.6 gives 3 and 2.5 gives 2. The result may lie outside the
    // grid, so Splat clips the range it builds from it.
    return v - (start + m_gridSize * static_cast<float>(index)) > m_gridSizeHalf ? index + 1
                                                                                 : index;
}

void MetaballField::Rebuild(std::span<const Ball> balls, float strength, Mesh& mesh) {
    // Only the squares drawn last time hold a value.
    for (const int index : m_drawUpdateList) m_grid[static_cast<size_t>(index)].sample = 0.0f;
    // The list can be emptied only after the loop above has used it to zero the samples.
    m_drawUpdateList.clear();
    ++m_rebuild;
    for (const Ball& ball : balls) Splat(ball, strength);
    mesh.Clear();
    for (const int index : m_drawUpdateList) {
        const GridSample& cell = m_grid[static_cast<size_t>(index)];
        if (cell.hasSquare) Triangulate(cell, mesh);
    }
}

void MetaballField::Splat(const Ball& ball, float strength) {
    // A radius of 2.5 cells gives 3, so samples up to 3 columns and rows either side are visited.
    const int reach = static_cast<int>(std::floor(ball.radius / m_gridSize)) + 1;
    const int col0 = Nearest(ball.position.x, m_origin.x);
    const int row0 = Nearest(ball.position.y, m_origin.y);
    // Clipped at the grid's sides: a ball by the right edge must not spill
    // into the start of the next row.
    const int colFirst = std::max(col0 - reach, 0);
    const int colLast = std::min(col0 + reach, m_cols - 1);
    const int rowFirst = std::max(row0 - reach, 0);
    const int rowLast = std::min(row0 + reach, m_rows - 1);
    // Divided by the squared distance below, this adds strength itself at a distance of one
    // radius, and more further in.
    const float weight = ball.radius * ball.radius * strength;
    const float minDistance = m_gridSize * MIN_DISTANCE_CELLS;
    const float minDistanceSquared = minDistance * minDistance;
    for (int c = colFirst; c <= colLast; ++c) {
        for (int r = rowFirst; r <= rowLast; ++r) {
            const int index = Index(c, r);
            GridSample& cell = m_grid[static_cast<size_t>(index)];
            const glm::vec2 d = cell.point - ball.position;
            cell.sample += weight / std::max(glm::dot(d, d), minDistanceSquared);
            // The stamp lists a sample once per rebuild, however many balls reach it.
            if (cell.drawnIn != m_rebuild) {
                cell.drawnIn = m_rebuild;
                m_drawUpdateList.push_back(index);
            }
        }
    }
}

void MetaballField::Triangulate(const GridSample& cell, Mesh& mesh) const {
    // The letters do not follow the cell's field names: sA is bottom-left, sB bottom-right, sC
    // top-left and sD top-right. IndexFunction takes the corners anticlockwise from bottom-left,
    // so sD goes before sC there.
    const float sA = m_grid[static_cast<size_t>(cell.iC)].sample;
    const float sB = m_grid[static_cast<size_t>(cell.iD)].sample;
    const float sD = m_grid[static_cast<size_t>(cell.iB)].sample;
    const float sC = cell.sample;
    const int squareCase = IndexFunction(sA, sB, sD, sC);
    const std::span<const MetaballDefs::Point> points = MetaballDefs::pointLookupTable[squareCase];
    const bool smooth = squareCase != 0 && squareCase != MetaballDefs::FULL_CASE;
    for (const int entry : MetaballDefs::triangleLookupTable[squareCase]) {
        MetaballDefs::Point p = points[static_cast<size_t>(entry)];
        const bool onSurface = smooth && p.code != MetaballDefs::CORNER;
        if (smooth) p = SmoothFunction(p, sA, sB, sC, sD);
        // Square-local -1..1 spans the square from its top-left sample.
        const glm::vec2 vertex(cell.point.x + (p.x + 1.0f) * m_gridSizeHalf,
                               cell.point.y + (p.y - 1.0f) * m_gridSizeHalf);
        mesh.triangles.push_back(static_cast<int>(mesh.vertices.size()));
        mesh.vertices.push_back(vertex);
        mesh.colors.push_back(onSurface ? rimColor : fillColor);
    }
}

MetaballDefs::Point MetaballField::SmoothFunction(MetaballDefs::Point p, float sA, float sB,
                                                  float sC, float sD) {
    // The first value given to Crossing belongs to the end at -1: the left end for TOP and BOTTOM,
    // the bottom end for RIGHT and LEFT.
    switch (p.code) {
        case MetaballDefs::TOP:
            p.x = Crossing(sC, sD);
            break;
        case MetaballDefs::RIGHT:
            p.y = Crossing(sB, sD);
            break;
        case MetaballDefs::BOTTOM:
            p.x = Crossing(sA, sB);
            break;
        case MetaballDefs::LEFT:
            p.y = Crossing(sA, sC);
            break;
        default:
            break;
    }
    return p;
}

int MetaballField::IndexFunction(float b0, float b1, float b2, float b3) {
    // A value of exactly 1 counts as inside. Bottom-left and top-right alone give 1 + 4 = 5, a
    // saddle.
    return (b0 >= 1.0f ? 1 : 0) + (b1 >= 1.0f ? 2 : 0) + (b2 >= 1.0f ? 4 : 0) +
           (b3 >= 1.0f ? 8 : 0);
}

}  // namespace engine
