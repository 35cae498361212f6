#pragma once
// Lands the store's writes at the end of every frame, so a crash loses
// nothing that a frame showed the player.

#include "platform/engine/FrameSystem.h"
#include "platform/store/KeyValueStore.h"

namespace app {

class StoreCommitter final : public engine::FrameSystem {
public:
    explicit StoreCommitter(engine::KeyValueStore& store) : m_store(store) {}
    void EndFrame() override { m_store.EndFrame(); }

private:
    engine::KeyValueStore& m_store;
};

}  // namespace app
