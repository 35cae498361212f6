#pragma once
// Opacity and input switches for a whole subtree: a popup fades with one
// alpha, and a group that is fading out can stop taking pointers.

#include "platform/animation/AnimationTargets.h"
#include "platform/scene/Component.h"

namespace engine {

class CanvasGroup final : public Component, public AlphaTarget {
public:
    float alpha = 1.0f;
    bool interactable = true;    // false: buttons and sliders below ignore presses
    bool blocksRaycasts = true;  // false: pointers pass through the subtree

    float AnimatedAlpha() const override { return alpha; }
    void SetAnimatedAlpha(float a) override { alpha = a; }
};

// Whether every group above `object` (and on it) lets its widgets be used.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine
