// What the three name lists (menu letter N) share: the work-file names in the data path,
// the alpha work record, the typed yes/no answers and the page prompt of the screen.
#pragma once

#include <string>

#include "common/data/records.h"

namespace velmora {

// ALPHA1.DTA and the split files ALPHA3.DTA to ALPHA7.DTA: fixed 59-byte records that read
// as 57-character text lines.
struct AlphaSortRecord : FixedRecord<59> {
    static constexpr FieldSpan kSortKey{0, 41}, kCodeNumber{41, 5}, kBirthDate{46, 11}, kLineEnd{57, 2};
};

// Appends the person's AlphaSortRecord: the name surname first (cut at 41), the code number,
// the first 11 characters of the birth date, CR LF.
void append_alpha_record(std::string& out, const PersonRecord& person);

// ALPHA1.DTA is split when it holds this many bytes or more (1085 records).
constexpr long long kSplitThresholdBytes = 64000;
// Which of ALPHA3.DTA to ALPHA7.DTA (3-7) a record goes to, by the first character of its
// sort key in capitals: below F, F-J, K-N, O-S, above S.
int split_file_number(char first_key_char);

// A work file (ALPHA1.DTA ...) in the data directory.
std::string work_file_path(const std::string& name);

// Option 2: writes ALPHA1.DTA for all names or for a person's descendants, and splits it
// when it is too large for one sort.
void prepare_alpha_file();

// Prints the question at the cursor and reads the typed answer.
std::string ask_line(const std::string& question);
// "ENTER=more  S=Stop " at row 24, column 59; true when S or s was typed.
bool screen_page_stop();
// A full screen page of a list: the prompt; S returns to the main menu, anything else clears
// the prompt and goes on at the next line.
void next_screen_page();

}  // namespace velmora
