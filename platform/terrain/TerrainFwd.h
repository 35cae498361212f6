#pragma once
// Forward declarations of the terrain kit, for headers that only pass these around.

namespace engine::terrain {

struct CellRect;
struct CircleStamp;
struct CutResult;
struct LatticePoint;
struct OutlinePath;
struct OutlineSettings;
struct PieceBodySettings;
struct PixelRect;
struct RgbaImage;
struct SolidGrid;
struct SplitRegion;
struct TerrainPiece;
struct TerrainSettings;
class DrillStamp;
class OutlineBuilder;
class OutlineTracer;
class PieceBuilder;
class SplitFinder;
class Terrain;
class TerrainCollider;
class TerrainMask;
class TerrainSurface;

}  // namespace engine::terrain
