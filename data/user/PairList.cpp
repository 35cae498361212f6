/*
 * Writes an OrderedIntMap as text and reads it back piece by piece; a formatted map parses to an
 * equal one, order included.
 */
#include "data/user/PairList.h"

#include "data/table/CSVRow.h"

std::string FormatPairList(const OrderedIntMap& map) {
    std::string text;
    for (const auto& [key, value] : map) {
        text += std::to_string(key);
        text += ':';
        text += std::to_string(value);
        text += '&';
    }
    return text;
}

engine::Expected<OrderedIntMap> ParsePairList(std::string_view text, RepeatedKey repeated) {
    OrderedIntMap map;
    while (!text.empty()) {
        const std::size_t end = text.find('&');
        const std::string_view piece = text.substr(0, end);
        // Without a closing '&' the rest is the last piece. "1:1&2:-1&" gives "1:1", then "2:-1",
        // and the empty remainder ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (piece.empty()) continue;
        const std::size_t colon = piece.find(':');
        const std::optional<int> key =
            colon == std::string_view::npos ? std::nullopt : ParseInt32(piece.substr(0, colon));
        const std::optional<int> value =
            colon == std::string_view::npos ? std::nullopt : ParseInt32(piece.substr(colon + 1));
        if (!key || !value)
            return engine::Error{"the piece \"" + std::string(piece) +
                                 "\" is not two integers joined by ':'"};
        // "1:5&1:7&" gives 7 with LastWins and 5 with FirstWins; in both cases the key keeps its
        // first position.
        if (repeated == RepeatedKey::LastWins) {
            map.Set(*key, *value);
        } else {
            map.Add(*key, *value);
        }
    }
    return map;
}
