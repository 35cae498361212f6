#pragma once
// A field of round blobs sampled on a square grid and drawn as one mesh by
// marching squares (MetaballDefs). A ball adds radius^2 x strength / d^2 to
// every sample within a few cells of it; where the sum reaches 1 is inside.
//
// Grid sample (col, row) sits at origin + (col, row) x cellSize and is the
// top-left corner of its square; the square's other corners are the samples
// to the right, below and below-right, so the right column and the bottom row
// have no square of their own: the mesh never reaches past the outer
// samples. Only squares near a ball are sampled and drawn, and every
// buffer is sized once in Build, so a rebuild allocates nothing.

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MetaballDefs.h"

namespace engine {

class MetaballField {
public:
    struct Ball {
        glm::vec2 position{0.0f};
        float radius = 0.0f;
    };

    // The most vertices one square can need (three triangles, none shared).
    static constexpr int MAX_VERTICES_PER_SQUARE = 9;

    glm::vec4 fillColor{1.0f};
    // Colour of the points on the surface; the fill shades into it over one cell.
    glm::vec4 rimColor{1.0f};

    // Lays out cols x rows samples and sizes `mesh` for the worst case.
    void Build(glm::vec2 origin, float cellSize, int cols, int rows, Mesh& mesh);
    // Samples the balls and writes the triangles of every square near one into `mesh`.
    void Rebuild(std::span<const Ball> balls, float strength, Mesh& mesh);

    // Moves an edge point to where the field crosses 1 along its edge; sA to
    // sD are the bottom-left, bottom-right, top-left and top-right values.
    static MetaballDefs::Point SmoothFunction(MetaballDefs::Point p, float sA, float sB, float sC,
                                              float sD);
    // The marching-squares case of the values bottom-left, bottom-right, top-right, top-left.
    static int IndexFunction(float b0, float b1, float b2, float b3);

    int Cols() const { return m_cols; }
    int Rows() const { return m_rows; }
    float CellSize() const { return m_gridSize; }
    // The field at a sample as of the last rebuild (0 far from every ball).
    float Sample(int col, int row) const { return m_grid[Index(col, row)].sample; }

private:
    struct GridSample {
        glm::vec2 point{0.0f};
        float sample = 0.0f;
        bool hasSquare = false;      // neither in the right column nor in the bottom row
        int iB = 0, iC = 0, iD = 0;  // right, lower, lower-right neighbours
        std::uint32_t drawnIn = 0;   // the rebuild that last queued this square
    };

    int Index(int col, int row) const { return col + row * m_cols; }
    // The sample nearest to `v` along one axis.
    int Nearest(float v, float start) const;
    void Splat(const Ball& ball, float strength);
    void Triangulate(const GridSample& cell, Mesh& mesh) const;

    glm::vec2 m_origin{0.0f};
    float m_gridSize = 1.0f;
    float m_gridSizeHalf = 0.5f;
    int m_cols = 0;
    int m_rows = 0;
    std::vector<GridSample> m_grid;
    std::vector<int> m_drawUpdateList;  // squares to draw this rebuild, each once
    std::uint32_t m_rebuild = 0;
};

}  // namespace engine
