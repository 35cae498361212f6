/*
 * Forwards a stage marker's show and hide requests to the registered LocalizeUITextHost service,
 * passing the marker's own game object as the identity that ties the two calls together.
 */
#include "presentation/LocalizeUIText.h"

#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "presentation/LocalizeUITextHost.h"

namespace {
const engine::TypeRegistration<LocalizeUIText> localizeUITextRegistration(
    "LocalizeUIText", [](auto& t) {
        t.Field("textType", &LocalizeUIText::textType);
        t.Field("keyword", &LocalizeUIText::keyword);
    });

LocalizeUITextHost* Host() {
    LocalizeUITextHost* host = engine::Service<LocalizeUITextHost>::Get();
    if (!host) engine::log::Warning("LocalizeUIText: no screen shows localised texts");
    return host;
}
}  // namespace

void LocalizeUIText::ActiveOn() {
    if (keyword.empty()) return;
    if (LocalizeUITextHost* host = Host()) {
        host->SetLocalizeUITextOn(textType, gameObject(), keyword, transform().position());
    }
}

void LocalizeUIText::ActiveOff() {
    // Mirrors the guard in ActiveOn: a marker without a keyword asked for no text, so it has none
    // to remove and should not cause a warning.
    if (keyword.empty()) return;
    if (LocalizeUITextHost* host = Host()) host->SetLocalizeUITextOff(gameObject());
}
