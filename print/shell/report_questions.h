// The questions report dialogues ask before they print: one-character answers shown with the
// previous answer as default, yes/no questions described by a table row, and the answer to
// "Print message lines?" that several reports share.
#pragma once

#include <string>
#include <string_view>

#include "common/text/answers.h"

namespace velmora {

// The letter answers of the yes/no questions (answer_is, common/text/answers.h).
inline bool is_yes(std::string_view answer) { return answer_is(answer, 'Y'); }
inline bool is_no(std::string_view answer) { return answer_is(answer, 'N'); }

// Which message lines a report prints, as asked by "Print message lines?".
enum class MessageLineMode { None, All, StarredOnly };

// "A", "a", "Y", "y": all; "*": only lines starting with "*"; any other answer: none.
MessageLineMode message_mode_answer(std::string_view answer);

// Shows text at (row, text_col), edits the stored answer at (row, answer_col) and keeps the
// edited answer as the next default.
const std::string& ask_answer(int row, int text_col, std::string_view text, int answer_col, std::string& stored);

// A question answered Y or N: where it stands, its text, and whether an answer that is
// neither counts as yes.
struct YesNoQuestion {
    int row, text_col, answer_col;
    const char* text;
    bool on_unless_no;  // true: yes unless "N"/"n"; false: yes only for "Y"/"y"
};
// Asks the question (with its own text, or the one given) and returns the answer as a flag.
bool ask_yes_no(const YesNoQuestion& question, std::string& stored);
bool ask_yes_no(const YesNoQuestion& question, std::string_view text, std::string& stored);

}  // namespace velmora
