// One frame of the base room at its busiest: every slot built, ten walkers
// walking (all eight characters and two visitors), the doors working, the
// camera easing, and the room's view projecting and sorting everything it
// draws. The goal is under 0.5 ms of our own work a frame (drawing into the
// null backend: the GPU's share is not ours).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "baseroom/BaseRoom.h"
#include "baseroom/BaseRoomView.h"
#include "data/table/TableManager.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/animation/AnimationClip.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/engine/Engine.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"

namespace {

constexpr int BASE_ROOM_BENCH_VISITORS = 2;

void BM_BaseRoomFrame(benchmark::State& state) {
    singleton::ResetForNewRun();
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): SetDataFolder replaces it
    std::filesystem::path previous = engine::DataFolder();
    engine::SetDataFolder(std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets");
    engine::RegisterPrefabLoader();
    engine::RegisterTextureLoader();
    engine::RegisterAnimationClipLoader();
    {
        engine::Engine e(std::make_unique<engine::SimulatedClock>());
        TableManager::instance()->LoadGameTable([] {});
        auto spawned = engine::Instantiate(e.scene(), "Prefab/Base/BaseRoom");
        BaseRoom* room = spawned ? (*spawned)->GetComponent<BaseRoom>() : nullptr;
        if (!room) {
            state.SkipWithError("the room asset did not load");
            return;
        }
        room->Initialize();
        for (int i = 0; i < static_cast<int>(room->mainObjects.size()); ++i)
            room->GenerateItem(BaseItemType::Main, i);
        for (int i = 0; i < static_cast<int>(room->subObjects.size()); ++i)
            room->GenerateItem(BaseItemType::Sub, i);
        for (int i = 0; i < static_cast<int>(room->punchObjects.size()); ++i)
            room->GenerateItem(BaseItemType::Punch, i);
        for (const TableChInfo& ch : TableManager::instance()->ChInfoList())
            room->GenerateCharacter(ch.id);
        for (int id = 1; id <= BASE_ROOM_BENCH_VISITORS; ++id) room->GenerateVisitor(id, false);
        if (room->CharacterCount() + room->VisitorCount() != 10) {
            state.SkipWithError("ten walkers were not spawned");
            return;
        }
        e.RunFrame();
        engine::NullRenderBackend backend;
        engine::Renderer renderer(backend);
        const BaseRoomView& view = *room->roomView;
        for (auto _ : state) {
            e.RunFrame();
            view.Draw(renderer);
            renderer.Flush();
            backend.Forget();
        }
        state.counters["sprites"] = static_cast<double>(view.Collect().size());
    }
    engine::AssetDatabase::Get().Clear();
    engine::SetDataFolder(previous);
    singleton::ResetForNewRun();
}
BENCHMARK(BM_BaseRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
