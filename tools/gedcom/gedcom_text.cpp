// Decoding GEDCOM bytes to Unicode and mapping Unicode to code page 437. The tables below are
// the ANSEL and cp1252 characters; the near letters of characters the PC cannot show come
// from common/text/near_letter.
#include "tools/gedcom/gedcom_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/platform/cp437.h"
#include "common/text/text_format.h"
#include "common/text/letter_table.h"
#include "common/text/near_letter.h"

namespace velmora {

namespace {

// Converts text between the byte encodings of GEDCOM files, Unicode and the CP437 of the PC.
// decode_gedcom_bytes picks an encoding from the byte order mark, the declared charset and the
// bytes themselves, then hands over to one decoder; those for UTF-8, UTF-16 and ANSEL also count
// what they could not read. to_cp437 works on such decoded text, joining letters with their marks
// and recording characters it could only approximate or not show. Its lookups share one set of
// tables, built on first use and constant afterwards. cp437_to_export_utf8 goes the opposite way.
constexpr char32_t kReplacement = 0xFFFD;
// Export characters for the two codes the screen shows as blanks.
constexpr char32_t kNulChar = 0x2400, kByte255Char = 0x00A0;

// ANSEL spacing characters: {byte, Unicode}
constexpr std::pair<unsigned char, char32_t> kAnselSpacing[] = {
    {0xA1, 0x0141}, {0xA2, 0x00D8}, {0xA3, 0x0110}, {0xA4, 0x00DE}, {0xA5, 0x00C6}, {0xA6, 0x0152},
    {0xA7, 0x02B9}, {0xA8, 0x00B7}, {0xA9, 0x266D}, {0xAA, 0x00AE}, {0xAB, 0x00B1}, {0xAC, 0x01A0},
    {0xAD, 0x01AF}, {0xAE, 0x02BC}, {0xB0, 0x02BB}, {0xB1, 0x0142}, {0xB2, 0x00F8}, {0xB3, 0x0111},
    {0xB4, 0x00FE}, {0xB5, 0x00E6}, {0xB6, 0x0153}, {0xB7, 0x02BA}, {0xB8, 0x0131}, {0xB9, 0x00A3},
    {0xBA, 0x00F0}, {0xBC, 0x01A1}, {0xBD, 0x01B0}, {0xBE, 0x25A1}, {0xBF, 0x25A0}, {0xC0, 0x00B0},
    {0xC1, 0x2113}, {0xC2, 0x2117}, {0xC3, 0x00A9}, {0xC4, 0x266F}, {0xC5, 0x00BF}, {0xC6, 0x00A1},
    {0xC7, 0x00DF}, {0xC8, 0x20AC}, {0xCD, 0x0065}, {0xCE, 0x006F}, {0xCF, 0x00DF},
};
// ANSEL combining marks, written before the letter they belong to: {byte, Unicode mark}
constexpr std::pair<unsigned char, char32_t> kAnselMarks[] = {
    {0xE0, 0x0309}, {0xE1, 0x0300}, {0xE2, 0x0301}, {0xE3, 0x0302}, {0xE4, 0x0303}, {0xE5, 0x0304},
    {0xE6, 0x0306}, {0xE7, 0x0307}, {0xE8, 0x0308}, {0xE9, 0x030C}, {0xEA, 0x030A}, {0xEB, 0xFE20},
    {0xEC, 0xFE21}, {0xED, 0x0315}, {0xEE, 0x030B}, {0xEF, 0x0310}, {0xF0, 0x0327}, {0xF1, 0x0328},
    {0xF2, 0x0323}, {0xF3, 0x0324}, {0xF4, 0x0325}, {0xF5, 0x0333}, {0xF6, 0x0332}, {0xF7, 0x0326},
    {0xF8, 0x031C}, {0xF9, 0x032E}, {0xFA, 0xFE22}, {0xFB, 0xFE23}, {0xFE, 0x0313},
};
// cp1252 bytes 0x80-0x9F (0 where the code page leaves the byte undefined)
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
// The ranges cover every mark that kAnselMarks can produce, so to_cp437 recognises the marks
// decode_ansel writes.
bool is_combining_mark(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0xFE20 && cp <= 0xFE2F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF);
}

struct Tables {
    std::array<int, 0x10000> cp437_of{};  // BMP character -> CP437 code, -1 none
    std::map<std::pair<char32_t, char32_t>, char32_t> composed;  // {base, mark} -> letter

