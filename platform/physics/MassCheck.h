#pragma once
// Box2D asserts when a body's inertia about its centre of mass comes out at
// zero or below. It takes that inertia as the inertia about the body's
// origin less mass times the squared distance to the centre, in floats: for
// shapes far from their body for their size (an offset thousands of times
// their extent) the two are equal to the last bit, or cross. These redo
// Box2D's own float arithmetic, in its order, to tell beforehand.

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include <memory>
#include <vector>

namespace engine {

// Whether mass data Box2D's SetMassData takes keeps an inertia.
inline bool KeepsInertia(const b2MassData& data) {
    const float mass = data.mass > 0.0f ? data.mass : 1.0f;
    return data.I <= 0.0f || data.I - mass * b2Dot(data.center, data.center) > 0.0f;
}

// Whether adding `shapes` of `density` to `body` one by one, each time
// summing the fixtures from the newest as Box2D's ResetMassData does, keeps
// an inertia throughout.
inline bool KeepsInertia(const b2Body& body, const std::vector<std::unique_ptr<b2Shape>>& shapes,
                         float density) {
    std::vector<b2MassData> parts;  // in the order of the body's fixture list
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() == 0.0f) continue;
        f->GetMassData(&parts.emplace_back());
    }
    for (const auto& shape : shapes) {
        b2MassData added;
        shape->ComputeMass(&added, density);
        parts.insert(parts.begin(), added);
        b2MassData sum{0.0f, b2Vec2_zero, 0.0f};
        for (const b2MassData& part : parts) {
            sum.mass += part.mass;
            sum.center += part.mass * part.center;
            sum.I += part.I;
        }
        if (sum.mass > 0.0f) sum.center *= 1.0f / sum.mass;
        if (!KeepsInertia(sum)) return false;
    }
    return true;
}

}  // namespace engine
