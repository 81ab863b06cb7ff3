// Places and notes of other programs. A place lists its jurisdictions from the town to the
// country, often with empty ones and postal codes: the town and the country are what a sheet
// needs most. Notes may be HTML, which a message line would print as it stands.
#include <algorithm>
#include <array>

#include "common/text/text_format.h"
#include "tools/gedcom/foreign_fields.h"
#include "tools/gedcom/gedcom_text.h"

namespace velmora {

namespace {

using Parts = std::vector<std::string>;

std::string trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return rtrim(s);
}

std::size_t width_of(const Parts& parts) {
    std::size_t w = parts.empty() ? 0 : 2 * (parts.size() - 1);
    for (const std::string& p : parts) w += p.size();
    return w;
}

bool fits(std::size_t width) { return width <= static_cast<std::size_t>(kPlaceWidth); }

std::string joined(const Parts& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// Tags that end a line of text; every other tag is dropped.
constexpr std::array<std::string_view, 11> kLineTags = {"p", "br", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6"};
// Entities by name (numeric ones are read as numbers).
constexpr std::pair<std::string_view, char32_t> kEntities[] = {
    {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}, {"nbsp", U' '},
};
// A tag or entity is short: looking a little ahead only keeps a damaged note linear. The
// lengths are in characters.
constexpr std::size_t kLongestTag = 512;
constexpr std::size_t kLongestEntity = 10;

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The first n characters of the note from i on.
std::string_view window(std::string_view note, std::size_t i, std::size_t n) {
    const std::string_view rest = note.substr(i);
    return rest.substr(0, utf8_prefix_bytes(rest, n));
}

// The length of the tag at note[i] ("<", ">" included), or 0 when none starts there; its
// name in lower case.
std::size_t tag_at(std::string_view note, std::size_t i, std::string& name) {
    std::size_t k = i + 1;
    if (k < note.size() && (note[k] == '/' || note[k] == '!')) ++k;
    if (k >= note.size() || !is_letter(note[k])) return 0;
    name.clear();
    while (k < note.size() && (is_letter(note[k]) || (note[k] >= '0' && note[k] <= '9'))) name.push_back(lower(note[k++]));
    if (k < note.size() && note[k] != '>' && note[k] != ' ' && note[k] != '/' && note[k] != '\n') return 0;
    const std::size_t close = window(note, i, kLongestTag).find('>');
    return close == std::string_view::npos ? 0 : close + 1;
}

// The character of the entity at note[i] and its length, or 0 when none starts there.
std::size_t entity_at(std::string_view note, std::size_t i, char32_t& c) {
    const std::size_t end = window(note, i, kLongestEntity).find(';');
    if (end == std::string_view::npos || end < 2) return 0;
    const std::string_view name = note.substr(i + 1, end - 1);
    if (name[0] == '#') {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        char32_t value = 0;
        for (std::size_t k = hex ? 2 : 1; k < name.size(); ++k) {
            const char d = lower(name[k]);
            const int digit = d >= '0' && d <= '9' ? d - '0' : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10 : -1;
            if (digit < 0) return 0;
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        }
        if (name.size() == (hex ? 2u : 1u) || value == 0 || value > 0x10FFFF) return 0;
        c = value == 0xA0 ? U' ' : value;
        return end + 1;
    }
    for (const auto& [entity, character] : kEntities)
        if (name == entity) { c = character; return end + 1; }
    return 0;
}

}  // namespace

FittedPlace fit_foreign_place(std::string_view value) {
    Parts parts;
    for (std::size_t start = 0; start <= value.size();) {
        std::size_t end = value.find(',', start);
        if (end == std::string_view::npos) end = value.size();
        if (std::string part = trimmed(value.substr(start, end - start)); !part.empty()) parts.push_back(std::move(part));
        start = end + 1;
    }
    FittedPlace f;
    std::size_t width = width_of(parts);
    const std::size_t given = parts.size();
    if (!fits(width)) {
        const auto digits_only = [](const std::string& p) { return std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }); };
        parts.erase(std::remove_if(parts.begin(), parts.end(), digits_only), parts.end());
        width = width_of(parts);
        // Dropped from the second onward: the second is taken out by moving the later ones
        // down once, after counting how many must go.
        std::size_t drop = 0;
        while (parts.size() - drop > 2 && !fits(width)) width -= parts[1 + drop++].size() + 2;
        parts.erase(parts.begin() + 1, parts.begin() + 1 + static_cast<std::ptrdiff_t>(drop));
        // The town and the country still too long together: the town.
        if (parts.size() == 2 && !fits(width)) parts.pop_back();
    }
    f.parts_dropped = parts.size() < given;
    f.text = joined(parts);
    if (!fits(f.text.size())) {
        f.cut = true;
        f.text.resize(static_cast<std::size_t>(kPlaceWidth));
    }
    return f;
}

std::string html_to_text(std::string_view note) {
    std::string out, name;
    out.reserve(note.size());
    for (std::size_t i = 0; i < note.size();) {
        char32_t c = 0;
        if (note[i] == '<') {
            if (const std::size_t length = tag_at(note, i, name)) {
                if (std::find(kLineTags.begin(), kLineTags.end(), name) != kLineTags.end()) out.push_back('\n');
                i += length;
                continue;
            }
        } else if (note[i] == '&') {
            if (const std::size_t length = entity_at(note, i, c)) {
                append_utf8_char(out, c);
                i += length;
                continue;
            }
        }
        out.push_back(note[i++]);
    }
    return out;
}

}  // namespace velmora
