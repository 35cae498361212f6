/*
 * Turns the points into line edges and gives the points to the base's change check.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace engine {

namespace {
const TypeRegistration<EdgeCollider2D> edgeCollider2DRegistration("EdgeCollider2D", [](auto& t) {
    Collider2D::DescribeFields(t);
    t.Field("points", &EdgeCollider2D::points).WorldRange();
});
}  // namespace

void EdgeCollider2D::BuildShapes(ShapeBuilder& builder) const {
    // The offset is added to the points here, while Sync puts it in the key.
    builder.AddEdges(ShiftedPoints(points, offset));
}

void EdgeCollider2D::AppendShapeKey(std::vector<float>& key) const {
    AppendPoints(key, points);
}

}  // namespace engine
