/*
 * Turns UTF-8 bytes into code points in one pass. The lead byte gives the sequence length, each
 * following byte adds six bits, and the finished value is checked before it is kept. A failure
 * emits one replacement mark and advances a single byte, so decoding picks up again at the next
 * valid lead.
 */
#include "platform/render/Utf8.h"

namespace engine {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The number of bytes a sequence starting with `lead` has, 0 when invalid.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII.
    if ((lead & 0xE0) == 0xC0) return lead >= 0xC2 ? 2 : 0;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return lead <= 0xF4 ? 4 : 0;
    return 0;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        // A sequence cut off by the end of the text stops here, which keeps text[i + k] in range.
        if (length == 0 || i + length > text.size()) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // For length 2 the mask is 0x1F: bytes C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || code < SMALLEST[length] || (code >= 0xD800 && code <= 0xDFFF) ||
            code > 0x10FFFF) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

}  // namespace engine