    Tables() {
        cp437_of.fill(-1);
        for (int b = 255; b >= 1; --b) cp437_of[cp437_to_unicode(static_cast<unsigned char>(b))] = b;
        for (int b = 32; b < 127; ++b) cp437_of[static_cast<std::size_t>(b)] = b;
        cp437_of[kNulChar] = 0;
        cp437_of[kByte255Char] = 255;
        for (int i = 0; i < kAccentedLetterCount; ++i)
            composed.emplace(std::pair{kAccentedLetters[i].base, kAccentedLetters[i].mark}, kAccentedLetters[i].letter);
    }
    int exact(char32_t cp) const { return cp < 0x10000 ? cp437_of[cp] : -1; }
};

// The local static is built once, on the first call, and C++ makes that safe between threads;
// callers get a shared read-only reference.
const Tables& tables() {
    static const Tables t;
    return t;
}

// Reads one code point at i, which must be inside s, and moves i past it. On a malformed sequence
// it sets bad, moves i by one byte only and returns that raw byte, so the caller can reinterpret
// it and try again at the next byte. bad is never reset here. Example: C3 A9 starts with cp = 3,
// and (3 << 6) | 0x29 gives U+00E9.
char32_t read_utf8(std::string_view s, std::size_t& i, bool& bad) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) { ++i; return b; }
    if ((b & 0xE0) == 0xC0) { extra = 1; cp = b & 0x1F; }
    else if ((b & 0xF0) == 0xE0) { extra = 2; cp = b & 0x0F; }
    else if ((b & 0xF8) == 0xF0) { extra = 3; cp = b & 0x07; }
    else { bad = true; ++i; return b; }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + static_cast<std::size_t>(extra) >= s.size()) { bad = true; ++i; return b; }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) { bad = true; ++i; return b; }
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // The minimum for each length refuses overlong forms: C0 80 would decode to 0, below 0x80.
    // Values above 0x10FFFF and surrogates are no characters in UTF-8 either.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { bad = true; ++i; return b; }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Outside 0x80-0x9F a cp1252 byte equals its Unicode number. A byte the code page leaves
// undefined, such as 0x81, also passes through unchanged.
char32_t cp1252_char(unsigned char b) {
    if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0) return kCp1252High[b - 0x80];
    return b;
}

bool valid_utf8(std::string_view s, bool& has_multibyte) {
    has_multibyte = false;
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) { ++i; continue; }
        bool bad = false;
        read_utf8(s, i, bad);
        if (bad) return false;
        has_multibyte = true;
    }
    return true;
}

// Where a decoder puts its UTF-8: into the text, or only counted, so that the text is made
// once at its size (letters of two bytes can take three as UTF-8).
class Utf8Out {
public:
    explicit Utf8Out(std::string* text) : text_(text) {}
    void bytes(std::string_view b) {
        if (text_) text_->append(b);
        else size_ += b.size();
    }
    void character(char32_t cp) {
        if (text_) append_utf8_char(*text_, cp);
        else size_ += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    }
    std::size_t size() const { return size_; }

private:
    std::string* text_;
    std::size_t size_ = 0;
};

// The text a decoder makes: counted, then written.
template <typename Decoder>
std::string decoded(const Decoder& decode, int& bad_bytes) {
    Utf8Out count(nullptr);
    int ignored = 0;
    decode(count, ignored);
    std::string text;
    text.reserve(count.size());
    Utf8Out out(&text);
    decode(out, bad_bytes);
    return text;
}

