#pragma once
// How the fist's trail is drawn for one character: the ribbon picture and
// its tint along the line: `startColor` at the fist, `endColor` at the tail
// (the character's colour, fading out behind the fist).

#include <glm/glm.hpp>
#include <tuple>
#include <utility>

#include "platform/render/LineRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Field.h"

struct LineMaterial {
    engine::Asset<engine::Texture> texture;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};

    void ApplyTo(engine::LineRenderer& line) const;
    void ApplyTo(engine::TrailRenderer& trail) const;
};

template <>
struct engine::RecordFields<LineMaterial> {
    static constexpr auto members =
        std::make_tuple(std::pair{"texture", &LineMaterial::texture},
                        std::pair{"startColor", &LineMaterial::startColor},
                        std::pair{"endColor", &LineMaterial::endColor});
};
