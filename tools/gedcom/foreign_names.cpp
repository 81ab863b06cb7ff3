// Names of other programs in the 40-character name field. The surname must stay the last word
// the name keys read, so a suffix they do not know (a numeral such as XVI) goes in front of
// it, and a long name gives up middle names (first to initials, then whole), then the first
// given name, then the suffix; only a surname wider than the field is cut.
#include "common/data/name_keys.h"
#include "common/text/text_format.h"
#include "tools/gedcom/foreign_fields.h"

namespace velmora {

namespace {

using Words = std::vector<std::string>;

struct NameParts {
    Words given, surname, suffix;
    bool suffix_in_front = false;
};

// True when the surname scan skips the suffix words and so still finds the surname.
bool known_suffix(const Words& suffix) {
    const std::string probe = "Given Surname " + join_words(suffix);
    if (probe.size() > static_cast<std::size_t>(kNameWidth)) return false;
    int first = 0, last = 0;
    return find_surname(fit_width(probe, kNameWidth), first, last) && first == 7 && last == 13;
}

NameParts parts_of(std::string_view value) {
    NameParts n;
    const std::size_t open = value.find('/');
    if (open == std::string_view::npos) {
        n.given = split_words(value);
        if (!n.given.empty()) { n.surname.push_back(n.given.back()); n.given.pop_back(); }
        return n;
    }
    const std::size_t close = value.find('/', open + 1);
    n.given = split_words(value.substr(0, open));
    n.surname = split_words(value.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
    if (close != std::string_view::npos) n.suffix = split_words(value.substr(close + 1));
    n.suffix_in_front = !n.suffix.empty() && !n.surname.empty() && !known_suffix(n.suffix);
    return n;
}

std::string compose(const NameParts& n) {
    Words all = n.given;
    if (n.suffix_in_front) all.insert(all.end(), n.suffix.begin(), n.suffix.end());
    all.insert(all.end(), n.surname.begin(), n.surname.end());
    if (!n.suffix_in_front) all.insert(all.end(), n.suffix.begin(), n.suffix.end());
    return join_words(all);
}

// Shortens the parts of a name of the given width; the width is followed word by word, so
// that a name of any length is shortened in one pass.
void shorten(NameParts& n, std::size_t width) {
    const auto fits = [&] { return width <= static_cast<std::size_t>(kNameWidth); };
    // Middle names to initials, the last first, then dropped, then the first given name.
    for (std::size_t i = n.given.size(); i-- > 1 && !fits();) {
        width -= n.given[i].size() - 1;
        n.given[i].resize(1);
    }
    while (n.given.size() > 1 && !fits()) {
        width -= n.given.back().size() + 1;
        n.given.pop_back();
    }
    if (!n.given.empty() && !fits()) {
        width -= n.given[0].size() - 1;
        n.given[0].resize(1);
        if (!fits() && !n.surname.empty()) { width -= 2; n.given.clear(); }
    }
    if (!fits()) n.suffix.clear();
}

}  // namespace

FittedName fit_foreign_name(std::string_view value) {
    NameParts n = parts_of(value);
    FittedName f;
    f.text = compose(n);
    if (f.text.size() <= static_cast<std::size_t>(kNameWidth)) return f;
    f.shortened = true;
    shorten(n, f.text.size());
    f.text = compose(n);
    if (f.text.size() > static_cast<std::size_t>(kNameWidth)) f.text.resize(static_cast<std::size_t>(kNameWidth));
    return f;
}

}  // namespace velmora
