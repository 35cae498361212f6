#include "data/table/CSVRow.h"

#include <cctype>
#include <charconv>
#include <system_error>

namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

std::string_view TrimWhiteSpace(std::string_view text) {
    const size_t first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
}

// from_chars takes no '+', so a leading plus is dropped here; a second sign
// after it is left for from_chars to refuse.
std::string_view DropPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

template <class Number, class... Format>
std::optional<Number> ParseWhole(std::string_view text, Format... format) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, format...);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

}  // namespace

std::string CSVText(const CSVValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                return v;
            } else {
                char buffer[32];  // enough for any int or shortest float
                return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
            }
        },
        value);
}

std::optional<int> ParseInt32(std::string_view text) {
    return ParseWhole<int>(DropPlus(TrimWhiteSpace(text)));
}

std::optional<float> ParseFloat(std::string_view text) {
    text = DropPlus(TrimWhiteSpace(text));
    // Only decimal notation counts as a number: from_chars would also take
    // "inf" and "nan", which are words in a table.
    const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
    const bool decimal = !digits.empty() && (std::isdigit(static_cast<unsigned char>(digits[0])) ||
                                             (digits[0] == '.' && digits.size() > 1 &&
                                              std::isdigit(static_cast<unsigned char>(digits[1]))));
    if (!decimal) return std::nullopt;
    return ParseWhole<float>(text, std::chars_format::general);
}
