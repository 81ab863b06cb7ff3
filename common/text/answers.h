// The one rule for a letter answer, shared by both programs' questions: the answer is the
// letter when it is that one character, typed small or capital.
#pragma once

#include <string_view>

#include "common/text/text_format.h"

namespace velmora {

// True when answer is exactly the letter, in either case ("y" and "Y" are 'Y'; "", " ",
// "YES" are not).
inline bool answer_is(std::string_view answer, char letter) {
    return answer.size() == 1 && upper_char(answer[0]) == upper_char(letter);
}

}  // namespace velmora
