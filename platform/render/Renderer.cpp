/*
 * Turns quads, triangles and text into vertices in target pixels and gathers them until a change
 * forces a draw call. Each drawing method applies the current space, calls Batch for its texture
 * and appends to m_vertices and m_indices, which Flush hands to the backend. Whatever changes the
 * target, clip or texture, or clears, must flush first, or waiting geometry would be drawn under
 * the new state. BeginTarget comes before spaces and clips, because it resets both. Overlays sit
 * in a process-wide list that DrawOverlays walks in order.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/input/Input.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"
#include "platform/render/Utf8.h"

namespace engine {

namespace {

struct OverlayEntry {
    int id = 0;
    int order = 0;
    // Shared, so the copy of the list in DrawOverlays keeps a function alive even if its overlay
    // is removed while it runs.
    std::shared_ptr<Renderer::OverlayDraw> draw;
};

// Overlays belong to the process, not to a renderer, so the UI can register
// its canvases before the window exists and in runs without one.
std::vector<OverlayEntry>& Overlays() {
    static std::vector<OverlayEntry> overlays;
    return overlays;
}

// Starts at 1 because 0 marks a handle that holds no overlay.
int g_nextOverlayId = 1;

void RemoveOverlay(int id) {
    std::erase_if(Overlays(), [id](const OverlayEntry& entry) { return entry.id == id; });
}

}  // namespace

Renderer::Overlay& Renderer::Overlay::operator=(Overlay&& other) noexcept {
    if (this != &other) {
        // The overlay held so far is removed before the new id is taken; the self-check above
        // stops a handle from removing its own.
        Reset();
        // The source is left with 0, so its own Reset no longer removes the overlay.
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void Renderer::Overlay::Reset() {
    if (m_id != 0) RemoveOverlay(m_id);
    m_id = 0;
}

Renderer::Renderer(RenderBackend& backend) : m_backend(backend) {}

Renderer::Overlay Renderer::AddOverlay(int order, OverlayDraw draw) {
    auto& overlays = Overlays();
    const int id = g_nextOverlayId++;
    overlays.push_back({id, order, std::make_shared<OverlayDraw>(std::move(draw))});
    // Lower orders draw first and so lie beneath. The stable sort keeps overlays of equal order in
    // the order they were added.
    std::stable_sort(
        overlays.begin(), overlays.end(),
        [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    return Overlay(id);
}

void Renderer::DrawOverlays() {
    BeginTarget(nullptr);
    // An overlay may add or remove overlays while it draws.
    const std::vector<OverlayEntry> snapshot = Overlays();
    for (const OverlayEntry& entry : snapshot) {
        // An overlay removed earlier in this pass is skipped, and one added during it waits for
        // the next call.
        const auto& live = Overlays();
        if (std::none_of(live.begin(), live.end(),
                         [&](const OverlayEntry& e) { return e.id == entry.id; })) {
            continue;
        }
        // Set anew for each overlay, since the one before may have changed the space.
        SetReferenceSpace();
        (*entry.draw)(*this);
        // Each overlay starts clean even if one forgot to pop its clips.
        if (!m_clips.empty()) {
            // The geometry still waiting belongs under the leftover clip, so it is drawn before
            // that clip is lifted.
            Flush();
            m_clips.clear();
            ApplyClip();
        }
    }
    Flush();
}

void Renderer::BeginTarget(const Texture* target) {
    Flush();
    // No ApplyClip is needed, as the backend's SetTarget lifts the clip itself.
    m_clips.clear();
    m_target = target;
    m_targetSize = glm::vec2(m_backend.SetTarget(target));
    // Until a space is set, coordinates are plain target pixels.
    m_space = glm::mat3(1.0f);
}

void Renderer::Clear(const glm::vec4& color) {
    Flush();
    m_backend.Clear(color);
}

void Renderer::SetSpace(const glm::mat3& spaceToPixels) {
    // No flush is needed: waiting vertices were already turned into pixels with the old space.
    m_space = spaceToPixels;
}

void Renderer::SetReferenceSpace() {
    // Each axis has its own scale, so the reference area fills the whole target even when the
    // proportions differ.
    SetSpace(Scale2D(m_targetSize / glm::vec2(Input::REFERENCE_WIDTH, Input::REFERENCE_HEIGHT)));
}

void Renderer::Batch(const Texture* texture) {
    // Pictures of one atlas page are one texture to the backend.
    const Texture* page = texture ? &texture->page() : nullptr;
    // Null counts as a texture here, so plain colour and pictures never share a draw call.
    if (page != m_batchTexture && !m_indices.empty()) Flush();
    m_batchTexture = page;
}

void Renderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, const glm::mat3& transform) {
    // A camera cannot sample the texture it is drawing into.
    if ((texture && texture == m_target) || ClippedAway()) return;
    Batch(texture);
    const glm::mat3 toPixels = m_space * transform;
    // The caller's indices count from 0 and are shifted past the vertices already waiting: with 4
    // in the batch, 0, 1, 2 become 4, 5, 6.
    const int base = static_cast<int>(m_vertices.size());
    const int count = static_cast<int>(vertices.size());
    for (const Vertex& v : vertices) {
        m_vertices.push_back(
            {ApplyPoint(toPixels, v.position), v.color, texture ? texture->PageUv(v.uv) : v.uv});
    }
    // A triangle with an index out of range is dropped whole, and one or two indices left over at
    // the end are ignored.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const bool valid = std::all_of(indices.begin() + static_cast<std::ptrdiff_t>(t),
                                       indices.begin() + static_cast<std::ptrdiff_t>(t + 3),
                                       [count](int i) { return i >= 0 && i < count; });
        if (!valid) continue;
        for (size_t k = t; k < t + 3; ++k) m_indices.push_back(base + indices[k]);
    }
}

void Renderer::EmitQuad(const Quad& quad, const glm::mat3& toPixels) {
    if ((quad.texture && quad.texture == m_target) || ClippedAway()) return;
    Batch(quad.texture);
    const int base = static_cast<int>(m_vertices.size());
    const glm::vec2 corners[4] = {
        quad.min, {quad.max.x, quad.min.y}, quad.max, {quad.min.x, quad.max.y}};
    const glm::vec2 uvs[4] = {
        quad.uvMin, {quad.uvMax.x, quad.uvMin.y}, quad.uvMax, {quad.uvMin.x, quad.uvMax.y}};
    glm::vec2 pixels[4];
    int first = 0;
    for (int i = 0; i < 4; ++i) {
        pixels[i] = ApplyPoint(toPixels, corners[i]);
        // Pixel y grows downwards, so an upright quad's top left corner has the smallest x + y. If
        // a y-up space puts the corners at (10, 70), (110, 70), (110, 20) and (10, 20), the sums
        // are 80, 180, 130 and 30, and first is 3.
        if (pixels[i].x + pixels[i].y < pixels[first].x + pixels[first].y) first = i;
    }
    // Starting at the top left corner on the target lets SDL's software
    // renderer see an upright quad as a rectangle and copy it, at half the
    // cost of filling two triangles.
    for (int k = 0; k < 4; ++k) {
        // Wrapping round keeps the corners in sequence, each with its own uv.
        const int i = (first + k) % 4;
        m_vertices.push_back(
            {pixels[i], quad.color, quad.texture ? quad.texture->PageUv(uvs[i]) : uvs[i]});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
}

void Renderer::DrawQuad(const Quad& quad, const glm::mat3& transform) {
    EmitQuad(quad, m_space * transform);
}

void Renderer::DrawText(std::string_view text, glm::vec2 anchor, const TextStyle& style,
                        const glm::mat3& transform) {
    if (text.empty() || style.size <= 0.0f) return;
    const glm::mat3 toPixels = m_space * transform;
    const float scale = UniformScale(toPixels);
    if (scale <= 0.0f) return;
    // The font is chosen by its size on the target: size 20 at scale 1.52 asks for 30 pixels,
    // rounded from 30.4.
    Font* font = FontLibrary::Get().FontOfSize(static_cast<int>(std::lround(style.size * scale)));
    if (!font) return;
    // Upright text is drawn one font pixel to one target pixel, which keeps
    // it sharp at the cost of half a pixel of size; turned text is scaled.
    const bool upright = IsAxisAligned(toPixels);
    // With that 30 pixel font, upright text is drawn 30 pixels high, while turned text uses 20 /
    // 30 units per font pixel and keeps the exact 30.4.
    const float unitsPerPixel =
        upright ? 1.0f / scale : style.size / static_cast<float>(font->pixelSize());
    // Layout works in font pixels, so the width limit is converted from the caller's units.
    const TextBlock block =
        LayoutText(*font, text, style.align, style.maxWidth / unitsPerPixel, style.lineSpacing);
    const glm::vec2 align{AlignFactor(style.align), AlignFactor(style.verticalAlign)};
    const glm::vec2 origin = anchor - align * block.size * unitsPerPixel;
    glm::mat3 glyphToPixels = toPixels * Translation2D(origin) * Scale2D(glm::vec2(unitsPerPixel));
    if (upright) {
        const glm::vec2 at = ApplyPoint(glyphToPixels, glm::vec2(0.0f));
        // Moves the origin to a whole pixel, for instance from 10.3 to 10. The shift is multiplied
        // on the left so that it acts in target pixels.
        glyphToPixels = Translation2D(glm::round(at) - at) * glyphToPixels;
    }
    for (const PlacedGlyph& placed : block.glyphs) {
        const Texture& page = font->page(placed.glyph->page);
        const IntRect& r = placed.glyph->atlasRect;
        const glm::vec2 size{static_cast<float>(r.width), static_cast<float>(r.height)};
        const glm::vec2 uvMin =
            glm::vec2(static_cast<float>(r.x), static_cast<float>(r.y)) / page.size();
        EmitQuad({placed.topLeft, placed.topLeft + size, &page, uvMin, uvMin + size / page.size(),
                  style.color},
                 glyphToPixels);
    }
}

void Renderer::Prepare(const Texture& texture) {
    m_backend.Prepare(texture.page());
}

void Renderer::PrepareText(std::string_view text, float size) {
    // The font size follows from the current space, so this helps only if the text is later drawn
    // at the same scale.
    const float scale = UniformScale(m_space);
    // Written as a negation so that a NaN size is turned away too.
    if (text.empty() || !(size * scale > 0.0f)) return;
    Font* font = FontLibrary::Get().FontOfSize(static_cast<int>(std::lround(size * scale)));
    if (!font) return;
    // Glyphs are requested before the pages are counted, so a page this adds is uploaded as well.
    for (const char32_t code : DecodeUtf8(text)) font->GetGlyph(code);
    for (int page = 0; page < font->pageCount(); ++page) m_backend.Prepare(font->page(page));
}

void Renderer::PushClip(glm::vec2 min, glm::vec2 max) {
    Flush();
    glm::vec2 low(INFINITY);
    glm::vec2 high(-INFINITY);
    // All four corners are measured, because a turned or flipped space can make any of them the
    // outermost. The clip is the upright box around them.
    for (glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
        const glm::vec2 p = ApplyPoint(m_space, corner);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The top of the stack was already cut to the clips beneath it, so intersecting with it alone
    // is enough.
    const IntRect enclosing = m_clips.empty() ? IntRect{0, 0, static_cast<int>(m_targetSize.x),
                                                        static_cast<int>(m_targetSize.y)}
                                              : m_clips.back();
    // Rounded outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes left 10
    // and width 11.
    const int left = static_cast<int>(std::floor(low.x));
    const int top = static_cast<int>(std::floor(low.y));
    const IntRect rect{left, top, static_cast<int>(std::ceil(high.x)) - left,
                       static_cast<int>(std::ceil(high.y)) - top};
    m_clips.push_back(rect.Intersect(enclosing));
    ApplyClip();
}

void Renderer::PopClip() {
    // A pop without a matching push does nothing.
    if (m_clips.empty()) return;
    Flush();
    m_clips.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    // An empty stack lifts the clip.
    m_backend.SetClip(m_clips.empty() ? std::nullopt : std::optional<IntRect>(m_clips.back()));
}

void Renderer::Flush() {
    if (!m_indices.empty()) {
        m_backend.DrawGeometry(m_batchTexture, m_vertices, m_indices);
        ++m_stats.drawCalls;
        m_stats.triangles += static_cast<int>(m_indices.size() / 3);
    }
    // Cleared even when nothing was drawn, since vertices whose triangles were all dropped may be
    // waiting without indices.
    m_vertices.clear();
    m_indices.clear();
}

}  // namespace engine
