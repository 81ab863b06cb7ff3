// Option 2 of the name lists: ALPHA1.DTA, the unsorted work file of surname-first names for
// all persons or for a person's descendants (with or without their spouses), and its split
// by initial into ALPHA3.DTA to ALPHA7.DTA when it is too large for one sort.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/data/data_files.h"
#include "common/data/name_keys.h"
#include "common/options/field_editor.h"
#include "common/platform/byte_sink.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/platform/dos_files.h"
#include "common/platform/whole_file.h"
#include "common/text/text_format.h"
#include "print/descendants/descendant_report.h"
#include "print/shell/report_questions.h"
#include "print/descendants/name_lists.h"
#include "print/shell/level_table.h"
#include "print/shell/person_choice.h"

namespace velmora {
namespace {

// The walk stops descending below this level (the starting person is level 1).
constexpr int kLastWrittenLevel = 20;

[[noreturn]] void work_file_failed(const std::string& why) {
    print_at(25, 1, fit_width(" " + why, 79));
    beep();
    wait_seconds(4);
    throw ReturnToMenu{};
}

// A work file's records, gathered in memory: the files of one run are put in place together
// by put_in_place, so a run that stops (a full disk, Esc) leaves the previous files as they
// were and no new one.
class WorkFile {
public:
    explicit WorkFile(std::string name) : name_(std::move(name)) {}
    void write(std::string_view record) { bytes_.append(record); }
    // Writes the person's work record; returns it (valid until the next one is made).
    std::string_view write_person(const PersonRecord& person) {
        const std::size_t start = bytes_.size();
        append_alpha_record(bytes_, person);
        return std::string_view(bytes_).substr(start);
    }
    const std::string& written() const { return bytes_; }
    const std::string& name() const { return name_; }
    void reserve(std::size_t records) { bytes_.reserve(records * AlphaSortRecord::kLength); }

private:
    std::string name_;
    std::string bytes_;
};

// The bytes in the blocks a report file is written in, each of which the rig can make fail.
std::string write_in_blocks(int fd, std::string_view bytes, const std::string& shown) {
    BlockWriter writer(fd);
    writer.put(bytes);
    const int err = writer.finish();
    return err == 0 ? std::string() : "can not write " + shown + ": " + std::strerror(err);
}

// Writes every file under a temporary name, then renames them all into place; the first
// failure removes what was written and returns to the menu with its message.
void put_in_place(const std::vector<const WorkFile*>& files) {
    std::vector<PreparedFile> prepared;
    for (const WorkFile* file : files) {
        const std::string path = work_file_path(file->name());
        // Work files for the sort, made again from the data files at any time: not synced.
        prepared.push_back(prepare_file_whole(
            host_path(path), [&](int fd) { return write_in_blocks(fd, file->written(), path); }, path, FileSync::Unsynced));
        if (!prepared.back().error.empty()) {
            const std::string why = prepared.back().error;
            for (PreparedFile& p : prepared) discard_file_whole(p);
            work_file_failed(why);
        }
    }
    if (const std::string why = commit_files_whole(prepared); !why.empty()) work_file_failed(why);
}

bool valid_person(RecordCode code) {
    const int n = decode_record_code(code);
    return n >= 1 && n <= data.person_count - 1;
}

void write_all_names(WorkFile& file) {
    std::string shown;
    for (int n = 1; n <= data.person_count - 1; ++n) {
        const PersonRecord& person = read_person(n);
        shown = number_text(n);
        if (!person.unused())
            shown.append(file.write_person(person).substr(0, static_cast<std::size_t>(AlphaSortRecord::kSortKey.width)));
        show_progress_at(12, 9, shown);
    }
}

// The person whose descendants are listed, or 0 (back to the main menu).
int ask_starting_person() {
    PersonAnswerRules rules;
    rules.invalid_number_message = false;
    for (;;) {
        print_at(10, 1, "Create alpha file for all descendants of:" + std::string(30, ' '));
        const PersonChoice choice = choose_person(rtrim(ask_text_field(10, 43, std::string(30, ' '))), rules);
        if (choice.kind == PersonAnswer::Empty) return 0;
        if (choice.kind == PersonAnswer::Chosen) return choice.number;
        if (choice.kind == PersonAnswer::OutOfRange) {
            // This question's own message, for three seconds: under the field, where the
            // cursor that the field leaves behind would have it wrap past column 80.
            print_at(11, 43, "INVALID NUMBER");
            wait_seconds(3);
            return 0;
        }
    }
}

// Writes the persons met on the walk and, when asked, each marriage's spouse right after
// that marriage's children were taken into the next level.
class DescendantsWriter {
public:
    DescendantsWriter(WorkFile& file, bool with_spouses) : file_(file), with_spouses_(with_spouses) {}

