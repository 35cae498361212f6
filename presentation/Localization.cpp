#include "presentation/Localization.h"

#include <string_view>
#include <utility>

#include "platform/app/Service.h"
#include "platform/services/PublisherKit.h"

namespace localization {

namespace {
std::string& Language() {
    static std::string language = DEFAULT_LANGUAGE;
    return language;
}

// The kit takes the first language of the file it parsed unless told
// otherwise, so it is told before every lookup (a kit may be provided after
// the language was set).
engine::PublisherKit* KitInDeviceLanguage() {
    engine::PublisherKit* kit = engine::Service<engine::PublisherKit>::Get();
    if (kit && kit->language() != Language()) kit->SetLanguage(Language());
    return kit;
}
}  // namespace

void SetDeviceLanguage(std::string language) {
    Language() = std::move(language);
    (void)KitInDeviceLanguage();
}

const std::string& DeviceLanguage() {
    return Language();
}

std::string Text(const std::string& keyword) {
    engine::PublisherKit* kit = KitInDeviceLanguage();
    return kit ? kit->Text(keyword) : keyword;
}

std::string Fill(std::string text, int value) {
    static constexpr std::string_view PLACE = "{0}";
    const std::string number = std::to_string(value);
    for (size_t at = text.find(PLACE); at != std::string::npos;
         at = text.find(PLACE, at + number.size()))
        text.replace(at, PLACE.size(), number);
    return text;
}

}  // namespace localization
