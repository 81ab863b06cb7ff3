// The question screen of the group sheets: title, the yes/no questions with the previous
// answers as defaults, and the four-line personal message printed at the foot of each page.
#include <string>

#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/console.h"
#include "common/text/text_format.h"
#include "print/group_sheets/group_sheet_settings.h"
#include "print/shell/report_output.h"
#include "print/shell/report_questions.h"

namespace velmora {

// Runs the question screen and turns the typed answers into the settings that the sheet layouts
// read. Each answer is kept as text beside the flag it sets, so the next run can offer it as the
// default. ask_group_sheet_questions asks in screen order and finally hands the personal message
// to the shared output state. sheet_kind must be set before it is called, because the title and
// the last question depend on it.
GroupSheetSettings group_sheet_settings;

namespace {

// A yes/no question of the dialogue and the setting its answer switches.
struct FlagQuestion {
    // The two member pointers name the answer string and the flag inside the global settings,
    // which lets one ask_flag serve every such question.
    YesNoQuestion question;
    std::string GroupSheetAnswers::*answer;
    bool GroupSheetSettings::*flag;
};

const FlagQuestion kUnmarriedQuestion{{8, 1, 58, " Print group sheets for persons with NO spouse?  Y or N  ", false},
                                      &GroupSheetAnswers::unmarried, &GroupSheetSettings::include_unmarried};
const FlagQuestion kDateQuestion{{9, 2, 50, "Do you want today's date on each page?  Y or N", true}, &GroupSheetAnswers::date,
                                 &GroupSheetSettings::print_date};
const FlagQuestion kPersonalQuestion{{11, 1, 65, " Do you want your personal message added to each page?  Y or N ", false},
                                     &GroupSheetAnswers::personal, &GroupSheetSettings::personal_message};
const FlagQuestion kBlanksQuestion{{12, 1, 68, " Do you want blanks printed for unknown dates and places?  Y or N ", false},
                                   &GroupSheetAnswers::blanks, &GroupSheetSettings::blanks_for_unknown};

// The text is passed separately because some questions build theirs at run time and leave the one
// in the question empty.
void ask_flag(const FlagQuestion& q, std::string_view text) {
    GroupSheetSettings& s = group_sheet_settings;
    s.*q.flag = ask_yes_no(q.question, text, s.answers.*q.answer);
}
void ask_flag(const FlagQuestion& q) { ask_flag(q, q.question.text); }

// The answer for adults comes first because None settles the children's mode as well. On that
// early return the stored children's answer is untouched and remains the default for a later run.
void ask_message_questions() {
    GroupSheetSettings& s = group_sheet_settings;
    s.message_mode =
        message_mode_answer(ask_answer(4, 1, " Print message lines?   A=all  N=none  *=only *  ", 50, s.answers.messages));
    if (s.message_mode == MessageLineMode::None) {
        // No message lines for anybody: the children's question is not asked.
        s.child_message_mode = ChildMessageMode::None;
        return;
    }
    const std::string& c = ask_answer(5, 1, " Print message lines for CHILDREN also?  Y=yes  N=No  +=only if no spouse  ", 76,
                                      s.answers.child_messages);
    // Anything other than a yes or "+" means None.
    s.child_message_mode = is_yes(c) ? ChildMessageMode::All : c == "+" ? ChildMessageMode::WithoutMarriage : ChildMessageMode::None;
}

void enter_personal_message() {
    GroupSheetSettings& s = group_sheet_settings;
    print_at(16, 2, "Type your 4 line personal message - push enter at end of each line.");
    // Only the first entry finds an empty line. It then gets 78 blanks per line as the field to
    // type in; later entries start from the previous message.
    if (s.personal_lines[0].empty()) s.personal_lines.fill(std::string(78, ' '));
    for (int k = 0; k < 4; ++k) {
        print_at(17 + k, 2, s.personal_lines[static_cast<std::size_t>(k)]);
        s.personal_lines[static_cast<std::size_t>(k)] = ask_field(17 + k, 2, s.personal_lines[static_cast<std::size_t>(k)]);
    }
    wait_seconds(1);
    // Blanks the prompt on row 16 and the four message lines on rows 17 to 20, since the person
    // selection writes its own prompts on rows 16 and 17.
    for (int row = 16; row <= 20; ++row) print_at(row, 1, std::string(78, ' '));
}

}  // namespace

void ask_group_sheet_questions() {
    GroupSheetSettings& s = group_sheet_settings;
    clear_screen();
    print_at(1, 1, std::string(20, ' ') +
                       (s.sheet_kind == 'E' ? "PRINT EXTENDED FAMILY GROUP SHEETS" : "     PRINT FAMILY GROUP SHEETS"));
    ask_flag({{3, 1, 54, " Do you want a FORM FEED after each family?  Y or N  ", true}, &GroupSheetAnswers::form_feed,
              &GroupSheetSettings::form_feed_each_family});
    ask_message_questions();
    ask_flag({{6, 1, 58, " Do you want each person's CODE number printed?  Y or N  ", true}, &GroupSheetAnswers::code_numbers,
              &GroupSheetSettings::print_code_numbers});
    const std::string label = fit_width(options.field_labels[kOthr4], 9);
    // Reset first because the question is skipped when the label is blank; otherwise a yes from an
    // earlier run would still apply. The stored answer is not changed.
    s.print_ref_after_name = false;
    if (!is_blank(label)) {
        ask_flag({{7, 1, 45, "", false}, &GroupSheetAnswers::ref_after_name, &GroupSheetSettings::print_ref_after_name},
                 " Print " + label + " field after name?  Y or N  ");
    }
    ask_flag(kUnmarriedQuestion);
    ask_flag(kDateQuestion);
    ask_flag({{10, 2, 48, "", false}, &GroupSheetAnswers::check_values, &GroupSheetSettings::print_check_values},
             std::string("Do you want to print ") + '\xFB' + " field values?  Y or N  ");
    ask_flag(kPersonalQuestion);
    if (s.personal_message) enter_personal_message();
    // Set on every run, so a message switched on earlier is switched off again by a no. The lines
    // are copied either way, and the flag tells whether they are wanted.
    output.page_message_on = s.personal_message;
    output.page_message = s.personal_lines;

    // Just one of the two questions on row 12 is asked, depending on the sheet kind. Clearing both
    // settings first keeps the other kind's choice from being carried over from an earlier run.
    s.blanks_for_unknown = false;
    s.all_child_data = false;
    if (s.sheet_kind == 'E') {
        std::string& a = s.answers.child_data;
        // The result is ignored and `a` is read afterwards, so this relies on ask_answer storing
        // the typed text in `a`. A typed "y" becomes "Y" and switches full data on; any other
        // answer leaves it off.
        ask_answer(12, 1, " Print ALL data for children?  Y or N ", 40, a);
        a = upper(a);  // kept in capitals
        s.all_child_data = a == "Y";
    } else {
        ask_flag(kBlanksQuestion);
    }
}

}  // namespace velmora
