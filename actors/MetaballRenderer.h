#pragma once
// Draws a stage's liquid: the children of `items` are small physics balls
// (tagged "Metaball_liquid", the tag the kill and douse rules read) whose own
// pictures are hidden, and this component draws them as one smooth blob
// through the MeshRenderer on its object. The mesh is rebuilt only in frames
// in which some ball has moved away from where the mesh shows it.
//
// `bounds` (xMin, yMin, width, height) and the mesh are in this object's own
// space, so the picture lies on the balls wherever the object is placed; the
// cells are square, so only xMin, yMin and the width count, and the rows
// reach as far up as `gridResolution` says.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MetaballField.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class MetaballRenderer : public engine::Component {
public:
    // How far a ball may stray from the picture before the mesh is rebuilt.
    static constexpr float MOVE_THRESHOLD = 0.1f;

    // Stage asset values.
    engine::Ref<engine::GameObject> items;
    glm::vec4 bounds{-3.0f, -2.0f, 6.0f, 3.0f};
    glm::vec2 gridResolution{80.0f, 80.0f};
    float radius = 0.2f;
    float sampleX = 1.0f;
    glm::vec4 fillColor{1.0f};
    glm::vec4 rimColor{1.0f};

    void Start() override;
    void LateUpdate() override;

    int NumberOfBalls() const { return static_cast<int>(_metaballs.size()); }
    const engine::Mesh& Mesh() const { return *_mesh; }
    const engine::MetaballField& Field() const { return _field; }

private:
    // Whether some ball is farther than the threshold from where the mesh shows it.
    bool AnyBallMoved();
    void RebuildMesh();
    glm::vec2 LocalPosition(const engine::GameObject& ball) const;

    std::vector<engine::Ref<engine::GameObject>> itemList;
    // Each ball where the mesh shows it.
    std::vector<engine::MetaballField::Ball> _metaballs;
    engine::MetaballField _field;
    std::shared_ptr<engine::Mesh> _mesh = std::make_shared<engine::Mesh>();
    bool firstRun = true;
};
