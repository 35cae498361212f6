#include "presentation/LineMaterial.h"

void LineMaterial::ApplyTo(engine::LineRenderer& line) const {
    // A path is drawn from its oldest point, the tail, to the fist.
    line.texture = texture;
    line.startColor = endColor;
    line.endColor = startColor;
}

void LineMaterial::ApplyTo(engine::TrailRenderer& trail) const {
    // A trail starts at its emitter, the fist.
    trail.texture = texture;
    trail.startColor = startColor;
    trail.endColor = endColor;
}
