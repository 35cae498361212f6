#pragma once
// Prices as the base room's buttons show them: digits grouped by thousands
// with commas ("2,000").

#include <string>

namespace pricetext {

inline std::string Thousands(int value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

}  // namespace pricetext
