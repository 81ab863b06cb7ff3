// Number-or-name answers for choosing a person.
#include "print/shell/person_choice.h"

#include <cmath>

#include "common/data/data_files.h"
#include "common/data/person_lookup.h"
#include "common/text/text_format.h"
#include "print/shell/report_control.h"

namespace velmora {

PersonChoice choose_person(const std::string& answer, int value_chars) {
    const std::string text = rtrim(answer);
    if (text.empty()) return {PersonAnswer::Empty, 0};
    const std::string digits = value_chars > 0 ? text.substr(0, static_cast<std::size_t>(value_chars)) : text;
    const double value = std::nearbyint(numeric_value(digits));
    if (text.size() >= 3 && value == 0) {
        const int found = find_person_by_name(text);
        if (found == 0) return {PersonAnswer::NoneChosen, 0};
        return {PersonAnswer::Chosen, found};
    }
    if (value < 1 || value > data.person_count - 1) invalid_number();
    return {PersonAnswer::Chosen, static_cast<int>(value)};
}

}  // namespace velmora