void decode_utf8(std::string_view s, Utf8Out& out, int& bad_bytes) {
    for (std::size_t i = 0; i < s.size();) {
        bool bad = false;
        const std::size_t at = i;
        const char32_t cp = read_utf8(s, i, bad);
        // A byte that is not UTF-8 is most likely a cp1252 letter of a file that mixes both.
        if (bad) { ++bad_bytes; out.character(cp1252_char(static_cast<unsigned char>(cp))); }
        else out.bytes(s.substr(at, i - at));
    }
}

void decode_utf16(std::string_view s, bool little_endian, Utf8Out& out, int& bad_bytes) {
    const auto unit = [&](std::size_t k) {
        const auto lo = static_cast<unsigned char>(s[k + (little_endian ? 0 : 1)]);
        const auto hi = static_cast<unsigned char>(s[k + (little_endian ? 1 : 0)]);
        return static_cast<char32_t>(hi << 8 | lo);
    };
    std::size_t i = 0;
    for (; i + 1 < s.size(); i += 2) {
        char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out.character(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF) { ++bad_bytes; u = kReplacement; }
        out.character(u);
    }
    if (i < s.size()) ++bad_bytes;  // an odd byte at the end
}

void decode_ansel(std::string_view s, Utf8Out& out, int& bad_bytes) {
    std::string marks;  // marks waiting for their letter, as UTF-8
    for (const char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        // A mark at the end of a line has no letter: it stays on its line, alone.
        if ((b == '\r' || b == '\n') && !marks.empty()) {
            out.bytes(marks);
            marks.clear();
        }
        if (b < 0x80) {
            out.character(b);
            out.bytes(marks);  // Unicode puts the marks after the letter
            marks.clear();
            continue;
        }
        const auto mark = std::find_if(std::begin(kAnselMarks), std::end(kAnselMarks), [b](const auto& m) { return m.first == b; });
        if (mark != std::end(kAnselMarks)) { append_utf8_char(marks, mark->second); continue; }
        const auto spacing = std::find_if(std::begin(kAnselSpacing), std::end(kAnselSpacing), [b](const auto& m) { return m.first == b; });
        if (spacing != std::end(kAnselSpacing)) out.character(spacing->second);
        else { ++bad_bytes; out.character(kReplacement); }
        out.bytes(marks);
        marks.clear();
    }
}

void decode_single_bytes(std::string_view s, GedcomEncoding encoding, Utf8Out& out) {
    for (const char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        if (encoding == GedcomEncoding::kCp437) out.character(b < 32 || b == 127 ? char32_t{b} : cp437_to_unicode(b));
        else out.character(cp1252_char(b));
    }
}

// The next character of UTF-8 text. Text the import made itself is well formed, except that
// a note's "&#xD800;" may have put a surrogate in, which is taken as that one character;
// any other byte that is not UTF-8 is read as cp1252, as in a file.
char32_t next_char(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0; };
    if (byte(i) == 0xED && (byte(i + 1) & 0xE0) == 0xA0 && (byte(i + 2) & 0xC0) == 0x80) {
        const char32_t cp = 0xD000 | (byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F);
        i += 3;
        return cp;
    }
    bool bad = false;
    const char32_t cp = read_utf8(s, i, bad);
    return bad ? cp1252_char(static_cast<unsigned char>(cp)) : cp;
}

// The value of the first "1 CHAR" line of the header, read as ASCII.
std::string declared_charset(std::string_view s) {
    std::size_t pos = 0;
    // The limit bounds the search in a file that is not GEDCOM. CR LF counts as two lines here,
    // since the LF ends an empty one.
    for (int lines = 0; pos < s.size() && lines < 200; ++lines) {
        std::size_t end = s.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = s.size();
        std::string_view line = s.substr(pos, end - pos);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // The first line is exempt, because it is normally the "0 HEAD" that opens the header.
        if (lines > 0 && line.starts_with("0 ")) break;  // the header has ended
        if (line.starts_with("1 CHAR ")) {
            std::string value(line.substr(7));
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
            return value;
        }
        pos = end + 1;
    }
    return {};
}