    void write(int number, const PersonRecord& person) {
        show_progress_at(14, 9, number_text(number));
        file_.write_person(person);
    }
    // Takes the person's children into the level, writing the spouses on the way.
    void load_children(int level, const PersonRecord& person) {
        const bool husband_side = person.sex() == 'M';
        levels_.fill_children(level, person, [&](const MarriageRecord& marriage) {
            const RecordCode spouse = husband_side ? marriage.wife() : marriage.husband();
            // A blank or broken spouse slot names nobody, so nothing is written for it.
            if (!with_spouses_ || !valid_person(spouse)) return;
            const int number = decode_record_code(spouse);
            write(number, read_person(number));
        });
    }
    void walk(int start) {
        const PersonRecord person = read_person(start);
        levels_.clear(0);
        levels_.set_single(1, encode_record_code(start));
        write(start, person);
        load_children(2, person);
        int level = 2;
        for (;;) {
            const RecordCode code = levels_.advance(level);
            if (code.blank()) {
                if (level == 2) return;
                --level;
                continue;
            }
            // Damaged data can make someone their own ancestor; following them would loop.
            if (!valid_person(code) || levels_.on_line_above(level, code)) continue;
            const int number = decode_record_code(code);
            const PersonRecord descendant = read_person(number);
            write(number, descendant);
            load_children(level + 1, descendant);
            check_escape_quietly();
            if (level + 1 <= kLastWrittenLevel) {
                ++level;
                levels_.cursor[static_cast<std::size_t>(level)] = 0;
            }
        }
    }

private:
    static void check_escape_quietly() {
        if (esc_pressed()) throw ReturnToMenu{};
    }

    WorkFile& file_;
    bool with_spouses_;
    LevelTable levels_;
};

// The split files of ALPHA1.DTA, each record in the file of its first character.
void split_alpha_file(const WorkFile& alpha1) {
    print_line();
    print_line();
    print_line("The file is too large to sort as one file, so it will be split.  Please wait.");
    std::vector<WorkFile> parts;
    for (int k = 3; k <= 7; ++k) parts.emplace_back("ALPHA" + std::to_string(k) + ".DTA");
    print_line();
    const int row = cursor_row();
    constexpr auto kLength = static_cast<std::size_t>(AlphaSortRecord::kLength);
    const std::string& records = alpha1.written();
    for (std::size_t at = 0, r = 1; at < records.size(); at += kLength, ++r) {
        show_progress_at(row, 9, number_text(static_cast<long>(r)));
        const std::string_view record = std::string_view(records).substr(at, kLength);
        parts[static_cast<std::size_t>(split_file_number(record[0]) - 3)].write(record);
    }
    std::vector<const WorkFile*> files{&alpha1};
    for (const WorkFile& part : parts) files.push_back(&part);
    put_in_place(files);
}

// ALPHA1.DTA as gathered, put in place with its split when it is too large for one sort.
void size_check(const WorkFile& alpha1) {
    if (static_cast<long long>(alpha1.written().size()) < kSplitThresholdBytes) {
        put_in_place({&alpha1});
        print_line();
        print_line();
        ask_line("Sort file before printing it (see documentation) - push enter ");
        return;
    }
    split_alpha_file(alpha1);
    print_line();
    print_line();
    ask_line("Sort file before printing it (use SORTBIG.BAT ) - push enter ");
}

void prepare_all_names() {
    print_line();
    if (answer_is(ask_line("Push enter to create the file ALPHA1.DTA or type C to cancel "), 'C')) return;
    WorkFile file("ALPHA1.DTA");
    file.reserve(static_cast<std::size_t>(data.person_count));
    write_all_names(file);
    size_check(file);
}

void prepare_descendants() {
    const int start = ask_starting_person();
    if (start == 0) return;
    if (!read_person(start).has_marriage()) {
        print_at(12, 1, "This person has no spouse or children to print");
        wait_seconds(4);
        return;
    }
    print_at(12, 1, "Include spouse names also? (Y or n) ");
    const bool with_spouses = !answer_is(line_input(), 'N');
    WorkFile file("ALPHA1.DTA");
    DescendantsWriter(file, with_spouses).walk(start);
    size_check(file);
}

}  // namespace

void append_alpha_record(std::string& out, const PersonRecord& person) {
    // The key is surname_first of the name, put together in place: the surname, a comma and
    // a blank, the names in front of it, then what follows it (a suffix), cut at 41.
    const std::size_t start = out.size();
    const std::string_view name = person.name_view();
    int first = 0, last = 0;
    if (find_surname(name, first, last)) {
        const auto f = static_cast<std::size_t>(first), l = static_cast<std::size_t>(last);
        out.append(name.substr(f - 1, l - f + 1)).append(", ").append(name.substr(0, f - 2)).append(name.substr(l));
    } else {
        out.append(name);
    }
    out.resize(start + static_cast<std::size_t>(AlphaSortRecord::kSortKey.width), ' ');
    out.append(person.code_number_view());
    out.append(person.date_view(kBirth).substr(0, static_cast<std::size_t>(AlphaSortRecord::kBirthDate.width)));
    out.append("\r\n");
}

int split_file_number(char first_key_char) {
    // First characters in capitals, from the top: above S, O-S, K-N, F-J, the rest.
    static constexpr std::array<std::pair<int, int>, 4> kFirstCodes{{{84, 7}, {79, 6}, {75, 5}, {70, 4}}};
    const int c = static_cast<unsigned char>(upper_char(first_key_char));
    for (const auto& [lowest, file] : kFirstCodes)
        if (c >= lowest) return file;
    return 3;
}

void prepare_alpha_file() {
    print_line();
    if (answer_is(ask_line("Do you want ALL names included? (Y or n) "), 'N')) prepare_descendants();
    else prepare_all_names();
}

}  // namespace velmora
