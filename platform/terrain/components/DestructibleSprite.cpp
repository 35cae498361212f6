/*
 * Turns a picture into ground that can be cut while the game runs, and draws it. Stamps and drill
 * moves are queued; ApplyCuts clears them from the mask in one batch, refreshes the terrain and
 * reports the regions that came loose. Build also records which cells began solid, so a cut can be
 * told from a gap in the picture. Changed cells gather in m_dirty until Upload copies them to the
 * texture with cut faces painted on. Listeners may destroy this component or its terrain, so both
 * are checked again after calling them.
 */
#include "platform/terrain/components/DestructibleSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/app/Service.h"
#include "platform/assets/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Renderer.h"
#include "platform/terrain/MaskBake.h"
#include "platform/terrain/components/TerrainCollider2D.h"
#include "platform/terrain/components/TerrainSplitHandler.h"

namespace engine {

namespace {

// Being at namespace scope, it is constructed during static initialisation, without a call from
// other code.
const TypeRegistration<DestructibleSprite> destructibleSpriteRegistration(
    "DestructibleSprite", [](auto& t) {
        t.Field("picture", &DestructibleSprite::picture);
        // Both size the ground's cell grid and the picture copy it is cut from.
        t.Field("cellsPerUnit", &DestructibleSprite::cellsPerUnit).Range(1.0f, 4096.0f);
        // Has no range here; Build clamps it to 0 to 255.
        t.Field("alphaThreshold", &DestructibleSprite::alphaThreshold);
        t.Field("pixelsPerUnit", &DestructibleSprite::pixelsPerUnit).Range(1.0f, 4096.0f);
        t.Field("pivot", &DestructibleSprite::pivot);
        t.Field("anchors", &DestructibleSprite::anchors);
        t.Field("color", &DestructibleSprite::color);
        t.Field("cutFaceColor", &DestructibleSprite::cutFaceColor);
        t.Field("cutFaceWidth", &DestructibleSprite::cutFaceWidth);
        Drawable::DescribeSorting(t);
    });

}  // namespace

// Safe to call before the ground exists or from a contact callback in the sense that it touches
// neither mask nor fixtures; the cut shows in IsSolid once ApplyCuts has run.
void DestructibleSprite::Stamp(glm::vec2 worldCentre, float radius) {
    m_pending.push_back({Cut::Kind::Circle, worldCentre, radius});
}

// Drill calls share the queue with stamps, so cuts are carried out in the order they were asked
// for.
void DestructibleSprite::BeginDrill(float radius) {
    m_pending.push_back({Cut::Kind::DrillStart, glm::vec2(0.0f), radius});
}

// Has an effect only if a drill is running when the queue reaches it; the radius comes from
// BeginDrill, so 0 is passed here.
void DestructibleSprite::DrillTo(glm::vec2 worldPoint) {
    m_pending.push_back({Cut::Kind::DrillMove, worldPoint, 0.0f});
}

void DestructibleSprite::EndDrill() {
    m_pending.push_back({Cut::Kind::DrillEnd, glm::vec2(0.0f), 0.0f});
}

void DestructibleSprite::Awake() {
    // From now on SetPicture rebuilds at once; before this it just stores the picture for this
    // first Build.
    m_awake = true;
    Build();
}

void DestructibleSprite::FixedUpdate() {
    ApplyCuts();
}

void DestructibleSprite::LateUpdate() {
    // Takes cuts queued since the last fixed step, and comes before Upload so that they reach the
    // texture in the same frame.
    ApplyCuts();
    Upload();
}

void DestructibleSprite::OnDestroy() {
    Release();
    // Cuts still waiting are dropped, as there is no ground left to apply them to.
    m_pending.clear();
}

void DestructibleSprite::SetPicture(const Asset<Texture>& newPicture) {
    picture = newPicture;
    // Builds fresh ground, so earlier cuts are lost; ReplacePicture is the call that keeps them.
    if (m_awake) Build();
}

RigidBody2D* DestructibleSprite::StaticBody() {
    auto* body = gameObject().GetComponent<RigidBody2D>();
    if (!body) {
        auto made = std::make_unique<RigidBody2D>();
        // Set before attaching, so the body is static from the moment it joins the object.
        made->bodyType = BodyType2D::Static;
        body = static_cast<RigidBody2D*>(gameObject().Attach(std::move(made)));
    }
    // A body that was already there is made static too, whatever type it was given.
    body->bodyType = BodyType2D::Static;
    // Acting on a body applies its fields at once, and makes the Box2D body
    // of one listed after this component, which has not awoken yet.
    body->SetVelocity(glm::vec2(0.0f));
    return body;
}

TerrainCollider2D& DestructibleSprite::Collider() {
    if (auto* collider = gameObject().GetComponent<TerrainCollider2D>()) return *collider;
    return *gameObject().AddComponent<TerrainCollider2D>();
}

void DestructibleSprite::Build() {
    // The old ground goes first, so each early return below leaves the component with no ground
    // rather than a stale one.
    Release();
    if (!picture) return;
    const std::string& name = gameObject().name();
    if (!Service<PhysicsWorld>::Get()) {
        log::Error(name + ": a destructible sprite needs a physics world");
        return;
    }
    RigidBody2D* body = StaticBody();
    // Asked after StaticBody, whose SetVelocity call is what may create the Box2D body.
    if (!body->box2dBody()) {
        log::Error(name + ": " + picture.path + ": no static body to put the ground on");
        return;
    }
    TerrainCollider2D& collider = Collider();
    const int scale = TerrainPictureScale(pixelsPerUnit, cellsPerUnit);
    terrain::TerrainSettings settings;
    // Pixels per cell must be whole, so the resolution used can differ from cellsPerUnit: 100
    // pixels per unit at a scale of 3 give about 33.3 cells per unit.
    settings.cellsPerUnit = pixelsPerUnit / static_cast<float>(scale);
    settings.pictureScale = scale;
    // Clamped before it is narrowed to a byte, where 300 would otherwise wrap round to 44.
    settings.alphaThreshold = static_cast<std::uint8_t>(std::clamp(alphaThreshold, 0, 255));
    // Places the pivot at the object's position: a 200x100 picture at 100 pixels per unit, with
    // pivot (0.5, 0.5) and position (5, 5), has its lower-left corner at (4, 4.5). Rotation is not
    // taken into account.
    settings.origin = glm::vec2(transform().position()) - pivot * picture->size() / pixelsPerUnit;
    settings.collider.friction = collider.friction;
    settings.collider.restitution = collider.bounciness;
    auto made = MakeTerrain(*body, settings);
    if (!made) {
        log::Error(name + ": " + picture.path + ": " + made.error().message);
        return;
    }
    m_terrain = std::move(made).value();
    m_body = body;
    m_collider = &collider;
    // Sets anchor bits only, so the outlines the collider has just built stay valid.
    SetAnchors();
    const terrain::TerrainMask& mask = m_terrain->Mask();
    // One byte per cell, in the mask's row order, taken before any cut; IsCut compares the current
    // mask with it.
    m_wasSolid.assign(static_cast<std::size_t>(mask.Width()) * mask.Height(), 0);
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            m_wasSolid[static_cast<std::size_t>(y) * mask.Width() + x] = mask.IsSolid(x, y) ? 1 : 0;
        }
    }
    collider.Bind(&m_terrain->Collider(), body);
}

