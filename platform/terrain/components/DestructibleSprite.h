#pragma once
// The destructible-sprite component: ground the game can cut. On Awake it
// makes the terrain kit's Terrain from its picture's pixels (solid where the
// alpha reaches the threshold), puts the collision outline on the static
// Box2D body of the RigidBody2D on its object as chain fixtures that report
// the object's TerrainCollider2D (both are added when the object has none),
// and draws the picture, uploading only the part a cut changed. A picture
// with a bake of its mask beside it (MaskBake.h) for the same settings is
// not decoded for its mask: its pixels are read when the ground is first
// drawn or a piece is cut out of it, so a headless run may never read them.
//
// Cuts (Stamp and the drill) are queued and applied outside the physics
// step: at the start of the next fixed step (this component's FixedUpdate,
// before Box2D steps) or in this frame's LateUpdate, whichever comes first,
// so a cut asked for in a collision handler waits for the step to end and a
// cut asked for in Update is drawn in the same frame. A cut that sets
// regions loose reports each one (see TerrainSplitHandler.h).
//
// A terrain never moves, turns or scales: it is laid out once from the
// object's position (the picture's pivot sits there) and keeps that place.

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/animation/NamedEnumField.h"
#include "platform/base/Signal.h"
#include "platform/render/Drawable.h"
#include "platform/render/Texture.h"
#include "platform/scene/Field.h"
#include "platform/terrain/Stamp.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainPiece.h"
#include "platform/terrain/components/TerrainPicture.h"

namespace engine {

class RigidBody2D;
class TerrainCollider2D;

// Which solid regions stay put when a cut separates them from the rest: those
// touching the picture's bottom row, its bottom or sides, or any edge.
enum class TerrainAnchors { Bottom, BottomAndSides, AllEdges };

class DestructibleSprite final : public Drawable {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 200.0f;  // the pictures' own resolution

    Asset<Texture> picture;  // an "Image/..." picture; nothing is built without one
    float cellsPerUnit = 32.0f;
    int alphaThreshold = 128;  // 0..255
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    glm::vec2 pivot{0.5f};  // 0..1 from the picture's bottom left, placed on the object
    TerrainAnchors anchors = TerrainAnchors::Bottom;
    glm::vec4 color{1.0f};
    glm::vec4 cutFaceColor{0.290f, 0.184f, 0.125f, 1.0f};  // #4A2F20; clear for none
    float cutFaceWidth = 0.06f;                            // world units

    // Called for every region a cut sets loose, after the handlers on the object.
    Signal<const terrain::SplitRegion&> onSplit;
    // Called once a batch of cuts is applied and its loose regions are told,
    // with the cells the batch changed.
    Signal<const terrain::CellRect&> onCut;

    // Clears a circle (a crater).
    void Stamp(glm::vec2 worldCentre, float radius);
    // A drill: stamps along the path it is moved on, evenly however it is
    // moved, until it ends. A new BeginDrill ends the one before.
    void BeginDrill(float radius);
    void DrillTo(glm::vec2 worldPoint);
    void EndDrill();
    // Applies the queued cuts now. Only call it between physics steps.
    void ApplyCuts();

    // The stage's replace: a new picture for the same ground, at the same
    // resolution or a whole multiple of it; what was cut stays cut. It
    // changes no collider, so it takes effect at once.
    Status ReplacePicture(const Asset<Texture>& newPicture);
    // Starts over from `newPicture`: mask, collider and drawing are rebuilt
    // and earlier cuts are lost. Before Awake it only sets the picture.
    void SetPicture(const Asset<Texture>& newPicture);

    // Takes a loose region out of the terrain as a piece whose picture
    // shows its cut faces. Changes the collider: call it between steps (the
    // split notifications are).
    terrain::TerrainPiece Detach(const terrain::SplitRegion& region);

    // Whether the ground is solid at a world point.
    bool IsSolid(glm::vec2 worldPoint) const;
    // The kit's terrain; null until built (or when building failed).
    const terrain::Terrain* terrain() const { return m_terrain.get(); }
    // What is drawn: the picture as cut, padded to whole cells; made when
    // first asked for.
    const std::shared_ptr<Texture>& surfaceTexture() const;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Draw(Renderer& renderer) const override;

private:
    struct Cut {
        enum class Kind { Circle, DrillStart, DrillMove, DrillEnd };
        Kind kind;
        glm::vec2 point{0.0f};
        float radius = 0.0f;
    };

    void Build();
    Expected<std::unique_ptr<terrain::Terrain>> MakeTerrain(
        RigidBody2D& body, const terrain::TerrainSettings& settings) const;
    // Destroys the terrain: its fixtures too, unless their body went first.
    void Release();
    // Whether there is a terrain whose fixtures can be changed.
    bool Ready();
    RigidBody2D* StaticBody();
    TerrainCollider2D& Collider();
    void SetAnchors();
    void MarkDirty(const terrain::CellRect& cells);
    // Uploads the cells whose pixels the texture lacks, once there is one.
    void Upload() const;
    CutFaceStyle FaceStyle() const;
    bool IsCut(int x, int y) const;
    void NotifySplits(const std::vector<terrain::SplitRegion>& regions);

    bool m_awake = false;
    std::unique_ptr<terrain::Terrain> m_terrain;
    Ref<RigidBody2D> m_body;
    Ref<TerrainCollider2D> m_collider;
    mutable std::shared_ptr<Texture> m_texture;
    std::vector<std::uint8_t> m_wasSolid;  // the mask as built, to tell cut cells
    mutable terrain::CellRect m_dirty;     // cells whose pixels the texture lacks
    std::vector<Cut> m_pending;
    std::optional<terrain::DrillStamp> m_drill;
    mutable terrain::RgbaImage m_upload;  // reused for the pixels of each upload
};

template <>
struct EnumNames<TerrainAnchors> {
    static constexpr std::array names{"Bottom", "BottomAndSides", "AllEdges"};
};
template <>
struct FieldTraits<TerrainAnchors> : NamedEnumTraits<TerrainAnchors> {};

}  // namespace engine
