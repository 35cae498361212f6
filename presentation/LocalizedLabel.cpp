/*
 * Looks the keyword up again on every enable, so a label enabled after a language change gets the
 * new language, while one already showing keeps its old text.
 */
#include "presentation/LocalizedLabel.h"

#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "presentation/Localization.h"

namespace {
const engine::TypeRegistration<LocalizedLabel> localizedLabelRegistration(
    "LocalizedLabel", [](auto& t) { t.Field("keyword", &LocalizedLabel::keyword); });
}  // namespace

void LocalizedLabel::OnEnable() {
    if (auto* text = gameObject().GetComponent<engine::Text>())
        text->text = localization::Text(keyword);
}
