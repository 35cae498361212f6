// What one frame of drawing costs on the CPU: ~300 sprites (a third of them
// turned, as ragdoll parts are), a trail, 200 particles and some text, at
// the window's opening size (540×960):
//  - with SDL's software renderer into a surface laid out as a window's;
//  - with the window's own renderer (GPU when there is one), timing the main
//    thread, when a display is available (run under xvfb-run otherwise);
//  - into a backend that only takes the triangles: our own work alone.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/sdl/SdlRenderBackend.h"

namespace {

constexpr int SPRITES = 300;
constexpr int PARTICLES = 200;
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

std::shared_ptr<engine::Texture> Disc(int size, glm::u8vec4 color) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * size * 4, 0);
    const float centre = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (std::hypot(x - centre, y - centre) > centre) continue;
            for (int k = 0; k < 4; ++k)
                pixels[(static_cast<size_t>(y) * size + x) * 4 + k] = color[k];
        }
    }
    return engine::Texture::Create(size, size, std::move(pixels));
}

// A stage-like scene: pictures of four kinds spread over the view in a few
// sorting orders, a fist with a trail, a burst of particles and labels.
struct BenchScene {
    engine::Engine engine{std::make_unique<engine::SimulatedClock>()};
    std::vector<std::shared_ptr<engine::Texture>> pictures{
        Disc(128, {59, 130, 246, 255}), Disc(128, {239, 68, 68, 255}),
        Disc(64, {250, 204, 21, 255}), Disc(128, {139, 90, 60, 255})};
    engine::GameObject* fist = nullptr;

    BenchScene() {
        engine::Scene& scene = engine.scene();
        scene.CreateObject("Camera").AddComponent<engine::Camera>();
        for (int i = 0; i < SPRITES; ++i) {
            auto& object = scene.CreateObject("Sprite");
            object.transform().SetPosition(
                // NOLINTNEXTLINE(bugprone-integer-division): i / 15 is the row, a whole number
                {-5.0f + (i % 15) * 0.7f, -9.0f + (i / 15) * 0.9f, 0.0f});
            if (i % 3 == 0) object.transform().SetAngleZ(static_cast<float>(i * 17 % 360));
            auto* sprite = object.AddComponent<engine::SpriteRenderer>();
            sprite->sprite.asset = pictures[i % pictures.size()];
            sprite->size = {0.8f, 0.8f};
            sprite->sortingOrder = i % 3;
        }
        fist = &scene.CreateObject("Fist");
        auto* trail = fist->AddComponent<engine::TrailRenderer>();
        trail->time = 0.5f;
        trail->startWidth = 0.9f;
        auto* sparks = scene.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
        sparks->emitting = false;
        sparks->lifetime = 1000.0f;
        sparks->startSpeed = 0.001f;
        sparks->radius = 4.0f;
        sparks->startSize = 0.3f;
        sparks->endSize = 0.3f;
        sparks->maxParticles = PARTICLES;
        sparks->Emit(PARTICLES);
        const char* labels[] = {"Stage 12", "Coins 1250", "Glimrath"};
        for (int i = 0; i < 3; ++i) {
            auto& object = scene.CreateObject("Label");
            object.transform().SetPosition({0.0f, 4.0f + i * 1.5f, 0.0f});
            auto* text = object.AddComponent<engine::TextRenderer>();
            text->text = labels[i];
            text->fontSize = 0.9f;
            text->sortingOrder = 10;
        }
    }

    // One frame of the game: the fist swings on, then everything is simulated.
    void Step() {
        const float angle = static_cast<float>(engine.time().frameCount) * 0.1f;
        fist->transform().SetPosition({3.0f * std::cos(angle), 3.0f * std::sin(angle), 0.0f});
        engine.RunFrame();
    }
};

// Takes the triangles and does nothing with them.
class DiscardingBackend final : public engine::RenderBackend {
public:
    glm::ivec2 SetTarget(const engine::Texture* target) override {
        return target ? glm::ivec2(target->width(), target->height()) : glm::ivec2(WIDTH, HEIGHT);
    }
    void Clear(const glm::vec4&) override {}
    void SetClip(std::optional<engine::IntRect>) override {}
    void DrawGeometry(const engine::Texture*, std::span<const engine::Vertex> vertices,
                      std::span<const int> indices) override {
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
};

void ReportFrames(benchmark::State& state, const engine::Renderer& renderer) {
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
}

// Steps and draws frames with `sdl` until the benchmark has its figures.
void DrawFrames(benchmark::State& state, SDL_Renderer* sdl, bool present) {
    BenchScene bench;
    engine::SdlRenderBackend backend(sdl);
    engine::Renderer renderer(backend);
    for (int i = 0; i < 10; ++i) bench.Step();
    for (auto _ : state) {
        bench.Step();
        renderer.ResetStats();
        backend.ClearOutput({0, 0, 0, 1});
        engine::RenderScene(bench.engine.scene(), renderer);
        if (present) {
            SDL_RenderPresent(sdl);
        } else {
            SDL_RenderFlush(sdl);
        }
    }
    ReportFrames(state, renderer);
}

void BM_DrawFrameSoftwareRenderer(benchmark::State& state) {
    // Window surfaces are 32-bit ARGB on the desktops we run on; SDL's
    // blitters are slower into other layouts.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    DrawFrames(state, sdl, false);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

void BM_DrawFrameWindowRenderer(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Glimrath bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
    // Without vsync, so the timing is the drawing and not the wait for the display.
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (sdl) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl, &info);
        state.SetLabel(std::string(info.name) + " on " + SDL_GetCurrentVideoDriver());
        DrawFrames(state, sdl, true);
        SDL_DestroyRenderer(sdl);
    } else {
        state.SkipWithError("no accelerated renderer");
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_DrawFrameWindowRenderer)->Unit(benchmark::kMillisecond);

void BM_DrawFrameGeometryOnly(benchmark::State& state) {
    BenchScene bench;
    DiscardingBackend backend;
    engine::Renderer renderer(backend);
    for (int i = 0; i < 10; ++i) bench.Step();
    for (auto _ : state) {
        bench.Step();
        renderer.ResetStats();
        engine::RenderScene(bench.engine.scene(), renderer);
    }
    ReportFrames(state, renderer);
}
BENCHMARK(BM_DrawFrameGeometryOnly)->Unit(benchmark::kMillisecond);

}  // namespace
