// What the UI costs each frame on a busy screen: finding the widget under a
// pointer (done for every pointer event), drawing every canvas, and clips
// posing many objects.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiOverlay.h"

namespace {

// Creates a child of `parent` whose place and size are plain numbers in the parent's own space, so
// nested boxes can be laid out by adding offsets. The object is returned by reference for the
// caller to hang its picture, text or button on.
engine::GameObject& Box(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                        glm::vec2 at, glm::vec2 size) {
    engine::GameObject& object = scene.CreateObject(name, &parent);
    auto* rect = object.AddComponent<engine::RectTransform>();
    // Both anchors sit on one point, so the rect does not stretch with its parent and sizeDelta is
    // its whole size; with the pivot there too, `at` is the offset between the two zero corners.
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(at);
    return object;
}

// A lobby-like screen: a masked list of `cells` rows, each a picture, a
// label and a button, under a top bar, with a popup canvas over it.
void BuildScreen(engine::Scene& scene, int cells) {
    engine::GameObject& root = scene.CreateObject("UIRoot");
    root.AddComponent<engine::Canvas>();
    Box(scene, root, "Bar", {0, 0}, {1080, 200}).AddComponent<engine::Image>();
    // The list is 1500 high and rows start every 180, so rows 0 to 7 fit whole (row 7 ends at 20 +
    // 1260 + 160 = 1440) and row 8 is cut at the edge. Going from 10 rows to 50 therefore adds
    // only rows outside the mask.
    engine::GameObject& list = Box(scene, root, "List", {0, 200}, {1080, 1500});
    list.AddComponent<engine::Image>();
    list.AddComponent<engine::Mask>();
    for (int i = 0; i < cells; ++i) {
        engine::GameObject& cell =
            Box(scene, list, "Item_Stage", {40, 20.0f + 180.0f * i}, {1000, 160});
        cell.AddComponent<engine::Image>();
        Box(scene, cell, "Icon", {20, 20}, {120, 120}).AddComponent<engine::Image>();
        Box(scene, cell, "Label", {160, 20}, {500, 120}).AddComponent<engine::Text>()->text =
            "STAGE " + std::to_string(i);
        engine::GameObject& play = Box(scene, cell, "Play", {700, 20}, {260, 120});
        play.AddComponent<engine::Image>();
        play.AddComponent<engine::Button>();
    }
    // The panel spans y 1760 to 1860 and the list ends at 1700, so the popup adds a second canvas
    // without covering any row.
    engine::GameObject& popup = scene.CreateObject("UIPopup");
    popup.AddComponent<engine::Canvas>()->sortOrder = 10;
    Box(scene, popup, "Panel", {90, 1760}, {900, 100}).AddComponent<engine::Image>();
}

// Only the raycast is timed; the screen is built once before the loop. In the units BuildScreen
// uses, (800, 300) lies in row 0's Play box, which spans x 740 to 1000 and y 240 to 360, so the
// pointer is over nested widgets and not empty space.
void BM_RaycastBusyScreen(benchmark::State& state) {
    engine::Engine e(std::make_unique<engine::SimulatedClock>());
    BuildScreen(e.scene(), static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::RaycastAll(e.scene(), {800.0f, 300.0f}));
    state.SetItemsProcessed(state.iterations());
}
// The arguments reach the function as state.range(0), the number of rows.
BENCHMARK(BM_RaycastBusyScreen)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_DrawBusyScreen(benchmark::State& state) {
    engine::Engine e(std::make_unique<engine::SimulatedClock>());
    BuildScreen(e.scene(), static_cast<int>(state.range(0)));
    engine::NullRenderBackend backend;
    engine::Renderer renderer(backend);
    for (auto _ : state) {
        // All three calls are inside the timed loop, so an iteration includes flushing the
        // renderer and resetting the backend as well as walking the canvases.
        engine::UiOverlay::DrawCanvases(e.scene(), renderer);
        renderer.Flush();
        backend.Forget();
    }
    // One item is one drawn frame, so the reported items per second read as frames per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawBusyScreen)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// One clip moving, tinting and scaling 30 children, as a result screen does.
void BM_ClipPosingThirtyObjects(benchmark::State& state) {
    engine::Engine e(std::make_unique<engine::SimulatedClock>());
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Result";
    clip->length = 1.0f;
    // The benchmark library picks the number of iterations, so the clip has to repeat; one that
    // ended would leave the later frames with nothing to pose.
    clip->loop = true;
    engine::GameObject& root = e.scene().CreateObject("Result");
    for (int i = 0; i < 30; ++i) {
        // The name is used twice, for the child and as the track's path, and the two must match
        // for a track to find its object.
        const std::string name = "Star" + std::to_string(i);
        e.scene().CreateObject(name, &root).AddComponent<engine::Image>();
        // Three properties on 30 children make 90 tracks, each running from 0 to 1 over the clip's
        // one second.
        for (auto property : {engine::AnimatedProperty::Position, engine::AnimatedProperty::Scale,
                              engine::AnimatedProperty::Color}) {
            engine::ClipTrack track;
            track.path = name;
            track.property = property;
            track.keys = {{0.0f, glm::vec4(0.0f), {}}, {1.0f, glm::vec4(1.0f), {}}};
            clip->tracks.push_back(track);
        }
    }
    auto* player = root.AddComponent<engine::Animation>();
    player->clips.push_back({"Animation/Result", clip});
    player->Play();
    // Times the whole engine frame, so the figure holds the frame's fixed cost besides the clip's.
    for (auto _ : state) e.RunFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClipPosingThirtyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
