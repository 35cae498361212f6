#pragma once
// One parsed row of a game table: column name to its typed value. A cleaned
// value that reads as a 32-bit integer is an int, else one that reads as a
// number is a float, else it stays text.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

using CSVValue = std::variant<int, float, std::string>;
using CSVRow = std::map<std::string, CSVValue, std::less<>>;

// The value as text, the way the table loaders read every column: integers in
// decimal, floats in their shortest round-trip form, text unchanged.
std::string CSVText(const CSVValue& value);

// A whole 32-bit integer: optional surrounding spaces, optional sign, digits.
std::optional<int> ParseInt32(std::string_view text);

// A decimal number ("1.5", "-2", "3e4"); names such as "inf" stay text.
std::optional<float> ParseFloat(std::string_view text);
