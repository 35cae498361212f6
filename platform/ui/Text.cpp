/*
 * Draws a string at a point of its rectangle chosen by the alignment. Draw takes that point from
 * AlignmentFraction and the matching style from Style, and both split the same enum index into a
 * column and a row, so the order of TextAnchor's values must stay row by row, three to a row.
 */
#include "platform/ui/Text.h"

#include "platform/render/Renderer.h"

namespace engine {

namespace {
const TypeRegistration<Text> textType("Text", [](auto& t) {
    Graphic::DescribeFields(t);
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
    t.Field("lineSpacing", &Text::lineSpacing);
});
}  // namespace

glm::vec2 Text::AlignmentFraction() const {
    const int index = static_cast<int>(alignment);
    // MiddleRight is index 5: column 2 and row 1, which gives (1, 0.5), the middle of the right
    // edge.
    const int column = index % 3;
    const int row = index / 3;
    return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

TextStyle Text::Style(float width, float alpha) const {
    static constexpr HorizontalAlign HORIZONTAL[] = {HorizontalAlign::Left, HorizontalAlign::Center,
                                                     HorizontalAlign::Right};
    static constexpr VerticalAlign VERTICAL[] = {VerticalAlign::Top, VerticalAlign::Middle,
                                                 VerticalAlign::Bottom};
    const int index = static_cast<int>(alignment);
    TextStyle style;
    style.size = static_cast<float>(fontSize);
    style.color = DrawColor(alpha);
    style.align = HORIZONTAL[index % 3];
    style.verticalAlign = VERTICAL[index / 3];
    // Without wrapping the rectangle's width is not passed on; the style gets 0 instead.
    style.maxWidth = wrap ? width : 0.0f;
    style.lineSpacing = lineSpacing;
    return style;
}

void Text::Draw(Renderer& renderer, const UiRect& rect, const glm::mat3& toScreen,
                float alpha) const {
    if (text.empty()) return;
    renderer.DrawText(text, rect.PointAt(AlignmentFraction()), Style(rect.size.x, alpha), toScreen);
}

}  // namespace engine
