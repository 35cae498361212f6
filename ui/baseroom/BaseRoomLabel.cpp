/*
 * Enabling the object looks up the text beside it and writes the localized string again, so an
 * object without a text is simply left alone.
 */
#include "ui/baseroom/BaseRoomLabel.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "presentation/Localization.h"

namespace {
const engine::TypeRegistration<BaseRoomLabel> baseRoomLabelRegistration(
    "BaseRoomLabel", [](auto& t) { t.Field("keyword", &BaseRoomLabel::keyword); });
}  // namespace

void BaseRoomLabel::OnEnable() {
    if (auto* text = gameObject().GetComponent<engine::Text>())
        text->text = localization::Text(keyword);
}