// Declared names: {HEAD.CHAR value in capitals, encoding}
constexpr std::pair<const char*, GedcomEncoding> kCharsets[] = {
    {"UTF-8", GedcomEncoding::kUtf8},       {"UTF8", GedcomEncoding::kUtf8},
    {"UNICODE", GedcomEncoding::kUtf8},     {"ANSEL", GedcomEncoding::kAnsel},
    {"ASCII", GedcomEncoding::kAscii},      {"ANSI", GedcomEncoding::kCp1252},
    {"WINDOWS", GedcomEncoding::kCp1252},   {"CP1252", GedcomEncoding::kCp1252},
    {"WINDOWS-1252", GedcomEncoding::kCp1252}, {"ISO-8859-1", GedcomEncoding::kCp1252},
    {"ISO8859-1", GedcomEncoding::kCp1252}, {"LATIN1", GedcomEncoding::kCp1252},
    {"IBMPC", GedcomEncoding::kCp437},      {"IBM PC", GedcomEncoding::kCp437},
    {"CP437", GedcomEncoding::kCp437},      {"IBM WINDOWS", GedcomEncoding::kCp1252},
};

}  // namespace

const char* encoding_name(GedcomEncoding encoding) {
    switch (encoding) {
        case GedcomEncoding::kUtf8: return "UTF-8";
        case GedcomEncoding::kUtf16Le: return "UTF-16LE";
        case GedcomEncoding::kUtf16Be: return "UTF-16BE";
        case GedcomEncoding::kAnsel: return "ANSEL";
        case GedcomEncoding::kAscii: return "ASCII";
        case GedcomEncoding::kCp1252: return "ANSI (cp1252)";
        case GedcomEncoding::kCp437: return "IBM PC (cp437)";
    }
    return "?";
}

DecodedText decode_gedcom_bytes(std::string_view bytes) { return decode_gedcom_bytes(std::string(bytes)); }

DecodedText decode_gedcom_bytes(std::string&& bytes) {
    DecodedText d;
    const auto at = [&](std::size_t k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0x100; };
    // The bytes themselves are the text when they are UTF-8 already; any other way, they are
    // freed as soon as the text is made.
    const auto take = [&](std::string text) {
        d.text = std::move(text);
        std::string().swap(bytes);
    };
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        d.encoding = GedcomEncoding::kUtf8;
        bytes.erase(0, 3);
        bool multibyte = false;
        if (valid_utf8(bytes, multibyte)) take(std::move(bytes));
        else take(decoded([&](Utf8Out& out, int& bad) { decode_utf8(bytes, out, bad); }, d.bad_bytes));
        return d;
    }
    // UTF-16 with its byte order mark, or without one: the first character is the level "0".
    const bool le = (at(0) == 0xFF && at(1) == 0xFE) || (at(0) == '0' && at(1) == 0);
    const bool be = (at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0 && at(1) == '0');
    if (le || be) {
        const bool bom = at(0) >= 0xFE;
        d.encoding = le ? GedcomEncoding::kUtf16Le : GedcomEncoding::kUtf16Be;
        const std::string_view units = std::string_view(bytes).substr(bom ? 2 : 0);
        take(decoded([&](Utf8Out& out, int& bad) { decode_utf16(units, le, out, bad); }, d.bad_bytes));
        return d;
    }
    d.declared = declared_charset(bytes);
    bool multibyte = false;
    const bool utf8 = valid_utf8(bytes, multibyte);
    // Without a declaration, or with one that the bytes contradict, the bytes decide.
    GedcomEncoding e = utf8 ? GedcomEncoding::kUtf8 : GedcomEncoding::kCp1252;
    const std::string name = upper(d.declared);
    for (const auto& [charset, encoding] : kCharsets)
        if (name == charset) e = encoding;
    // Letters in well-formed UTF-8 sequences are UTF-8 whatever the header says: ANSEL and
    // ANSI text almost never forms such sequences, while programs that write UTF-8 under an
    // old declaration are common.
    if (multibyte && utf8) e = GedcomEncoding::kUtf8;
    if (e == GedcomEncoding::kAscii && !utf8) e = GedcomEncoding::kCp1252;
    d.encoding = e;
    // ASCII reads the same in every encoding of one byte a character.
    if ((e == GedcomEncoding::kUtf8 && utf8) || (utf8 && !multibyte)) take(std::move(bytes));
    else if (e == GedcomEncoding::kUtf8) take(decoded([&](Utf8Out& out, int& bad) { decode_utf8(bytes, out, bad); }, d.bad_bytes));
    else if (e == GedcomEncoding::kAnsel) take(decoded([&](Utf8Out& out, int& bad) { decode_ansel(bytes, out, bad); }, d.bad_bytes));
    else take(decoded([&](Utf8Out& out, int&) { decode_single_bytes(bytes, e, out); }, d.bad_bytes));
    return d;
}

