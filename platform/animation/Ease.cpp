/*
 * Turns linear progress into eased progress. Only the ease-in curves are written out: Out flips
 * one end for end, and InOut joins a half-size copy to its mirror image, so a new family needs
 * just its ease-in formula and its cases in ApplyEase.
 */
#include "platform/animation/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Dips below 0 before rising: at 0.5 it gives 0.25 × (1.35079 − 1.70158), about −0.088.
float InBack(float t) {
    return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
}

// The second half of an in-out ease mirrors the first.
template <class In>
float InOut(float t, In in) {
    // With Quad, 0.25 gives 0.125 and 0.75 gives 1 − 0.125 = 0.875; the halves meet at 0.5.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}
template <class In>
float Out(float t, In in) {
    return 1.0f - in(1.0f - t);
}

float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
float Sine(float t) {
    return 1.0f - std::cos(t * std::numbers::pi_v<float> * 0.5f);
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    // The ends are exact whatever rounding the formulas do in between.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return Quad(t);
        case Ease::OutQuad:
            return Out(t, Quad);
        case Ease::InOutQuad:
            return InOut(t, Quad);
        case Ease::InCubic:
            return Cubic(t);
        case Ease::OutCubic:
            return Out(t, Cubic);
        case Ease::InOutCubic:
            return InOut(t, Cubic);
        case Ease::InSine:
            return Sine(t);
        case Ease::OutSine:
            return Out(t, Sine);
        case Ease::InOutSine:
            return InOut(t, Sine);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(t, InBack);
        case Ease::InOutBack:
            return InOut(t, InBack);
    }
    // Reached only by a value outside the named ones, which then moves linearly.
    return t;
}

}  // namespace engine
