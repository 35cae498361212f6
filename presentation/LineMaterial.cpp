#include "presentation/LineMaterial.h"

namespace {
template <class Ribbon>
void Apply(const LineMaterial& material, Ribbon& ribbon) {
    ribbon.texture = material.texture;
    ribbon.startColor = material.startColor;
    ribbon.endColor = material.endColor;
}
}  // namespace

void LineMaterial::ApplyTo(engine::LineRenderer& line) const {
    Apply(*this, line);
}

void LineMaterial::ApplyTo(engine::TrailRenderer& trail) const {
    Apply(*this, trail);
}
