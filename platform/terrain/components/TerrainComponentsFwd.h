#pragma once
// Forward declarations of the terrain's scene components, for headers that only name them.

namespace engine {

class DestructibleSprite;
class TerrainCollider2D;
class TerrainPieceSpawner;
class TerrainSplitHandler;
enum class TerrainAnchors;

}  // namespace engine