Expected<std::unique_ptr<terrain::Terrain>> DestructibleSprite::MakeTerrain(
    RigidBody2D& body, const terrain::TerrainSettings& settings) const {
    const int scale = settings.pictureScale;
    // The picture's own pixels are let go once the terrain has its copy.
    auto pixels = [texture = picture.asset, scale]() -> Expected<terrain::RgbaImage> {
        auto image = PrepareTerrainPicture(*texture, scale);
        texture->ReleasePixels();
        return image;
    };
    // A bake lies beside the picture's file, so render targets and pictures without a path go
    // straight to their pixels.
    if (!picture->isRenderTarget() && !picture.path.empty()) {
        // Holds what the solid cells depend on besides the pixels themselves: the picture's size,
        // the scale and the threshold.
        const terrain::MaskBakeKey key{picture->width(), picture->height(), scale,
                                       settings.alphaThreshold};
        const auto file = DataFolder() / (picture.path + std::string(terrain::MASK_BAKE_EXTENSION));
        // Given an error code, exists() reports a failed lookup as false instead of throwing, so
        // that case falls back to the picture as well.
        std::error_code missing;
        if (std::filesystem::exists(file, missing)) {
            auto baked = terrain::LoadMaskBake(file, key, settings.cellsPerUnit, settings.origin);
            if (baked) {
                return terrain::Terrain::FromMask(body.box2dBody(), std::move(baked).value(),
                                                  std::move(pixels), settings);
            }
            log::Warning(gameObject().name() + ": " + baked.error().message +
                         "; the ground is built from its picture (tools/build-assets bakes it)");
        }
    }
    // Without a usable bake the mask has to come from the alpha, so the pixels are prepared at
    // once.
    auto image = pixels();
    if (!image) return image.error();
    return terrain::Terrain::FromPicture(body.box2dBody(), std::move(image).value(), settings);
}

