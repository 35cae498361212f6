/*
 * Turns the save store into one JSON document for reading, and writes nothing back. InspectSave
 * dumps the raw keys, then opens the records through the envelope, and then decodes the pair
 * lists, by mode for stars and attempts. A part that fails becomes an object with an error in its
 * own place, so the rest still shows.
 */
#include "data/inspect/InspectSave.h"

#include <string>
#include <string_view>
#include <variant>

#include "data/table/CSVRow.h"
#include "data/user/PairList.h"
#include "data/user/SaveEnvelope.h"
#include "data/user/SaveKeys.h"
#include "data/user/UserBaseItemData.h"
#include "data/user/UserData.h"
#include "data/user/UserItemData.h"
#include "data/user/UserRewardStepData.h"
#include "platform/app/Service.h"
#include "platform/store/KeyValueStore.h"

namespace {

using nlohmann::json;

json ErrorOf(const std::string& message) {
    return {{"error", message}};
}

json StoredValue(const engine::KeyValueStore::Value& value) {
    return std::visit([](const auto& v) { return json(v); }, value);
}

// A null result tells a key that is not stored from one that cannot be opened or parsed, which
// gives an error.
json InspectRecord(const engine::KeyValueStore& store,
                   const engine::Expected<SaveEnvelope>& envelope, const std::string& key) {
    if (!store.HasKey(key)) return nullptr;
    if (!envelope) return ErrorOf(envelope.error().message);
    auto text = envelope->Open(store.GetString(key));
    if (!text) return ErrorOf(text.error().message);
    json record = json::parse(*text, nullptr, false);
    if (record.is_discarded()) return ErrorOf("not JSON");
    return record;
}

// Each pair comes out as an array of two, key first; `repeated` settles which value a key listed
// twice keeps.
json InspectPairList(const std::string& text, RepeatedKey repeated) {
    auto map = ParsePairList(text, repeated);
    if (!map) return ErrorOf(map.error().message);
    json pairs = json::array();
    for (const auto& [key, value] : *map) pairs.push_back({key, value});
    return pairs;
}

// The maps saved as "{prefix}{mode}", by mode.
json InspectModeMaps(const engine::KeyValueStore& store, std::string_view prefix) {
    json modes = json::object();
    for (const std::string& key : store.Keys()) {
        if (!key.starts_with(prefix)) continue;
        // The number must be written as std::to_string writes it: the prefix followed by 1 is mode
        // 1, while 01, or 1 with more text after it, is skipped.
        const std::optional<int> mode = ParseInt32(std::string_view(key).substr(prefix.size()));
        // The damaged copies are only listed among the keys.
        if (!mode || std::to_string(*mode) != key.substr(prefix.size())) continue;
        modes[std::to_string(*mode)] =
            InspectPairList(store.GetString(key), RepeatedKey::FirstWins);
    }
    return modes;
}

}  // namespace

nlohmann::json InspectSave() {
    const engine::KeyValueStore* store = engine::Service<engine::KeyValueStore>::Get();
    if (!store) return ErrorOf("no save store");

    json keys = json::object();
    for (const std::string& key : store->Keys()) {
        if (auto value = store->Get(key)) keys[key] = StoredValue(*value);
    }

    // Built once for all records. If it fails, each record that is stored shows this error, while
    // the keys and pair lists, which do not need it, come out as usual.
    const engine::Expected<SaveEnvelope> envelope = SaveEnvelope::FromBuildSettings();
    json records = json::object();
    for (const char* key :
         {SaveRecord<UserData>::KEY, SaveRecord<UserItemData>::KEY,
          SaveRecord<UserBaseItemData>::KEY, SaveRecord<UserRewardStepData>::KEY}) {
        records[key] = InspectRecord(*store, envelope, key);
    }

    return {
        {"keys", std::move(keys)},
        {"records", std::move(records)},
        {"stars", InspectModeMaps(*store, savekey::MODE_INFO_PREFIX)},
        {"attempts", InspectModeMaps(*store, savekey::MODE_ATTEMPT_PREFIX)},
        {"challenge",
         InspectPairList(store->GetString(savekey::CHALLENGE_MODE_INFO), RepeatedKey::LastWins)},
    };
}
