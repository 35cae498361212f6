#pragma once
// The fixture-group notifications: a cut that sets a region of a
// destructible sprite loose tells every enabled component on the sprite's
// object that implements this, then the sprite's `onSplit` listeners. The
// first to Detach the region takes it (a falling piece, usually); a region
// nobody takes stays where it is, loose, as terrain.

#include "platform/terrain/SplitRegion.h"
#include "platform/terrain/components/TerrainComponentsFwd.h"

namespace engine {

class TerrainSplitHandler {
public:
    virtual void OnTerrainSplit(DestructibleSprite& terrain,
                                const terrain::SplitRegion& region) = 0;

protected:
    ~TerrainSplitHandler() = default;
};

}  // namespace engine
