// The answers of the group-sheet dialogue, read by both sheet layouts. They live until the
// program ends: each answer string is offered as the default of its question next time.
#pragma once

#include <array>
#include <string>

#include "print/shell/report_questions.h"

namespace velmora {

// The children's message lines: none, all, or only for a child without a marriage.
enum class ChildMessageMode { None, All, WithoutMarriage };

// The one-character answers as the user last typed them.
struct GroupSheetAnswers {
    std::string form_feed = "Y", messages = "A", child_messages = "N", code_numbers = "Y", ref_after_name = "N",
                unmarried = "N", date = "Y", check_values = "N", personal = "N", blanks = "N", child_data = "N";
};

struct GroupSheetSettings {
    char sheet_kind = 'G';  // G family group sheet, E extended family group sheet
    bool form_feed_each_family = true;
    MessageLineMode message_mode = MessageLineMode::All;            // husband and wife
    ChildMessageMode child_message_mode = ChildMessageMode::None;  // children
    bool print_code_numbers = true;
    bool print_ref_after_name = false;
    bool include_unmarried = false;
    bool print_date = true;
    bool print_check_values = false;
    bool personal_message = false;
    std::array<std::string, 4> personal_lines;  // 78 characters each once entered
    bool blanks_for_unknown = false;            // family group sheet only
    bool all_child_data = false;                // extended sheet only
    GroupSheetAnswers answers;
};

extern GroupSheetSettings group_sheet_settings;

// Clears the screen and asks the questions of the run (and the personal message).
void ask_group_sheet_questions();
// The rows the personal message takes at the foot of each page (the page is that much shorter).
constexpr int kPersonalMessageRows = 5;

}  // namespace velmora
