/*
 * Turns the points into a Box2D chain, open or closed, and gives the points and the loop flag to
 * the base's change check.
 */
#include "platform/physics/ChainCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace engine {

namespace {
const TypeRegistration<ChainCollider2D> chainCollider2DRegistration("ChainCollider2D", [](auto& t) {
    Collider2D::DescribeFields(t);
    t.Field("points", &ChainCollider2D::points).WorldRange();
    t.Field("loop", &ChainCollider2D::loop);
});
}  // namespace

void ChainCollider2D::BuildShapes(ShapeBuilder& builder) const {
    builder.AddChain(ShiftedPoints(points, offset),
                     loop ? ShapeBuilder::ChainEnds::Loop : ShapeBuilder::ChainEnds::Open);
}

void ChainCollider2D::AppendShapeKey(std::vector<float>& key) const {
    AppendPoints(key, points);
    // Toggling the loop leaves the points alone, so without this entry the old chain would stay.
    key.push_back(loop ? 1.0f : 0.0f);
}

}  // namespace engine
