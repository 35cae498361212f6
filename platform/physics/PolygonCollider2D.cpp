/*
 * Hands the polygon's points, shifted by the collider's offset, to the shape builder, appends the
 * same points unshifted to the shape key, and registers the type with its fields.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace engine {

namespace {
const TypeRegistration<PolygonCollider2D> polygonCollider2DRegistration(
    "PolygonCollider2D", [](auto& t) {
        Collider2D::DescribeFields(t);
        t.Field("points", &PolygonCollider2D::points).WorldRange();
    });
}  // namespace

void PolygonCollider2D::BuildShapes(ShapeBuilder& builder) const {
    builder.AddPolygon(ShiftedPoints(points, offset));
}

void PolygonCollider2D::AppendShapeKey(std::vector<float>& key) const {
    AppendPoints(key, points);
}

}  // namespace engine