std::string to_cp437(std::string_view text, CharacterLosses& losses) {
    const Tables& t = tables();
    std::string out;
    out.reserve(text.size());
    const auto replaced = [&](std::size_t from, std::size_t to, const std::string& became) {
        CharacterLosses::Replacement& r = losses.near[utf8_to_unicode(text.substr(from, to - from))];
        r.became = became;
        ++r.count;
    };
    // The character at i and where the one after it starts.
    const auto peek = [&](std::size_t i, std::size_t& after) {
        after = i;
        return next_char(text, after);
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Printable ASCII not followed by a mark (marks are never ASCII) is itself.
        if (b >= 32 && b < 127 && (i + 1 == text.size() || static_cast<unsigned char>(text[i + 1]) < 0x80)) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        const std::size_t first = i;
        char32_t cp = next_char(text, i);
        std::size_t after = 0;
        // A letter and the marks after it become one letter where Unicode has it.
        for (char32_t mark = 0; i < text.size() && is_combining_mark(mark = peek(i, after)); i = after) {
            const auto composed = t.composed.find({cp, mark});
            if (composed == t.composed.end()) break;
            cp = composed->second;
        }
        bool dropped_mark = false;
        for (; i < text.size() && is_combining_mark(peek(i, after)); i = after) dropped_mark = true;
        if (is_combining_mark(cp)) { replaced(first, i, ""); continue; }
        if (const int exact = t.exact(cp); exact >= 0) {
            out.push_back(static_cast<char>(exact));
            if (dropped_mark) replaced(first, i, std::string(1, static_cast<char>(exact)));
            continue;
        }
        if (std::string near = near_cp437_text(cp); !near.empty() || cp == 0xFEFF) {
            out += near;
            if (cp != 0xFEFF) replaced(first, i, near);
            continue;
        }
        out.push_back('?');
        ++losses.unknown[cp];
    }
    return out;
}

std::string cp437_to_export_utf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() * 2);
    for (const char c : cp437) {
        const auto b = static_cast<unsigned char>(c);
        append_utf8_char(out, b == 0 ? kNulChar : b == 255 ? kByte255Char : cp437_to_unicode(b));
    }
    return out;
}

// Adds the four-byte form for characters beyond the BMP, which append_utf8 is not given here:
// U+1F600 becomes F0 9F 98 80. cp must not exceed 0x10FFFF.
void append_utf8_char(std::string& out, char32_t cp) {
    if (cp < 0x10000) { append_utf8(out, cp); return; }
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

std::u32string utf8_to_unicode(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) out.push_back(next_char(utf8, i));
    return out;
}

std::size_t utf8_prefix_bytes(std::string_view utf8, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < utf8.size(); ++k) next_char(utf8, i);
    return i;
}

// Undoes utf8_to_unicode for well-formed text; bytes that were read as cp1252 come out as proper
// UTF-8 and so differ from the input.
std::string unicode_to_utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t cp : text) append_utf8_char(out, cp);
    return out;
}

}  // namespace velmora
