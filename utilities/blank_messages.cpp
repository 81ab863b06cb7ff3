// Menu letter D: removes from every person record the references to message lines whose
// text is blank, moving the later references up. This is the only code that rewrites
// FAMLFILE.DT4: a record is written whole and in place, only when it changed, with every
// byte but the message references as it was read.
#include <string>

#include "common/data/data_files.h"
#include "common/data/record_codes.h"
#include "common/data/records.h"
#include "common/options/field_editor.h"
#include "common/platform/console.h"
#include "common/text/answers.h"
#include "common/text/text_format.h"
#include "utilities/utilities_functions.h"

namespace velmora {
namespace {

constexpr int kProgressRow = 11;
constexpr int kMessageSlots = 7;

const char* const kIntroduction[] = {
    "This routine will check for people who had message lines at one time,",
    "but no longer have message lines.  It will alter the files so that the *  ",
    "no longer shows at the beginning of the line containing their name.",
};

// One pass over the persons. It shows each finding for a while; a key press ends that wait
// and the waits of the rest of the pass, so that a large file can be hurried (the messages
// still flash by).
struct RepairPass {
    bool hurried = false;
};

void pause_on_finding(RepairPass& pass, int seconds) {
    if (!pass.hurried) pass.hurried = wait_seconds(seconds);
}

// Removes the blank-line references of one record; true when it changed.
bool repair_record(RepairPass& pass, int r, PersonRecord& person) {
    const std::string shown_number = number_text(r);
    bool changed = false;
    int k = 1;
    while (k <= kMessageSlots) {
        const RecordCode entry = person.message_line(k);
        if (entry.blank()) {
            ++k;
            continue;
        }
        const int m = decode_record_code(entry);
        if (m < 1 || m > data.message_count - 1) {
            beep();
            print_at(kProgressRow, 2 + static_cast<int>(shown_number.size()), "ERROR IN MESSAGE NUMBER");
            pause_on_finding(pass, 3);
            ++k;
            continue;
        }
        if (!read_message(m).blank_text()) {
            ++k;
            continue;
        }
        person.set_message_line(k, kNoRecord);
        changed = true;
        print_at(kProgressRow, 15, "FOUND A BLANK LINE");
        pause_on_finding(pass, 1);
        print_at(kProgressRow, 15, std::string(20, ' '));
        if (k == kMessageSlots) break;
        for (int j = k; j < kMessageSlots; ++j) person.set_message_line(j, person.message_line(j + 1));
        person.set_message_line(kMessageSlots, kNoRecord);
        k = 1;  // the entries moved up: look at the record again from the start
    }
    return changed;
}

void report_stop(const std::string& first, const std::string& second) {
    beep();
    print_at(13, 1, fit_width(first, 79));
    print_at(14, 1, fit_width(second, 79));
    wait_seconds(5);
}

}  // namespace

void delete_blank_messages() {
    clear_screen();
    for (int i = 0; i < 3; ++i) print_at(2 + i, 1, kIntroduction[i]);
    print_at(6, 1, "Push C to cancel this routine or enter to start");
    if (answer_is(ask_field(6, 49, " "), 'C')) return;
    print_at(8, 1, "Please wait");
    RepairPass pass;
    if (!data.persons.is_open() || !data.messages.is_open()) {
        report_stop("These data files could not be opened: " + data.open_errors, "Nothing was changed.");
        return;
    }
    for (int r = 1; r <= data.person_count - 1; ++r) {
        PersonRecord person = read_person(r);  // a copy: reading messages must not disturb it
        print_at(kProgressRow, 2, number_text(r));
        if (!repair_record(pass, r, person)) continue;
        if (!data.persons.write(r, person.bytes)) {
            report_stop("Can not write person " + std::to_string(r) + ": " + data.persons.error(),
                        "The pass stopped here; this person and the ones after it were not changed.");
            return;
        }
    }
}

}  // namespace velmora
