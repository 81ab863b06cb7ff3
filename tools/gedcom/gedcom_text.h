// Characters at the GEDCOM edge: the encodings a GEDCOM file may come in (found from a byte
// order mark, the HEAD.CHAR line, or the bytes themselves), Unicode to code page 437 with the
// nearest letter where the PC has none, and code page 437 to the UTF-8 an export writes.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace velmora {

enum class GedcomEncoding { kUtf8, kUtf16Le, kUtf16Be, kAnsel, kAscii, kCp1252, kCp437 };

const char* encoding_name(GedcomEncoding encoding);

struct DecodedText {
    std::string text;      // UTF-8, always well formed
    GedcomEncoding encoding = GedcomEncoding::kUtf8;
    std::string declared;  // the HEAD.CHAR value, or empty
    int bad_bytes = 0;     // bytes that did not fit the encoding (read as cp1252 or U+FFFD)
};

// The whole file as UTF-8, a byte order mark removed.
DecodedText decode_gedcom_bytes(std::string_view bytes);
// The same, taking the bytes: a file that is UTF-8 already (or ASCII) becomes the text
// without a copy, any other is freed once decoded.
DecodedText decode_gedcom_bytes(std::string&& bytes);

// Characters an import could not keep as they were: replaced by a near letter, or by "?".
struct CharacterLosses {
    struct Replacement {
        std::string became;  // the CP437 text put in its place (empty: a mark dropped)
        int count = 0;
    };
    std::map<std::u32string, Replacement> near;  // a character, or a letter with its marks
    std::map<char32_t, int> unknown;             // character -> times replaced by "?"
};

// UTF-8 text as CP437: exact where the PC has the character (a letter followed by combining
// marks is composed first), else the nearest letter, else "?".
std::string to_cp437(std::string_view utf8, CharacterLosses& losses);
// CP437 as UTF-8 for an export; 0 and 255 get characters of their own so that they come back.
std::string cp437_to_export_utf8(std::string_view cp437);

std::u32string utf8_to_unicode(std::string_view utf8);
// The number of bytes of the first n characters of UTF-8 text (all of it when shorter).
std::size_t utf8_prefix_bytes(std::string_view utf8, std::size_t n);
void append_utf8_char(std::string& out, char32_t cp);
std::string unicode_to_utf8(std::u32string_view text);

}  // namespace velmora
