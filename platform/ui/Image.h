#pragma once
// A picture (or a plain colour when it has none) filling the object's
// rectangle: stretched, nine-sliced (corners keep their size, edges and
// middle stretch), or filled part way (a bar, a gauge, a radial timer).

#include <array>
#include <glm/vec4.hpp>

#include "platform/animation/NamedEnumField.h"
#include "platform/render/Texture.h"
#include "platform/scene/Field.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the filled part starts: Horizontal uses Left or Right, Vertical
// Bottom or Top, Radial360 any of the four (the direction the sweep starts in).
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic, public PictureTarget {
public:
    Asset<Texture> sprite;
    ImageType type = ImageType::Simple;  // "imageType" in content: "type" names the component
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    // Nine-slice borders in picture pixels: left, top, right, bottom.
    glm::vec4 border{0.0f};

    void SetAnimatedPicture(const Asset<Texture>& picture) override { sprite = picture; }
    void Draw(Renderer& renderer, const UiRect& rect, const glm::mat3& toScreen,
              float alpha) const override;
};

template <>
struct EnumNames<ImageType> {
    static constexpr std::array names{"Simple", "Sliced", "Filled"};
};
template <>
struct FieldTraits<ImageType> : NamedEnumTraits<ImageType> {};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array names{"Horizontal", "Vertical", "Radial360"};
};
template <>
struct FieldTraits<FillMethod> : NamedEnumTraits<FillMethod> {};
template <>
struct EnumNames<FillOrigin> {
    static constexpr std::array names{"Left", "Right", "Bottom", "Top"};
};
template <>
struct FieldTraits<FillOrigin> : NamedEnumTraits<FillOrigin> {};

}  // namespace engine
