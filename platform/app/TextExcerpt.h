#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rp {

/// Outside text as an error line may quote it: at most `maxChars` characters (then "..."), with
/// control bytes, terminal escapes and bytes that are not UTF-8 written as \n, \t or \xNN, so a
/// hostile file can neither flood the terminal nor drive it.
std::string TextExcerpt(std::string_view text, std::size_t maxChars = 32);

/// The length of the well-formed UTF-8 sequence that starts `text`, or 0 when it starts with a
/// byte that no well-formed sequence begins with (or with nothing).
std::size_t Utf8SequenceLength(std::string_view text);

}  // namespace rp