void DestructibleSprite::Release() {
    if (!m_terrain) return;
    // The collider component lets go of its pointer before the terrain that owns the object is
    // destroyed.
    if (TerrainCollider2D* collider = m_collider.Get()) collider->Bind(nullptr, nullptr);
    // If the body has gone, its fixtures went with it; without Abandon the collider's destructor
    // would pass dead pointers to a dead body.
    if (!TerrainBodyAlive(m_body, m_terrain->Collider())) m_terrain->Collider().Abandon();
    m_terrain.reset();
    m_texture.reset();
    m_wasSolid.clear();
    m_dirty = {};
    // A drill stroke does not carry over to new ground.
    m_drill.reset();
}

bool DestructibleSprite::Ready() {
    if (!m_terrain) return false;
    // Other code can destroy the body between frames, so this is asked before the fixtures are
    // touched, not just once in Build.
    if (TerrainBodyAlive(m_body, m_terrain->Collider())) return true;
    log::Warning(gameObject().name() + ": the ground's body is gone, and the ground with it");
    Release();
    return false;
}

void DestructibleSprite::SetAnchors() {
    if (anchors == TerrainAnchors::Bottom) return;  // the bottom row always anchors
    terrain::TerrainMask& mask = m_terrain->Mask();
    // The remaining choices both anchor the left and right columns; AllEdges goes on to add the
    // top row.
    for (int y = 0; y < mask.Height(); ++y) {
        mask.SetAnchor(0, y, terrain::AnchorFlag::Set);
        mask.SetAnchor(mask.Width() - 1, y, terrain::AnchorFlag::Set);
    }
    if (anchors != TerrainAnchors::AllEdges) return;
    for (int x = 0; x < mask.Width(); ++x)
        mask.SetAnchor(x, mask.Height() - 1, terrain::AnchorFlag::Set);
}

void DestructibleSprite::ApplyCuts() {
    if (m_pending.empty()) return;
    std::vector<Cut> cuts;
    // The queue is emptied before anything is called, so cuts asked for by a listener wait for the
    // next pass instead of changing the list being walked.
    cuts.swap(m_pending);
    // Cuts taken from the queue are dropped when there is no ground.
    if (!Ready()) return;
    terrain::TerrainMask& mask = m_terrain->Mask();
    terrain::CellRect changed;
    for (const Cut& cut : cuts) {
        switch (cut.kind) {
            case Cut::Kind::Circle:
                // The cells go from the mask alone; picture, collider and splits catch up in the
                // single Refresh after the loop.
                changed = changed.Union(terrain::StampCircle(mask, {cut.point, cut.radius}));
                break;
            case Cut::Kind::DrillStart:
                // Starting again replaces a drill that is still running, so the new stroke is not
                // joined to the old one.
                m_drill.emplace(cut.radius);
                break;
            case Cut::Kind::DrillMove:
                // m_drill outlives this call, so one stroke can stretch over many frames.
                if (m_drill) changed = changed.Union(m_drill->MoveTo(mask, cut.point));
                break;
            case Cut::Kind::DrillEnd:
                m_drill.reset();
                break;
        }
    }
    // One refresh for the whole batch: a drill moved in many small steps
    // rebuilds its chunks once.
    const terrain::CutResult result = m_terrain->Refresh(changed);
    // Done before the listeners run, since after them this component may no longer exist.
    MarkDirty(result.changed);
    const Ref<DestructibleSprite> self(this);
    NotifySplits(result.splits);
    // Comes after the split reports, and is skipped if a listener destroyed the component or its
    // ground or if no cell was cleared.
    if (self && m_terrain && !result.changed.Empty()) onCut.Emit(result.changed);
}

