/*
 * Converts between raw bytes and Base64 text, three bytes to four symbols. Encoding handles full
 * groups first and then pads the one or two bytes left over; decoding shifts symbols through a
 * small bit buffer and emits a byte whenever eight bits are ready.
 */
#include "platform/crypto/Base64.h"

#include <array>
#include <cstdint>

namespace engine::crypto {

namespace {

constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t NOT_BASE64 = 0xFF;

// Has an entry for each of the 256 byte values, so the decoder can look up any character without a
// range check.
constexpr std::array<std::uint8_t, 256> DECODE_TABLE = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(NOT_BASE64);
    for (std::size_t i = 0; i < ALPHABET.size(); ++i) {
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}();

Error DecodeError(std::string_view why, std::size_t position) {
    return Error{"Base64: " + std::string(why) + " at " + std::to_string(position)};
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to an unsigned byte keep a char of 0x80 or more from being sign-extended over
        // the other bytes of the group.
        const std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16 |
                                    static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                                    static_cast<std::uint8_t>(bytes[i + 2]);
        text += ALPHABET[group >> 18 & 63];
        text += ALPHABET[group >> 12 & 63];
        text += ALPHABET[group >> 6 & 63];
        text += ALPHABET[group & 63];
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        // The single byte "M" (77) gives the symbols 19 and 16 and then two pads: "TQ==".
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left == 2) group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        text += ALPHABET[group >> 18 & 63];
        text += ALPHABET[group >> 12 & 63];
        text += left == 2 ? ALPHABET[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

Expected<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return DecodeError("length is not a multiple of 4", text.size());
    std::size_t padding = 0;
    // The length is a multiple of four here, so a text that is not empty has a second-last
    // character. At most two "=" count as padding; an earlier one fails the table lookup.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t symbols = text.size() - padding;

    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (std::size_t i = 0; i < symbols; ++i) {
        const std::uint8_t value = DECODE_TABLE[static_cast<unsigned char>(text[i])];
        if (value == NOT_BASE64) return DecodeError("invalid character", i);
        // At most 12 bits are still needed at this point, so the mask drops only bits already
        // emitted.
        bits = (bits << 6 | value) & 0xFFFFFF;
        bitCount += 6;
        if (bitCount >= 8) {
            // For "TQ==" the buffer is 19 << 6 | 16 = 1232 with 12 bits; 1232 >> 4 = 77 is emitted
            // and the 4 bits left are zero. "TR==" would leave 1 and be refused below.
            bitCount -= 8;
            bytes += static_cast<char>(bits >> bitCount & 0xFF);
        }
    }
    // After the last symbol 2 or 4 bits are left over when padding was used.
    if ((bits & ((1u << bitCount) - 1)) != 0)
        return DecodeError("non-zero bits before padding", symbols);
    return bytes;
}

}  // namespace engine::crypto
