// The name search: a linear scan of the in-memory alpha index that holds back one match,
// so that each candidate is offered knowing whether another one follows (continue prompt)
// or not (final prompt).
#include "common/dialogues/person_lookup.h"

#include <algorithm>

#include "common/data/alpha_index.h"
#include "common/data/data_files.h"
#include "common/data/name_keys.h"
#include "common/options/field_editor.h"
#include "common/platform/console.h"
#include "common/text/letter_fold.h"
#include "common/text/text_format.h"

namespace velmora {

namespace {

constexpr int kCandidateRow = 21;
constexpr int kPromptRow = 23;
constexpr const char* kContinuePrompt =
    "Push F1 if this is the correct person or TAB to continue searching. F7=abort";
// Blank-padded to cover the longer prompt.
constexpr const char* kFinalPrompt = "Push F1 if this is the correct person or F7 to abort search.                ";

enum class Answer { Accept, Abort, Continue };

void clear_lookup_rows() {
    print_at(kCandidateRow, 1, repeat(' ', 78));
    print_at(kPromptRow, 1, repeat(' ', 78));
}

Answer offer(int n, bool more_may_follow) {
    const PersonRecord& person = read_person(n);
    print_at(kCandidateRow, 1, person.code_number() + " " + person.name() + " " + person.date(kBirth));
    print_at(kPromptRow, 1, more_may_follow ? kContinuePrompt : kFinalPrompt);
    for (;;) {
        field_row = kPromptRow;
        field_col = 78;
        field_text = " ";
        edit_field();
        switch (field_exit) {
            case kExitAccept: return Answer::Accept;
            case kExitF7: return Answer::Abort;
            case kExitPrevious:
            case kExitNext: return Answer::Continue;
            default: break;  // Enter, F5, F8, F9: the prompt stays
        }
    }
}

void show_and_clear(const std::string& message) {
    print_at(kCandidateRow, 1, message);
    wait_seconds(3);
    clear_lookup_rows();
}

}  // namespace

int find_person_by_name(const std::string& typed) {
    if (alpha_keys.too_large) {
        show_and_clear(fit_width("The alpha index is too large: search by name is not available", 78));
        return 0;
    }
    // Both sides folded: Elisabeth finds the Élisabeth of the index, and the other way round.
    const std::string key = folded(build_name_key(typed));
    const int last = std::min(data.alpha_count - 1, alpha_keys.entries);
    int pending = 0;
    for (int n = 1; n <= last; ++n) {
        if (!alpha_key_matches(n, key)) continue;
        if (pending == 0) {
            pending = n;
            continue;
        }
        switch (offer(pending, true)) {
            case Answer::Accept: clear_lookup_rows(); return pending;
            case Answer::Abort: clear_lookup_rows(); return 0;
            case Answer::Continue: pending = n; break;
        }
    }
    if (pending != 0) {
        switch (offer(pending, false)) {
            case Answer::Accept: clear_lookup_rows(); return pending;
            case Answer::Abort: clear_lookup_rows(); return 0;
            case Answer::Continue: break;
        }
    }
    show_and_clear("No match found" + repeat(' ', 60));
    return 0;
}

}  // namespace velmora
