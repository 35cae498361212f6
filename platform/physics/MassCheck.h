#pragma once
// Box2D asserts when a body's inertia about its centre of mass comes out at
// zero or below. It takes that inertia as the inertia about the body's
// origin less mass times the squared distance to the centre, in floats: for
// shapes far from their body for their size (an offset thousands of times
// their extent) the two are nearly equal and rounding leaves nothing, or
// less. Whether a body's mass data is safe to hand over, with room for that
// rounding.

#include <box2d/b2_shape.h>

namespace engine {

// What parts of a body add up to: mass, mass-weighted centre, inertia about
// the body's origin, in doubles.
struct MassSum {
    double mass = 0.0;
    double x = 0.0;
    double y = 0.0;
    double inertia = 0.0;

    void Add(const b2MassData& part) {
        mass += part.mass;
        x += static_cast<double>(part.mass) * part.center.x;
        y += static_cast<double>(part.mass) * part.center.y;
        inertia += part.I;
    }
    // False where Box2D's float arithmetic could leave no inertia about
    // the centre; true where it takes no inertia at all (no mass).
    bool InertiaHolds() const {
        // Float rounding is a few parts in ten million of the inertia: a
        // hundred times that still passes a small piece cut from the ground
        // far from its body's origin, which has real mass and must keep it.
        constexpr double MARGIN = 1e-5;
        if (mass <= 0.0 || inertia <= 0.0) return true;
        const double central = inertia - (x * x + y * y) / mass;
        return central > MARGIN * inertia;
    }
};

}  // namespace engine
