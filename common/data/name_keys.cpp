// The surname scan and the three operations built on it. Names are read as 40 columns
// numbered from 1; the scan walks words from the right, skipping words that end in a full
// stop and suffix words, and stops at the first other word or when too few columns remain.
#include "common/data/name_keys.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/text/text_format.h"

namespace velmora {

namespace {

constexpr int kNameColumns = 40;

// Compared with a word's first three characters, a two-letter word getting a blank.
constexpr std::array<std::string_view, 7> kSuffixWords = {"Jr ", "JR ", "SR ", "Sr ", "II ", "III", "IV "};
// Compared with a whole word; other spellings ("van") are ordinary words.
constexpr std::array<std::string_view, 16> kPrefixWords = {"VAN", "VANDER", "Van", "Vander", "VON", "Von",
                                                           "ST",  "ST.",    "St",  "St.",    "DE",  "De",
                                                           "MC",  "Mc",     "MAC", "Mac"};

// A name as 40 columns plus two blanks, so that the first three characters of a word that
// starts in column 39 or 40 can be read (a two-letter word there gets its blank, a one-letter
// word two). Held in place: every name list scans every name.
class Columns {
public:
    explicit Columns(std::string_view text) {
        text_.fill(' ');
        std::copy_n(text.data(), std::min(text.size(), static_cast<std::size_t>(kNameColumns)), text_.begin());
    }
    char at(int col) const { return text_[static_cast<std::size_t>(col - 1)]; }
    bool blank(int col) const { return at(col) == ' '; }
    // Columns from..to inclusive (empty when to < from).
    std::string span(int from, int to) const { return std::string(view(from, to)); }
    // The same without a copy.
    std::string_view view(int from, int to) const {
        if (to < from) return {};
        return std::string_view(text_.data() + (from - 1), static_cast<std::size_t>(to - from + 1));
    }

private:
    std::array<char, kNameColumns + 2> text_;
};

struct SurnameScan {
    int p = 1;            // the blank in front of the surname, or where the scan stopped
    int e = 1;            // the last column of the current word
    bool found = false;   // stopped at a surname rather than for lack of columns
};

SurnameScan scan_surname(const Columns& name, int threshold) {
    SurnameScan s;
    int p = kNameColumns;
    for (;;) {
        while (p > 2 && name.blank(p)) --p;
        const int e = p;
        while (p > 1 && !name.blank(p)) --p;
        s.p = p;
        s.e = e;
        if (p < threshold) return s;
        if (name.at(e) == '.') continue;
        const std::string_view first3 = name.view(p + 1, p + 3);
        if (std::find(kSuffixWords.begin(), kSuffixWords.end(), first3) != kSuffixWords.end()) continue;
        s.found = true;
        return s;
    }
}

// The scan with t = 3, then a prefix word in front of the surname joins it and a comma at
// its end is dropped. Returns p (start blank) and f (last surname column) in the scan.
SurnameScan scan_full_surname(const Columns& name) {
    SurnameScan s = scan_surname(name, 3);
    if (s.found) {
        int q = s.p;
        while (q > 2 && name.blank(q)) --q;
        if (q >= 3) {
            int r = q;
            while (r > 1 && !name.blank(r)) --r;
            const std::string_view word = name.view(r + 1, q);
            if (r >= 2 && std::find(kPrefixWords.begin(), kPrefixWords.end(), word) != kPrefixWords.end()) s.p = r;
        }
    }
    if (s.e > 1 && name.at(s.e) == ',') --s.e;
    return s;
}

}  // namespace

std::string build_name_key(const std::string& typed) {
    std::string text = typed;
    if (!text.empty() && text[0] == '.') text = text.substr(1, 29);
    std::string key(10, ' ');
    key.replace(5, 5, fit_width(text, 5));
    const Columns name(text);
    const SurnameScan s = scan_surname(name, 5);
    // Columns past the end of the 40-column name count as blanks.
    key.replace(0, 5, fit_width(s.p > 1 ? name.span(s.p + 1, std::min(s.p + 5, kNameColumns)) : text, 5));
    return upper(key);
}

std::string fit_name(const std::string& name40, int width) {
    const Columns name(name40);
    const std::string full = name.span(1, kNameColumns);
    if (static_cast<int>(rtrim(full).size()) <= width) return full.substr(0, static_cast<std::size_t>(width));
    const SurnameScan s = scan_full_surname(name);
    if (s.p <= 1) return full.substr(0, static_cast<std::size_t>(width));
    const std::string surname = name.span(s.p + 1, s.e);
    const int length = static_cast<int>(surname.size());
    int g = std::min(s.p, width - length);
    while (g > 1 && !name.blank(g)) --g;
    if (g >= 2) return name.span(1, g) + surname;
    g = width - length - 1;
    // A surname as wide as the field leaves no room for a blank in front: it is cut to fit.
    if (g < 0) return surname.substr(0, static_cast<std::size_t>(width));
    return name.span(1, g) + ' ' + surname;
}

std::string surname_first(const std::string& name40) {
    const Columns name(name40);
    const std::string full = name.span(1, kNameColumns);
    const SurnameScan s = scan_full_surname(name);
    // A name of one character leaves the scan on a blank column: there is no surname to move.
    if (s.p <= 1 || name.blank(s.e)) return full;
    return name.span(s.p + 1, s.e) + ", " + name.span(1, s.p - 1) + name.span(s.e + 1, kNameColumns);
}

bool find_surname(std::string_view name40, int& first, int& last) {
    const Columns name(name40);
    const SurnameScan s = scan_full_surname(name);
    if (s.p <= 1 || name.blank(s.e)) return false;
    first = s.p + 1;
    last = s.e;
    return true;
}

}  // namespace velmora