void DestructibleSprite::NotifySplits(const std::vector<terrain::SplitRegion>& regions) {
    const Ref<DestructibleSprite> self(this);
    for (const terrain::SplitRegion& region : regions) {
        // Handlers may add or remove components, or destroy this one.
        std::vector<Ref<Component>> listeners;
        // Listed anew for each region, so a component added while one region is handled hears of
        // the next.
        for (const auto& component : gameObject().components())
            listeners.emplace_back(component.get());
        for (const Ref<Component>& listener : listeners) {
            // Asked before each listener, as the one before may have destroyed this component or
            // released the ground that `region` came from.
            if (!self || !m_terrain) return;
            Component* component = listener.Get();
            // The cast of a null pointer is null, so a listener destroyed in the meantime is
            // skipped before isActiveAndEnabled is called on it.
            auto* handler = dynamic_cast<TerrainSplitHandler*>(component);
            if (handler && component->isActiveAndEnabled()) handler->OnTerrainSplit(*this, region);
        }
        if (!self || !m_terrain) return;
        // Signalled after the components, even if one of them has already detached the region.
        onSplit.Emit(region);
    }
}

terrain::TerrainPiece DestructibleSprite::Detach(const terrain::SplitRegion& region) {
    // The caller gets an empty piece when the ground is gone.
    if (!Ready()) return {};
    terrain::TerrainPiece piece = m_terrain->Detach(region);
    MarkDirty(piece.cells);
    // The region's cells have just left the mask, so IsCut now holds for them as well. They are
    // excluded from the cut test, which leaves the cells around the piece as the ones its faces
    // are painted against.
    PaintCutFaces(
        piece.picture, piece.cells, m_terrain->Surface().Scale(), FaceStyle(),
        [&](int x, int y) { return region.Contains(x, y); },
        [&](int x, int y) { return IsCut(x, y) && !region.Contains(x, y); });
    return piece;
}

Status DestructibleSprite::ReplacePicture(const Asset<Texture>& newPicture) {
    if (!m_terrain)
        return Error{gameObject().name() + ": there is no ground to give a new picture"};
    if (!newPicture)
        return Error{gameObject().name() + ": no picture to replace the ground's with"};
    const terrain::TerrainMask& mask = m_terrain->Mask();
    // The same ground at the same or another whole number of pixels a cell.
    const int scale =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(newPicture->width()) /
                                                 static_cast<float>(mask.Width()))));
    // A picture 512 pixels wide over a mask of 256 cells is prepared at scale 2.
    auto image = PrepareTerrainPicture(*newPicture.asset, scale);
    if (!image) return image.error();
    // A size that does not fit the mask is refused there before the old picture is touched, so the
    // ground stays as it was.
    if (Status replaced = m_terrain->ReplacePicture(std::move(image).value()); !replaced) {
        return Error{newPicture.path + ": " + replaced.error().message};
    }
    // Mask, collider and m_wasSolid are left alone, which is why the cuts and their faces survive.
    picture = newPicture;
    const terrain::RgbaImage& surface = m_terrain->Surface().Picture();
    // A texture of the same size is kept and overwritten; a new one starts without pixels and is
    // filled by the Upload below. If none exists yet, surfaceTexture makes it when first asked.
    if (m_texture &&
        (surface.width != m_texture->width() || surface.height != m_texture->height())) {
        m_texture = Texture::Create(surface.width, surface.height, {});
    }
    MarkDirty(mask.Bounds());
    Upload();
    return Ok();
}

bool DestructibleSprite::IsSolid(glm::vec2 worldPoint) const {
    if (!m_terrain) return false;
    // Floored before the conversion to int, which cuts towards zero: a point at cell -0.5 would
    // otherwise become cell 0 and count as inside the ground.
    const glm::vec2 cell = glm::floor(m_terrain->Mask().WorldToCell(worldPoint));
    return m_terrain->Mask().IsSolid(static_cast<int>(cell.x), static_cast<int>(cell.y));
}

CutFaceStyle DestructibleSprite::FaceStyle() const {
    CutFaceStyle style;
    style.color = cutFaceColor;
    // Turns a width in world units into whole cells, at least one: at 32 cells per unit, 0.1 gives
    // 3 and 0.01 gives 1. A width of 0 keeps the style's default reach.
    if (m_terrain && cutFaceWidth > 0.0f) {
        style.reach = std::max(
            1, static_cast<int>(std::lround(cutFaceWidth * m_terrain->Mask().CellsPerUnit())));
    }
    return style;
}

