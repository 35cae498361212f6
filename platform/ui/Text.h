#pragma once
// A line or block of text in the object's rectangle, drawn with the
// renderer's text (the game's one face, a bold rounded one): size in canvas
// pixels, colour, alignment in the rectangle, and wrapping at its width.

#include <array>
#include <string>

#include "platform/animation/NamedEnumField.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;  // lines break at spaces to fit the rectangle's width
    float lineSpacing = 1.0f;

    void Draw(Renderer& renderer, const UiRect& rect, const glm::mat3& toScreen,
              float alpha) const override;

    // The renderer's style for drawing in a rectangle `width` canvas pixels wide.
    TextStyle Style(float width, float alpha) const;
    // Where the text block's anchor sits in the rectangle, as fractions ((0, 0) top left).
    glm::vec2 AlignmentFraction() const;
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
};
template <>
struct FieldTraits<TextAnchor> : NamedEnumTraits<TextAnchor> {};

}  // namespace engine
