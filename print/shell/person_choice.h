// The one rule by which every report tells a person number from a name: an answer of three
// or more characters whose numeric value is 0 is a name and goes to the name search; any
// other answer is a record number, checked against the person count.
#pragma once

#include <functional>
#include <string>

namespace velmora {

enum class PersonAnswer { Empty, NoneChosen, Chosen, OutOfRange };

struct PersonChoice {
    PersonAnswer kind = PersonAnswer::Empty;
    int number = 0;  // the person's record number when Chosen (the typed number when OutOfRange)
};

// How a report applies the rule.
struct PersonAnswerRules {
    int value_chars = 0;                       // how many first characters give the number (0 = all)
    bool invalid_number_message = true;        // false: an out-of-range number comes back as OutOfRange
    std::function<void()> before_name_search;  // run before the name search (to clear its rows)
};

// answer: as typed, trailing blanks removed by the caller or not. value_chars: how many of
// its first characters give the number (0 = all). An out-of-range number calls
// invalid_number, which returns to the main menu.
PersonChoice choose_person(const std::string& answer, int value_chars = 0);
PersonChoice choose_person(const std::string& answer, const PersonAnswerRules& rules);

}  // namespace velmora
