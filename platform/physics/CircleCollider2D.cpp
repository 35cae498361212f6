/*
 * Describes a circle to the shape builder and gives its radius to the base's change check.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace engine {

namespace {
const TypeRegistration<CircleCollider2D> circleCollider2DRegistration(
    "CircleCollider2D", [](auto& t) {
        Collider2D::DescribeFields(t);
        t.Field("radius", &CircleCollider2D::radius).WorldRange();
    });
}  // namespace

void CircleCollider2D::BuildShapes(ShapeBuilder& builder) const {
    builder.AddCircle(offset, radius);
}

void CircleCollider2D::AppendShapeKey(std::vector<float>& key) const {
    // The offset moves the circle too, but Sync appends it to the key itself.
    key.push_back(radius);
}

}  // namespace engine
