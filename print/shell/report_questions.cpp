// Report questions over the field editor.
#include "print/shell/report_questions.h"

#include "common/options/field_editor.h"
#include "common/platform/console.h"

namespace velmora {

MessageLineMode message_mode_answer(std::string_view answer) {
    if (answer_is(answer, 'A') || is_yes(answer)) return MessageLineMode::All;
    return answer == "*" ? MessageLineMode::StarredOnly : MessageLineMode::None;
}

// stored is both the default shown and the place the result goes. The returned reference is stored
// itself, so it changes with the next question that uses the same string.
const std::string& ask_answer(int row, int text_col, std::string_view text, int answer_col, std::string& stored) {
    print_at(row, text_col, text);
    stored = ask_field(row, answer_col, stored);
    return stored;
}

bool ask_yes_no(const YesNoQuestion& question, std::string& stored) { return ask_yes_no(question, question.text, stored); }

bool ask_yes_no(const YesNoQuestion& q, std::string_view text, std::string& stored) {
    const std::string& answer = ask_answer(q.row, q.text_col, text, q.answer_col, stored);
    // Only an answer that is neither Y nor N depends on the flag: a blank is true with
    // on_unless_no and false without it.
    return q.on_unless_no ? !is_no(answer) : is_yes(answer);
}

}  // namespace velmora
