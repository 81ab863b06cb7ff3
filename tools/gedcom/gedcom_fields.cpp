// Shared field rules of the import and the export.
#include "tools/gedcom/gedcom_fields.h"

#include <algorithm>

#include "common/data/name_keys.h"
#include "common/text/text_format.h"

namespace velmora {

namespace {

// Each item of a LossReport keeps at most this many places; later ones only raise its count.
constexpr std::size_t kExamples = 5;

std::string trim_both(std::string_view s) {
    std::size_t a = 0;
    while (a < s.size() && s[a] == ' ') ++a;
    return rtrim(s.substr(a));
}

// GEDCOM gives a single @ a meaning of its own, so one that belongs to the text is doubled: "a@b"
// becomes "a@@b".
std::string escape_at_signs(const std::string& utf8) {
    std::string out;
    for (const char c : utf8) {
        out.push_back(c);
        if (c == '@') out.push_back('@');
    }
    return out;
}

std::string code_of(char32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    return code;
}

// Control characters and combining marks (U+0300 to U+036F) show nothing by themselves, so
// describe() names them by code point alone.
bool printable_alone(char32_t cp) { return cp >= 0x20 && !(cp >= 0x300 && cp < 0x370); }

// A character (or a letter with its marks) as the summary names it: itself where it shows,
// with its code points.
std::string describe(std::u32string_view chars) {
    std::string glyphs, codes;
    for (const char32_t cp : chars) {
        // A mark is written only after a character that shows: "e" with U+0301 gives the glyphs
        // and "(U+0065 U+0301)", a lone U+0301 just its code.
        if (printable_alone(cp) || !glyphs.empty()) append_utf8_char(glyphs, cp);
        codes += (codes.empty() ? "" : " ") + code_of(cp);
    }
    return glyphs.empty() ? codes : glyphs + " (" + codes + ")";
}

}  // namespace

std::string name_from_gedcom(std::string_view value, CharacterLosses& losses) {
    // The split works on CP437 text, where one byte is one column: "John /Smith/ Jr" falls into
    // "John", "Smith" and " Jr".
    const std::string text = to_cp437(value, losses);
    const std::size_t open = text.find('/');
    if (open == std::string::npos) return rtrim(text);
    // With no closing slash the whole rest is the surname and no suffix follows.
    std::size_t close = text.find('/', open + 1);
    const std::string given = rtrim(text.substr(0, open));
    const std::string surname = trim_both(text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
    const std::string after = close == std::string::npos ? std::string() : text.substr(close + 1);
    std::string name = given;
    if (!given.empty() && !surname.empty()) name += ' ';
    name += surname;
    // "John /Smith/ Jr" keeps the blank before the suffix; "/Smith/Jr" gets one.
    if (!after.empty() && after[0] != ' ' && after[0] != ',' && !name.empty()) name += ' ';
    name += after;
    return rtrim(name);
}

std::string name_to_gedcom(const std::string& name40) {
    // A slash of the name itself would read as the surname's mark: other programs get the
    // name without it (the export keeps the name exactly in _NAME).
    std::string name = rtrim(name40);
    std::erase(name, '/');
    int first = 0, last = 0;
    // A name in which no surname is found goes out without slashes. Otherwise first and last are
    // columns counted from 1: with 6 and 10, "John Smith Jr" gives "John /Smith/ Jr".
    if (!find_surname(fit_width(name, 40), first, last)) return text_to_gedcom(name);
    const auto at = [&](int from, int to) {
        return from > to ? std::string() : name.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
    };
    // The blank before the surname is left out here and put back below; with the surname in column
    // 1 the range runs from 1 to -1 and is empty.
    const std::string given = at(1, first - 2);
    std::string value = given.empty() ? "" : text_to_gedcom(given) + " ";
    value += "/" + text_to_gedcom(at(first, last)) + "/";
    value += text_to_gedcom(at(last + 1, static_cast<int>(name.size())));
    return value;
}

std::string text_from_gedcom(std::string_view value, CharacterLosses& losses) {
    std::string text = to_cp437(value, losses);
    text.resize(rtrim_view(text).size());
    return text;
}

std::string text_to_gedcom(std::string_view field) { return escape_at_signs(cp437_to_export_utf8(rtrim(field))); }

void wrap_note_into(std::string_view all, std::vector<std::string>& lines, std::size_t max_lines) {
    constexpr std::size_t kWidth = static_cast<std::size_t>(kMessageWidth);
    // Blank pieces are no lines.
    const auto add = [&](std::string_view piece) {
        if (!is_blank(piece)) lines.emplace_back(piece);
        // The result tells whether there is room for another line; the wrapping stops at once when
        // there is none.
        return lines.size() < max_lines;
    };
    std::size_t start = 0;
    while (start <= all.size() && lines.size() < max_lines) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        // Pieces are taken from the front of the line by position, never by copying the rest.
        std::string_view rest = rtrim_view(all.substr(start, end - start));
        while (!rest.empty()) {
            if (rest.size() <= kWidth) {
                add(rest);
                break;
            }
            // Break at the last blank that leaves a line of at most 78; a longer word is cut.
            std::size_t cut = rest.substr(0, kWidth + 1).rfind(' ');
            // The search covers 79 characters, so a blank at index 78 still allows a line of
            // exactly 78. With no blank, or only one at the very front, the cut falls at 78.
            if (cut == std::string_view::npos || cut == 0) cut = kWidth;
            if (!add(rtrim_view(rest.substr(0, cut)))) return;
            // The blanks at the break belong to neither line, so the next one starts with a word.
            std::size_t next = cut;
            while (next < rest.size() && rest[next] == ' ') ++next;
            rest.remove_prefix(next);
        }
        start = end + 1;
    }
}

std::string right_aligned(int n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 5 ? 5 - s.size() : 0, ' ') + s;
}

