// The one rule for where a line of text ends, shared by the DOS text-file reader and the
// GEDCOM reader: at CR, at LF, or at CR LF taken together. Text after the last line end is a
// last line of its own; a final line end makes no empty line after it.
#pragma once

#include <cstddef>
#include <string_view>

namespace velmora {

// The line that starts at `pos` (which must be before the end of `text`), without its line
// end; `pos` moves on to the start of the next line, or to the end of the text.
template <typename Text>
std::basic_string_view<typename Text::value_type> next_line(const Text& text, std::size_t& pos) {
    using Char = typename Text::value_type;
    const std::basic_string_view<Char> all(text);
    std::size_t end = pos;
    while (end < all.size() && all[end] != Char('\r') && all[end] != Char('\n')) ++end;
    const std::basic_string_view<Char> line = all.substr(pos, end - pos);
    pos = end < all.size() ? end + 1 : end;
    if (end < all.size() && all[end] == Char('\r') && pos < all.size() && all[pos] == Char('\n')) ++pos;
    return line;
}

}  // namespace velmora
