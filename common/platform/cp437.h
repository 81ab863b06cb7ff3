// Conversion between the PC character set and Unicode, used only at the terminal and the
// rig's screen files.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

char32_t cp437_to_unicode(unsigned char ch);
std::string cp437_to_utf8(std::string_view cp437);
void append_utf8(std::string& out, char32_t cp);
// The CP437 code of a Unicode character, or -1.
int unicode_to_cp437(char32_t cp);

}  // namespace velmora
