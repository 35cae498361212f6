/*
 * Describes a box collider to the type registry under its field names and hands its offset, size
 * and edge radius to the shape builder.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace engine {

namespace {
const TypeRegistration<BoxCollider2D> boxCollider2DRegistration("BoxCollider2D", [](auto& t) {
    Collider2D::DescribeFields(t);
    t.Field("size", &BoxCollider2D::size).WorldRange();
    t.Field("edgeRadius", &BoxCollider2D::edgeRadius).WorldRange();
});
}  // namespace

void BoxCollider2D::BuildShapes(ShapeBuilder& builder) const {
    builder.AddBox(offset, size, edgeRadius);
}

void BoxCollider2D::AppendShapeKey(std::vector<float>& key) const {
    // Appended in a fixed order, so keys can be compared value by value.
    key.insert(key.end(), {size.x, size.y, edgeRadius});
}

}  // namespace engine
