/*
 * Turns arbitrary bytes into a short printable quote. TextExcerpt asks PrintableLength how many
 * bytes it may copy unchanged, which relies on Utf8SequenceLength beyond ASCII. A zero makes it
 * escape one byte and try again at the next, so it picks up valid text right after a broken
 * sequence.
 */
#include "platform/app/TextExcerpt.h"

#include <fmt/format.h>

namespace rp {

std::size_t Utf8SequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return 1;
    std::size_t length = 0;
    char32_t code = 0;
    // 0xc0 and 0xc1 could only begin overlong forms of ASCII, so two-byte leads start at 0xc2.
    if (b0 >= 0xc2 && b0 <= 0xdf) {
        length = 2;
        code = b0 & 0x1fu;
    } else if (b0 >= 0xe0 && b0 <= 0xef) {
        length = 3;
        code = b0 & 0x0fu;
    } else if (b0 >= 0xf0 && b0 <= 0xf4) {
        length = 4;
        code = b0 & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xc0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: e2 82 ac gives 0x2, 0x82, then 0x20ac.
        code = (code << 6) | (b & 0x3fu);
    }
    // The lead byte alone does not exclude these: e0 80 80 decodes to 0, and f4 90 80 80 to
    // 0x110000.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (overlong || surrogate || code > 0x10ffff) return 0;
    return length;
}

namespace {

// The length of the sequence at the start of `text` that is safe to print as it is, or 0. C1
// controls (U+0080 to U+009F) are held back with the ASCII ones: some terminals obey them.
std::size_t PrintableLength(std::string_view text) {
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return b0 >= 0x20 && b0 != 0x7f ? 1 : 0;
    const std::size_t length = Utf8SequenceLength(text);
    const bool c1 = length == 2 && b0 == 0xc2 && static_cast<unsigned char>(text[1]) < 0xa0;
    return c1 ? 0 : length;
}

}  // namespace

std::string TextExcerpt(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < text.size() && chars < maxChars) {
        const std::size_t n = PrintableLength(text.substr(i));
        if (n > 0) {
            out.append(text.substr(i, n));
        } else if (text[i] == '\n') {
            out += "\\n";
        } else if (text[i] == '\r') {
            out += "\\r";
        } else if (text[i] == '\t') {
            out += "\\t";
        } else {
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[i]));
        }
        i += n > 0 ? n : 1;
        // An escape counts as one character although it adds up to four, so the result can reach 4
        // * maxChars + 3 bytes.
        ++chars;
    }
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace rp
