/*
 * Draws scenes and loose quads through a backend that records calls instead of showing them, then
 * checks the recorded vertices, clips, targets and order. Scene tests add cameras and sprites and
 * call Render, which empties the records and draws one pass. The clip and triangle tests drive the
 * renderer directly, and there BeginTarget must come first and Flush last, before the draws are
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace rendertest {
namespace {

using engine::NullRenderBackend;
using engine::Renderer;

// Finds a vertex by place, so a test need not know the order of the corners. The result points
// into the given list, and is null when no vertex lies within a thousandth of a pixel.
const engine::Vertex* CornerAt(const std::vector<engine::Vertex>& vertices, glm::vec2 position) {
    for (const auto& v : vertices) {
        if (glm::distance(v.position, position) < 1e-3f) return &v;
    }
    return nullptr;
}

// A headless engine drawing through the null backend into a 540×960 view.
class RendererTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    RendererTest() : backend({540, 960}), renderer(backend) {}

    engine::Camera& AddCamera() {
        return *scene().CreateObject("Main Camera").AddComponent<engine::Camera>();
    }
    engine::SpriteRenderer& AddSprite(glm::vec2 position,
                                      std::shared_ptr<engine::Texture> texture = nullptr) {
        auto& object = scene().CreateObject("Sprite");
        object.transform().SetPosition({position, 0});
        auto* sprite = object.AddComponent<engine::SpriteRenderer>();
        // A fixed size of one world unit keeps the layout independent of the texture's pixels.
        sprite->size = {1, 1};
        sprite->sprite.asset = std::move(texture);
        return *sprite;
    }
    void Render() {
        // Records and counters both start afresh, so a test that renders twice sees the second
        // pass alone.
        backend.Forget();
        renderer.ResetStats();
        engine::RenderScene(scene(), renderer);
    }

    // Must stay declared before the renderer, which is constructed from it.
    NullRenderBackend backend;
    Renderer renderer;
};

TEST_F(RendererTest, SpriteCornersFollowPivotScaleAndCameraAndFlipsSwapUvs) {
    AddCamera();
    auto& sprite = AddSprite({1, 1});
    sprite.size = {2, 1};
    sprite.pivot = {0, 0};
    sprite.flipX = true;
    // The scale doubles the 2 by 1 size, so the sprite reaches 4 units right and 2 up from its
    // pivot, the bottom left corner.
    sprite.gameObject().transform().SetLocalScale({2, 2, 1});
    Render();
    ASSERT_EQ(backend.draws().size(), 1u);
    const auto& v = backend.draws()[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // 50 view pixels a world unit (960 px / 19.2 units); the view's centre is (270, 480).
    const engine::Vertex* pivot = CornerAt(v, {320, 430});  // world (1, 1)
    const engine::Vertex* far = CornerAt(v, {520, 330});    // world (1 + 4, 1 + 2)
    ASSERT_TRUE(pivot && far);
    EXPECT_EQ(pivot->uv, glm::vec2(1, 1))
        << "flipped in x; the bottom edge samples the picture's last row";
    EXPECT_EQ(far->uv, glm::vec2(0, 0));
    EXPECT_EQ(v[0].position, glm::vec2(320, 330))
        << "quads start at their top left corner on the target";
    EXPECT_EQ(backend.clears().size(), 1u);
}

TEST_F(RendererTest, SameTextureSpritesShareOneCallAndTextureChangesSplitThem) {
    AddCamera();
    auto a = engine::Texture::Create(4, 4, {});
    auto b = engine::Texture::Create(4, 4, {});
    for (int i = 0; i < 10; ++i) AddSprite({0, 0}, a).sortingOrder = 0;
    Render();
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    EXPECT_EQ(renderer.stats().triangles, 20);
    // The new sprites take b, a, b, a in turn and follow the ten that use a, so the texture
    // changes four times and makes five calls.
    for (int i = 0; i < 4; ++i) AddSprite({0, 0}, i % 2 ? a : b).sortingOrder = 1;
    Render();
    EXPECT_EQ(renderer.stats().drawCalls, 5);
}

TEST_F(RendererTest, DrawingOrderIsLayerThenOrderThenCreationAndCamerasCullLayers) {
    auto& camera = AddCamera();
    auto& late = AddSprite({0, 0});
    auto& early = AddSprite({1, 0});
    auto& sameOrderLater = AddSprite({2, 0});
    auto& otherLayer = AddSprite({3, 0});
    late.sortingOrder = 5;
    early.sortingOrder = -1;
    sameOrderLater.sortingOrder = -1;
    otherLayer.sortingLayer = -1;
    otherLayer.sortingOrder = 100;
    // A mask of -1 has all bits set, so no layer is culled.
    auto order = engine::Drawable::Collect(scene(), -1);
    // The sorting layer decides first, so otherLayer leads despite its order of 100. The two
    // sprites at order -1 tie and keep their creation order, while the first sprite created comes
    // last with order 5.
    const std::vector<const engine::Drawable*> expected{&otherLayer, &early, &sameOrderLater,
                                                        &late};
    EXPECT_EQ(order, expected);

    // This is the object's layer, which the culling mask tests by bit; it is separate from the
    // sortingLayer that decides drawing order.
    early.gameObject().SetLayer(3);
    camera.cullingMask = ~(1 << 3);
    sameOrderLater.SetEnabled(false);
    order = engine::Drawable::Collect(scene(), camera.cullingMask);
    EXPECT_EQ(order, (std::vector<const engine::Drawable*>{&otherLayer, &late}));
}

TEST_F(RendererTest, RenderTargetCamerasDrawFirstIntoTheirTexture) {
    auto target = engine::Texture::CreateRenderTarget(64, 32);
    AddCamera().depth = -5;
    auto& minimap = AddCamera();
    // By depth alone this camera would draw after the one at -5; its target texture puts it first,
    // so the main view can show a finished picture.
    minimap.depth = 10;
    minimap.targetTexture.asset = target;
    minimap.backgroundColor = {1, 0, 0, 1};
    AddSprite({0, 0});
    Render();
    ASSERT_EQ(backend.clears().size(), 2u);
    EXPECT_EQ(backend.clears()[0].target, target.get());
    EXPECT_EQ(backend.clears()[0].color, glm::vec4(1, 0, 0, 1));
    // The one sprite is drawn once by each camera, first into the texture and then into the main
    // view.
    ASSERT_EQ(backend.draws().size(), 2u);
    EXPECT_EQ(backend.draws()[0].target, target.get());
    EXPECT_EQ(backend.draws()[1].target, nullptr);
    // 32 px over 19.2 units: the unit sprite is 32 / 19.2 px wide in the texture.
    const auto& v = backend.draws()[0].vertices;
    const auto [left, right] = std::minmax_element(
        v.begin(), v.end(),
        [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
    EXPECT_NEAR(right->position.x - left->position.x, 32 / 19.2f, 1e-4);
}

TEST_F(RendererTest, ASpriteShowingItsOwnCamerasTargetIsSkippedThere) {
    auto target = engine::Texture::CreateRenderTarget(16, 16);
    auto& camera = AddCamera();
    camera.targetTexture.asset = target;
    AddSprite({0, 0}, target);
    Render();
    // Drawing it would read the texture while writing to it, so the camera's pass leaves the
    // sprite out.
    EXPECT_TRUE(backend.draws().empty());
}

TEST_F(RendererTest, ClipsNestByIntersectionAndPopBack) {
    renderer.BeginTarget(nullptr);
    // From here coordinates are in a space of 1080 by 1920, half of which is the 540 by 960 view.
    renderer.SetReferenceSpace();
    const engine::Quad quad{{0, 0}, {1080, 1920}};
    renderer.PushClip({100, 100}, {500, 500});
    renderer.DrawQuad(quad);
    // Together with the outer clip this leaves x 300 to 500 and y 100 to 400, which halves to a
    // corner at (150, 50) and a size of 100 by 150.
    renderer.PushClip({300, 0}, {1080, 400});
    renderer.DrawQuad(quad);
    renderer.PushClip({900, 900}, {1000, 1000});  // outside the enclosing clip: nothing is drawn
    renderer.DrawQuad(quad);
    renderer.PopClip();
    renderer.PopClip();
    renderer.DrawQuad(quad);
    renderer.PopClip();
    renderer.DrawQuad(quad);
    renderer.Flush();
    // Five quads were asked for and the one under the empty clip is gone. The rest share a texture
    // but not a clip, so each needs its own call.
    ASSERT_EQ(backend.draws().size(), 4u);
    EXPECT_EQ(backend.draws()[0].clip,
              (engine::IntRect{50, 50, 200, 200}));  // reference pixels at half size
    EXPECT_EQ(backend.draws()[1].clip, (engine::IntRect{150, 50, 100, 150}));
    EXPECT_EQ(backend.draws()[2].clip, (engine::IntRect{50, 50, 200, 200}));
    EXPECT_EQ(backend.draws()[3].clip, std::nullopt);
}

TEST_F(RendererTest, OverlaysDrawInOrderInReferenceSpaceUntilTheirHandleGoes) {
    std::vector<int> calls;
    auto quadAt = [&](int tag) {
        // The tag is captured by value because the returned function outlives this call. The list
        // is held by reference and is declared before the handles, so it outlives them.
        return [&calls, tag](Renderer& r) {
            calls.push_back(tag);
            r.DrawQuad({{0, 0}, {1080, 1920}});
        };
    };
    // Added first yet called last, since the lower order goes first; the two overlays at -1 run in
    // the order they were added.
    Renderer::Overlay top = Renderer::AddOverlay(10, quadAt(3));
    Renderer::Overlay first = Renderer::AddOverlay(-1, quadAt(1));
    Renderer::Overlay second = Renderer::AddOverlay(-1, quadAt(2));
    // The scene has no camera here, and the overlays are drawn all the same.
    Render();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    ASSERT_FALSE(backend.draws().empty());
    const auto& v = backend.draws()[0].vertices;
    EXPECT_EQ(v[2].position, glm::vec2(540, 960)) << "reference pixels cover the whole view";
    calls.clear();
    // Two ways for an overlay to go: Reset drops this one at once, and the other leaves when the
    // handle it was moved into reaches the end of its scope. Only the second is left to draw.
    first.Reset();
    { Renderer::Overlay moved = std::move(top); }
    Render();
    EXPECT_EQ(calls, (std::vector<int>{2}));
    EXPECT_TRUE(second.active());
    EXPECT_FALSE(top.active());  // NOLINT(bugprone-use-after-move): the moved-from state is tested
}

TEST_F(RendererTest, TrianglesWithIndicesOutsideTheVerticesAreDropped) {
    renderer.BeginTarget(nullptr);
    const engine::Vertex vertices[3] = {{{0, 0}}, {{10, 0}}, {{0, 10}}};
    // Three vertices allow indices 0 to 2, so the triangle 0, 1, 3 is dropped, and the trailing 2,
    // 1 is too short to form one.
    const int indices[] = {0, 1, 2, 0, 1, 3, 2, 1};
    renderer.DrawTriangles(nullptr, vertices, indices);
    renderer.Flush();
    ASSERT_EQ(backend.draws().size(), 1u);
    EXPECT_EQ(backend.draws()[0].indices, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace rendertest
