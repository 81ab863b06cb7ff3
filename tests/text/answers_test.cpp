// The letter answers of both programs' questions: exactly the one letter, small or capital.
#include <gtest/gtest.h>

#include "common/text/answers.h"

namespace velmora {
namespace {

TEST(Answers, AnAnswerIsTheLetterOnlyWhenItIsThatOneCharacterInEitherCase) {
    struct Case {
        const char* answer;
        char letter;
        bool is;
    } cases[] = {
        {"Y", 'Y', true},  {"y", 'Y', true},  {"y", 'y', true},   {"N", 'Y', false}, {"", 'Y', false},
        {" ", 'Y', false}, {"YES", 'Y', false}, {"Y ", 'Y', false}, {" Y", 'Y', false}, {"c", 'C', true},
        {"*", '*', true},  {"\x98", 'Y', false},  // y with diaeresis is not y
    };
    for (const Case& c : cases) EXPECT_EQ(answer_is(c.answer, c.letter), c.is) << '"' << c.answer << "\" " << c.letter;
}

}  // namespace
}  // namespace velmora
