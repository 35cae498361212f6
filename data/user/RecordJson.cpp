/*
 * Reads one JSON member into an int or a list of ints, the list going through the int reader for
 * each element. The target is assigned after the checks pass, so a failed read leaves it
 * unchanged.
 */
#include "data/user/RecordJson.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

namespace recordjson {

engine::Status ReadMember(int& value, const nlohmann::json& member) {
    if (!member.is_number_integer()) return engine::Error{"expected an integer"};
    // Positive numbers parse as unsigned; both kinds must fit an int.
    if (member.is_number_unsigned()) {
        // Compared as unsigned, because a huge value cast to a signed type could turn negative and
        // pass; 2147483648 is refused here.
        if (member.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return engine::Error{"integer out of range"};
        }
    } else if (const auto wide = member.get<std::int64_t>();
               wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        return engine::Error{"integer out of range"};
    }
    value = member.get<int>();
    return engine::Ok();
}

engine::Status ReadMember(std::vector<int>& value, const nlohmann::json& member) {
    if (!member.is_array()) return engine::Error{"expected an array"};
    // Filled aside: [1, "x"] fails with "[1]: expected an integer" and the old items stay.
    std::vector<int> items(member.size());
    for (std::size_t i = 0; i < member.size(); ++i) {
        if (engine::Status status = ReadMember(items[i], member[i]); !status) {
            return engine::Error{fmt::format("[{}]: {}", i, status.error().message)};
        }
    }
    value = std::move(items);
    return engine::Ok();
}

}  // namespace recordjson
