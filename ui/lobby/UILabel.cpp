/*
 * Writes the localized text for the layout's keyword into the Text beside it on each enable;
 * without a Text nothing happens.
 */
#include "ui/lobby/UILabel.h"

#include "platform/scene/Field.h"
#include "platform/ui/Text.h"
#include "presentation/Localization.h"

namespace {
const engine::TypeRegistration<UILabel> uiLabelRegistration("UILabel", [](auto& t) {
    t.Field("keyword", &UILabel::keyword);
});
}  // namespace

void UILabel::OnEnable() {
    if (auto* text = gameObject().GetComponent<engine::Text>())
        text->text = localization::Text(keyword);
}