// An empty value is a valid, empty list. After a false result numbers may hold the first part of
// the list and must not be used.
bool parse_slot_numbers(std::string_view value, std::vector<int>& numbers) {
    numbers.clear();
    // -1 means no digit since the last blank, which keeps a written 0 apart from no number at all.
    long current = -1;
    for (std::size_t i = 0; i <= value.size(); ++i) {
        // One blank is added in thought after the end, so that the last number is stored too.
        const char c = i < value.size() ? value[i] : ' ';
        if (c >= '0' && c <= '9') {
            current = (current < 0 ? 0 : current) * 10 + static_cast<long>(c - '0');
            // Checked after each digit, so a long run of digits is refused long before it could
            // overflow.
            if (current > kMaxRecords) return false;
        } else if (c == ' ') {
            if (current >= 0) numbers.push_back(static_cast<int>(current));
            current = -1;
        } else {
            return false;
        }
    }
    return true;
}

// Items are grouped by the exact text of what and stay in the order of their first use, so a
// varying part in that text starts a new line of the summary.
void LossReport::add(const std::string& what, const std::string& where) {
    auto item = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.what == what; });
    if (item == items_.end()) item = items_.insert(items_.end(), Item{what, 0, {}});
    ++item->count;
    if (!where.empty() && item->where.size() < kExamples) item->where.push_back(where);
}

int LossReport::total() const {
    int n = 0;
    for (const Item& i : items_) n += i.count;
    return n;
}

std::vector<std::string> LossReport::lines() const {
    std::vector<std::string> out;
    for (const Item& i : items_) {
        std::string line = i.what + ": " + std::to_string(i.count);
        if (!i.where.empty()) {
            line += " (";
            for (std::size_t k = 0; k < i.where.size(); ++k) line += (k ? ", " : "") + i.where[k];
            // With seven records concerned, five are named and ", ..." stands for the others.
            if (static_cast<std::size_t>(i.count) > i.where.size()) line += ", ...";
            line += ")";
        }
        out.push_back(line);
    }
    return out;
}

void report_character_losses(const CharacterLosses& losses, LossReport& report) {
    for (const auto& [chars, r] : losses.near) {
        const std::string became = r.became.empty() ? "left out" : "as " + cp437_to_export_utf8(r.became);
        // Added once per occurrence to make the total right, but described only the first time, so
        // that one frequent character does not take up all the examples.
        for (int k = 0; k < r.count; ++k) report.add("characters replaced by the nearest letter of the PC set", k == 0 ? describe(chars) + " " + became : "");
    }
    for (const auto& [cp, count] : losses.unknown)
        for (int k = 0; k < count; ++k) report.add("characters with no near letter, written as \"?\"", k == 0 ? describe(std::u32string(1, cp)) : "");
}

}  // namespace velmora
