#pragma once
// A saved record as JSON text: one object, one member per field, named as
// the field and in declaration order, with no whitespace, so the same record
// always gives the same text.
//
// Reading keeps the default of a member the text lacks and ignores members
// it does not know; a member of the wrong type is an error.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/user/SaveRecord.h"
#include "platform/base/Expected.h"

namespace recordjson {

engine::Status ReadMember(int& value, const nlohmann::json& member);
engine::Status ReadMember(std::vector<int>& value, const nlohmann::json& member);

}  // namespace recordjson

template <class Record>
std::string RecordToJson(const Record& record) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    std::apply(
        [&](const auto&... member) { ((object[member.first] = record.*member.second), ...); },
        SaveRecord<Record>::MEMBERS);
    return object.dump();
}

template <class Record>
engine::Expected<Record> RecordFromJson(std::string_view text) {
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (object.is_discarded()) return engine::Error{"not JSON"};
    if (!object.is_object()) return engine::Error{"not a JSON object"};
    Record record;
    std::string failure;
    auto read = [&](const auto& member) {
        if (!failure.empty()) return;
        const auto found = object.find(member.first);
        if (found == object.end()) return;
        if (engine::Status status = recordjson::ReadMember(record.*member.second, *found);
            !status) {
            failure = std::string("member ") + member.first + ": " + status.error().message;
        }
    };
    std::apply([&](const auto&... member) { (read(member), ...); }, SaveRecord<Record>::MEMBERS);
    if (!failure.empty()) return engine::Error{failure};
    return record;
}
