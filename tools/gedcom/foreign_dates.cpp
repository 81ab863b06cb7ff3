// Dates of other programs in the 15-character date field. The calendar escape goes (the date
// stays in its own calendar, unconverted); a longer date is shortened by whole words: a phrase
// in parentheses beside a date goes, a range becomes "1700-1710" (days and months dropped
// before either year), and what is left keeps its last words up to the year.
#include <algorithm>

#include "tools/gedcom/foreign_fields.h"

namespace velmora {

namespace {

using Words = std::vector<std::string>;

constexpr std::size_t kLongestEscape = 24;

bool fits(const std::string& s) { return static_cast<int>(s.size()) <= kDateWidth; }

bool has_digit(const std::string& w) { return std::any_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; }); }
bool all_digits(const std::string& w) { return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; }); }

// The text without "@#DJULIAN@"-style escapes; other_calendar set for any but the Gregorian.
std::string drop_calendar_escapes(std::string_view value, bool& other_calendar) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        // An escape is short: looking only a little ahead keeps a damaged value linear.
        const std::size_t close = value.compare(i, 3, "@#D") == 0 ? value.substr(i, kLongestEscape).find('@', 3) : std::string_view::npos;
        if (close == std::string_view::npos) { out.push_back(value[i++]); continue; }
        const std::size_t end = i + close;
        if (value.substr(i, end + 1 - i) != "@#DGREGORIAN@") other_calendar = true;
        // The escape stands before its date: an opening parenthesis stays against the date.
        if (!out.empty() && out.back() != '(') out.push_back(' ');
        for (i = end + 1; i < value.size() && value[i] == ' ';) ++i;
    }
    return out;
}

// The words outside a "(...)" phrase, when a date stands beside it; else the words as they are.
Words without_phrase(const Words& words) {
    Words out;
    bool inside = false, dropped = false;
    for (const std::string& w : words) {
        if (!inside && w.front() == '(') inside = true;
        if (inside) dropped = true;
        else out.push_back(w);
        if (inside && w.back() == ')') inside = false;
    }
    return dropped && !out.empty() ? out : words;
}

// One date of a range, shortened by step: 0 as written, 1 without its day, 2 its year alone.
std::string range_end(const Words& date, int step) {
    if (date.empty()) return {};
    if (step == 2) return date.back();
    Words kept = date;
    if (step == 1 && kept.size() >= 3 && all_digits(kept[kept.size() - 3])) kept.erase(kept.end() - 3);
    return join_words(kept);
}

// "BET x AND y" or "FROM x TO y" as "x-y", as short as needed; empty when it is no range.
std::string shortened_range(const Words& words) {
    if (words.empty()) return {};
    const std::string& first = words.front();
    const char* joiner = first == "BET" || first == "BETWEEN" ? "AND" : first == "FROM" ? "TO" : nullptr;
    if (!joiner) return {};
    const auto middle = std::find(words.begin() + 1, words.end(), joiner);
    if (middle == words.end() || middle == words.begin() + 1 || middle + 1 == words.end()) return {};
    const Words from(words.begin() + 1, middle), to(middle + 1, words.end());
    std::string range;
    for (int step = 0; step <= 2; ++step) {
        range = range_end(from, step) + "-" + range_end(to, step);
        if (fits(range)) break;
    }
    return range;
}

// The last whole words up to the year (the last word with a digit) that fit.
std::string last_words_to_year(const Words& words) {
    std::size_t year = words.size() - 1;
    for (std::size_t i = words.size(); i-- > 0;)
        if (has_digit(words[i])) { year = i; break; }
    if (!fits(words[year])) return words[year].substr(0, static_cast<std::size_t>(kDateWidth));
    std::size_t first = year, length = words[year].size();
    while (first > 0 && length + 1 + words[first - 1].size() <= static_cast<std::size_t>(kDateWidth)) length += 1 + words[--first].size();
    return join_words(Words(words.begin() + static_cast<std::ptrdiff_t>(first), words.begin() + static_cast<std::ptrdiff_t>(year) + 1));
}

}  // namespace

std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < text.size();) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ') ++end;
        if (end > i) words.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

std::string join_words(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

std::string date_as_written(std::string_view value) {
    bool other_calendar = false;
    return join_words(split_words(drop_calendar_escapes(value, other_calendar)));
}

FittedDate fit_foreign_date(std::string_view value) {
    FittedDate d;
    const Words words = split_words(drop_calendar_escapes(value, d.other_calendar));
    d.text = join_words(words);
    if (fits(d.text)) return d;
    d.shortened = true;
    const Words dated = without_phrase(words);
    if (std::string text = join_words(dated); fits(text)) { d.text = text; return d; }
    if (std::string range = shortened_range(dated); !range.empty()) {
        d.text = fits(range) ? range : range.substr(0, static_cast<std::size_t>(kDateWidth));
        return d;
    }
    d.text = last_words_to_year(dated);
    return d;
}

}  // namespace velmora