bool DestructibleSprite::IsCut(int x, int y) const {
    const terrain::TerrainMask& mask = m_terrain->Mask();
    // Must come before the lookup, because m_wasSolid is one flat list: x = -1 would read the end
    // of the row below.
    if (!mask.Bounds().Contains(x, y)) return false;
    return m_wasSolid[static_cast<std::size_t>(y) * mask.Width() + x] != 0 && !mask.IsSolid(x, y);
}

void DestructibleSprite::MarkDirty(const terrain::CellRect& cells) {
    // Cut faces reach past the cells that changed.
    m_dirty = m_dirty.Union(cells.Expand(FaceStyle().reach));
}

const std::shared_ptr<Texture>& DestructibleSprite::surfaceTexture() const {
    // Made on first use, so ground that is never drawn needs no texture and may never read its
    // picture.
    if (!m_texture && m_terrain) {
        const terrain::RgbaImage& surface = m_terrain->Surface().Picture();
        m_texture = Texture::Create(surface.width, surface.height, surface.pixels);
        m_terrain->Surface().ClearDirty();
        // The surface has its cut cells cleared; the faces of the cuts made
        // so far are painted as they would have been, upload by upload.
        Upload();
    }
    return m_texture;
}

void DestructibleSprite::Upload() const {
    // Without a texture m_dirty is kept and goes on growing, so the first Upload after the texture
    // is made covers the cuts made until then.
    if (!m_terrain || !m_texture || m_dirty.Empty()) return;
    terrain::TerrainSurface& surface = m_terrain->Surface();
    const terrain::TerrainMask& mask = m_terrain->Mask();
    // MarkDirty widens rectangles past the mask's edge, so they are clipped before being turned
    // into pixels.
    const terrain::CellRect cells = m_dirty.Intersect(mask.Bounds());
    m_dirty = {};
    surface.ClearDirty();
    if (cells.Empty()) return;
    const terrain::PixelRect rect = surface.PixelsOf(cells);
    const terrain::RgbaImage& source = surface.Picture();
    // m_upload is a buffer kept between calls, holding just the dirty rectangle with its rows
    // packed together.
    m_upload.width = rect.width;
    m_upload.height = rect.height;
    m_upload.pixels.resize(static_cast<std::size_t>(rect.width) * rect.height * 4);
    for (int row = 0; row < rect.height; ++row) {
        // Copied row by row because the picture's rows are longer than the rectangle's unless it
        // spans the full width.
        std::memcpy(m_upload.Pixel(0, row), source.Pixel(rect.x, rect.y + row),
                    static_cast<std::size_t>(rect.width) * 4);
    }
    // Painted on the copy, not on the surface: the surface keeps its plain pixels, so faces can be
    // worked out afresh as the cut moves on and pieces are cut from unpainted ground.
    PaintCutFaces(
        m_upload, cells, surface.Scale(), FaceStyle(),
        [&](int x, int y) { return mask.IsSolid(x, y); },
        [&](int x, int y) { return IsCut(x, y); });
    if (Status uploaded =
            m_texture->UpdatePixels({rect.x, rect.y, rect.width, rect.height}, m_upload.pixels);
        !uploaded) {
        log::Error(gameObject().name() + ": " + uploaded.error().message);
    }
}

void DestructibleSprite::Draw(Renderer& renderer) const {
    // The call to surfaceTexture also creates the texture on the first draw, which lets m_texture
    // be used directly below.
    if (!m_terrain || !surfaceTexture()) return;
    const terrain::TerrainMask& mask = m_terrain->Mask();
    const glm::vec2 low = mask.Origin();
    // Taken from the mask's size rather than the texture's, so a picture with more pixels per cell
    // still covers the same area.
    const glm::vec2 high = low + glm::vec2(mask.Width(), mask.Height()) * mask.CellSize();
    // World y points up and picture rows go down, so the bottom edge samples v = 1.
    renderer.DrawQuad({low, high, m_texture.get(), {0.0f, 1.0f}, {1.0f, 0.0f}, color});
}

}  // namespace engine
