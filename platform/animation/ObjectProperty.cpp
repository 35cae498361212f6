/*
 * Maps each animated property to the transform, the active flag or the components that implement
 * the target interfaces, which are looked up afresh on each call. Reading takes the first matching
 * component, while writing reaches all of them. Both choose the same kind of target for alpha, so
 * a blend starts from the value it will replace. Pictures have no numeric form and go through
 * WritePicture.
 */
#include "platform/animation/ObjectProperty.h"

#include "platform/animation/AnimationTargets.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

// The raw pointers keep component order and are meant for use at once. A component being destroyed
// is passed over even while it is still listed.
template <class Target>
std::vector<Target*> TargetsOn(const GameObject& object) {
    std::vector<Target*> targets;
    for (const auto& component : object.components()) {
        if (auto* target = dynamic_cast<Target*>(component.get());
            target && !component->isDestroying()) {
            targets.push_back(target);
        }
    }
    return targets;
}

glm::vec3 Merge(const glm::vec3& now, const glm::vec4& value, int dimension) {
    // With dimension 2 the present z is kept: (1, 2) over (5, 6, 7) gives (1, 2, 7).
    return {value.x, value.y, dimension >= 3 ? value.z : now.z};
}

}  // namespace

glm::vec4 ReadProperty(const GameObject& object, AnimatedProperty property) {
    const Transform& t = object.transform();
    switch (property) {
        case AnimatedProperty::Position:
            return {t.localPosition(), 0.0f};
        case AnimatedProperty::Rotation:
            return {t.localAngleZ(), 0.0f, 0.0f, 0.0f};
        case AnimatedProperty::Scale:
            return {t.localScale(), 0.0f};
        case AnimatedProperty::Active:
            return {object.activeSelf() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
        case AnimatedProperty::Color: {
            const auto colors = TargetsOn<ColorTarget>(object);
            // White is the neutral value for a multiplying tint, so it stands in when nothing here
            // has a colour.
            return colors.empty() ? glm::vec4(1.0f) : colors.front()->AnimatedColor();
        }
        case AnimatedProperty::Alpha: {
            // A group comes before the colours; with neither, the object reads as fully opaque.
            if (const auto groups = TargetsOn<AlphaTarget>(object); !groups.empty()) {
                return {groups.front()->AnimatedAlpha(), 0.0f, 0.0f, 0.0f};
            }
            const auto colors = TargetsOn<ColorTarget>(object);
            return glm::vec4(colors.empty() ? 1.0f : colors.front()->AnimatedColor().a, 0.0f, 0.0f,
                             0.0f);
        }
        case AnimatedProperty::Picture:
            break;
    }
    return glm::vec4(0.0f);
}

void WriteProperty(GameObject& object, AnimatedProperty property, const glm::vec4& value,
                   int dimension) {
    Transform& t = object.transform();
    switch (property) {
        case AnimatedProperty::Position:
            t.SetLocalPosition(Merge(t.localPosition(), value, dimension));
            break;
        case AnimatedProperty::Rotation:
            t.SetLocalAngleZ(value.x);
            break;
        case AnimatedProperty::Scale:
            t.SetLocalScale(Merge(t.localScale(), value, dimension));
            break;
        case AnimatedProperty::Active:
            // The number is cut at 0.5, and SetActive is called only on a change, not each time a
            // pose is applied.
            if (object.activeSelf() != (value.x >= 0.5f)) object.SetActive(value.x >= 0.5f);
            break;
        case AnimatedProperty::Color:
            for (ColorTarget* target : TargetsOn<ColorTarget>(object))
                target->SetAnimatedColor(value);
            break;
        case AnimatedProperty::Alpha:
            if (const auto groups = TargetsOn<AlphaTarget>(object); !groups.empty()) {
                for (AlphaTarget* group : groups) group->SetAnimatedAlpha(value.x);
                break;
            }
            for (ColorTarget* target : TargetsOn<ColorTarget>(object)) {
                // The colour is read back first so that only its opacity changes and the tint
                // stays.
                glm::vec4 color = target->AnimatedColor();
                color.a = value.x;
                target->SetAnimatedColor(color);
            }
            break;
        case AnimatedProperty::Picture:
            break;
    }
}

void WritePicture(GameObject& object, const Asset<Texture>& picture) {
    for (PictureTarget* target : TargetsOn<PictureTarget>(object))
        target->SetAnimatedPicture(picture);
}

}  // namespace engine
