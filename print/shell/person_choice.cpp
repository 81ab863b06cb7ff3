// Number-or-name answers for choosing a person.
#include "print/shell/person_choice.h"

#include <algorithm>
#include <cmath>

#include "common/data/data_files.h"
#include "common/dialogues/person_lookup.h"
#include "common/text/text_format.h"
#include "print/shell/report_control.h"

namespace velmora {

// Turns a typed answer into a person's record number; this form only packs value_chars into
// default rules, and the other tries the answer as a name before checking it as a number.
PersonChoice choose_person(const std::string& answer, int value_chars) {
    PersonAnswerRules rules;
    rules.value_chars = value_chars;
    return choose_person(answer, rules);
}

PersonChoice choose_person(const std::string& answer, const PersonAnswerRules& rules) {
    const std::string text = rtrim(answer);
    if (text.empty()) return {PersonAnswer::Empty, 0};
    const std::string digits = rules.value_chars > 0 ? text.substr(0, static_cast<std::size_t>(rules.value_chars)) : text;
    const double value = std::nearbyint(numeric_value(digits));
    // The length is that of the whole answer, so a lone "0" is no name and fails the range check
    // below.
    if (text.size() >= 3 && value == 0) {
        if (rules.before_name_search) rules.before_name_search();
        const int found = find_person_by_name(text);
        if (found == 0) return {PersonAnswer::NoneChosen, 0};
        return {PersonAnswer::Chosen, found};
    }
    // With a person_count of 500, numbers 1 to 499 pass.
    if (value < 1 || value > data.person_count - 1) {
        if (rules.invalid_number_message) invalid_number();
        // Clamping keeps the conversion to int defined: 99999 comes back as 32767.
        return {PersonAnswer::OutOfRange, static_cast<int>(std::clamp(value, -32768.0, 32767.0))};
    }
    return {PersonAnswer::Chosen, static_cast<int>(value)};
}

}  // namespace velmora
