/*
 * Puts the text of a keyword into the object that textComponent refers to, trying a UI Text first
 * and a world TextRenderer second.
 */
#include "presentation/VantoroLocalizeText.h"

#include "platform/log/Log.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Field.h"
#include "platform/ui/Text.h"
#include "presentation/Localization.h"

namespace {
const engine::TypeRegistration<VantoroLocalizeText> vantoroLocalizeTextRegistration(
    "VantoroLocalizeText", [](auto& t) {
        t.Field("textComponent", &VantoroLocalizeText::textComponent);
        t.Field("parent", &VantoroLocalizeText::parent);
    });

// Writes into the first text the object carries; false when it has none.
bool WriteText(engine::GameObject& object, const std::string& text) {
    if (auto* uiText = object.GetComponent<engine::Text>()) {
        uiText->text = text;
        return true;
    }
    if (auto* worldText = object.GetComponent<engine::TextRenderer>()) {
        worldText->text = text;
        return true;
    }
    return false;
}
}  // namespace

void VantoroLocalizeText::Localize(const std::string& keyword) {
    if (localized) return;
    if (keyword.empty()) {
        engine::log::Warning("Keyword for localization is not initialized");
        return;
    }
    engine::GameObject* target = textComponent.Get();
    if (!target || !WriteText(*target, localization::Text(keyword))) {
        // Names the target if there is one and otherwise this component's own object, so the
        // message leads to the place where the reference is unset.
        engine::log::Error(
            "VantoroLocalizeText: " + (target ? target->name() : gameObject().name()) +
            " has no text component");
    }
    // Set even when nothing could be written, so a missing text component is logged once and not
    // on each later call.
    localized = true;
}
