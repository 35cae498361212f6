#pragma once
// Base of the UI parts that draw (images, texts): a colour and whether the
// part catches pointers. Only graphics are hit by pointers; the event then
// goes to the first handler on the object or above it.

#include <glm/glm.hpp>

#include "platform/animation/AnimationTargets.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Renderer;

class Graphic : public Component, public ColorTarget {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    // Set by the widget that owns the graphic (a button's pressed or disabled
    // tint) and multiplied with `color` when drawn, so it never fights a clip
    // or a fade that animates `color`.
    glm::vec4 stateTint{1.0f};

    glm::vec4 DrawColor(float alpha) const {
        glm::vec4 c = color * stateTint;
        c.a *= alpha;
        return c;
    }

    glm::vec4 AnimatedColor() const override { return color; }
    void SetAnimatedColor(const glm::vec4& c) override { color = c; }

    // Draws the graphic filling `rect` (its own space), which `toScreen` takes
    // to reference pixels; `alpha` is that of the groups above it.
    virtual void Draw(Renderer& renderer, const UiRect& rect, const glm::mat3& toScreen,
                      float alpha) const = 0;

    // Registers the fields every graphic has, for its derived type.
    template <class Builder>
    static void DescribeFields(Builder& t) {
        t.Field("color", &Graphic::color);
        t.Field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace engine
