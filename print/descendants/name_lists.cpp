// Menu letter N: the names-and-numbers menu, every person in record-number order, and the
// printout of the sorted ALPHA2.DTA. Both lists share one page rule: a heading with the
// optional date, a page break once a page holds more lines than its length.
#include <string>

#include "common/data/data_files.h"
#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/platform/dos_files.h"
#include "common/text/text_format.h"
#include "print/descendants/descendant_report.h"
#include "print/shell/report_questions.h"
#include "print/descendants/name_lists.h"
#include "print/shell/report_output.h"

namespace velmora {
namespace {

// Page lengths of the two lists (printer, screen, disk with codes, disk without codes) and no
// left margin: only the screen differs.
constexpr ChannelLayout kNumberListLayout{58, 20, 54, 30000, false};
constexpr ChannelLayout kAlphaListLayout{58, 22, 54, 30000, false};

constexpr const char* kNumberHeading = "Number        Name                               Birthdate";
constexpr const char* kAlphaHeading = "Name                                     Num   Birthdate";

struct NameListPages {
    std::string heading;
    std::string date = " ";  // today's date, or one blank when not asked for
};

void page_start(const NameListPages& pages) {
    send_regular_codes();  // sent only where codes may go: the printer and disk with codes
    out(pages.heading + "   " + pages.date + output.line_end);
    out(" " + output.line_end);
    output.line_count = 0;
}

// After each listed line: a full page ends and the next one starts.
void page_break_if_full(const NameListPages& pages) {
    if (output.line_count <= output.page_length) return;
    if (device_is_screen()) {
        next_screen_page();
    } else {
        out("\f");
        pause_for_next_page();
    }
    page_start(pages);
}

void list_end() {
    if (device_is_screen()) {
        screen_page_stop();
        return;
    }
    out("\r\f");
}

// A sorted work record (57 characters: name, number, date) is printed with a blank between
// the number and the date, so that they read apart and the date stands under "Birthdate";
// any other line as it is.
std::string alpha_list_line(const std::string& line) {
    constexpr auto kDateAt = static_cast<std::size_t>(AlphaSortRecord::kBirthDate.offset);
    if (line.size() != static_cast<std::size_t>(AlphaSortRecord::kLineEnd.offset)) return line;
    return line.substr(0, kDateAt) + ' ' + line.substr(kDateAt);
}

std::string asked_date(const std::string& question) {
    if (device_is_screen()) return " ";
    print_line();
    return answer_is(ask_line(question), 'N') ? " " : backend().dos_date();
}

void print_number_list() {
    open_report_output(kNumberListLayout);
    NameListPages pages{kNumberHeading};
    pages.date = asked_date("Do you want today's date on each page? (Y or n) ");
    print_line();
    if (device_is_printer()) ask_line("Prepare printer and push enter ");
    page_start(pages);
    if (device_is_printer()) {
        print_line();
        print_line("Push Esc to quit printing");
        print_line();
    }
    std::string line;
    for (int n = 1; n <= data.person_count - 1; ++n) {
        if (esc_pressed()) descendant_printout_interrupted();
        const PersonRecord& person = read_person(n);
        if (person.unused()) continue;
        line.assign(person.bytes, 0, 5);  // code number
        line.append("  ").append(person.bytes, 5, 40).append("  ").append(person.date(kBirth));
        out_line(line);
        page_break_if_full(pages);
    }
    list_end();
}

void print_alpha_list() {
    open_report_output(kAlphaListLayout);
    NameListPages pages{kAlphaHeading};
    if (!device_is_screen()) {
        pages.date = asked_date("Do you want today's date on each page? (Y or n)");
        print_line();
        ask_line("Prepare printer - push enter to print ALPHA2.DTA");
    }
    const std::string path = work_file_path("ALPHA2.DTA");
    const auto lines = file_exists(path) ? read_text_lines(path, ControlZ::kLastByteOnly) : std::nullopt;
    if (!lines) {
        beep();
        print_line("The file:  " + options.data_path + "ALPHA2.DTA does not exist.");
        wait_seconds(5);
        return;
    }
    page_start(pages);
    for (const std::string& line : *lines) {
        if (esc_pressed()) descendant_printout_interrupted();
        out_line(alpha_list_line(line));
        page_break_if_full(pages);
    }
    list_end();
}

}  // namespace

std::string ask_line(const std::string& question) {
    print_text(question);
    return line_input();
}

bool screen_page_stop() {
    print_at(24, 59, "ENTER=more  S=Stop ");
    return answer_is(rtrim(ask_field(24, 78, " ")), 'S');
}

void next_screen_page() {
    if (screen_page_stop()) throw ReturnToMenu{};
    print_at(24, 59, std::string(20, ' '));
    print_line();
}

std::string work_file_path(const std::string& name) { return options.data_path + name; }

void run_name_lists() {
    clear_screen();
    print_line();
    print_line("1 - Print all names in number order");
    print_line("2 - Prepare file for alphabetical sorting");
    print_line("3 - Print alphabetical list which you have sorted");
    print_line();
    const std::string choice = ask_line("Choose a number (or just push enter) ");
    if (choice == "1") print_number_list();
    if (choice == "2") prepare_alpha_file();
    if (choice == "3") print_alpha_list();
}

}  // namespace velmora
