// Start-up of the utilities program and its menu: the frame, the record counts, the seven
// items and the dispatch to the housekeeping functions and the options screens.
#include "utilities/utilities_program.h"

#include <string>

#include "common/data/data_files.h"
#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/options/options_screens.h"
#include "common/options/title_screen.h"
#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/platform/dos_files.h"
#include "common/platform/screen.h"
#include "common/text/text_format.h"
#include "utilities/utilities_functions.h"

namespace velmora {
namespace {

struct MenuItem {
    int row;
    const char* text;
};
const MenuItem kMenuItems[] = {
    {8, "P - Pick a printer"},      {9, "V - save current options"}, {10, "R - Restore option file"},
    {11, "A - Alt key printout"},   {12, "D - Delete blank messages"}, {13, "O - Options"},
    {14, "S - Stop"},
};

struct CountLine {
    int row;
    int DataFileState::*count;
    const char* word;
};
const CountLine kCountLines[] = {
    {22, &DataFileState::person_count, "names in file"},
    {23, &DataFileState::marriage_count, "marriages"},
    {24, &DataFileState::message_count, "message lines"},
    {25, &DataFileState::location_count, "locations"},
};

// Start-up steps 6-8, also run after a copy was saved or restored.
void reopen_data_and_alt_keys() {
    open_data_files();
    print_at(24, 59, "Reading alt key file");
    load_alt_keys();
    count_records();
    show_data_file_errors();
}

// Start-up steps 5-8, also run after the options screens so the new settings take effect.
void load_settings_and_data() {
    load_options();
    reopen_data_and_alt_keys();
}

void draw_frame() {
    set_colour(options.FormB, options.FormF);
    print_at(4, 26, std::string(31, '\xDC'));
    for (int row = 4; row <= 17; ++row) {
        print_at(row, 26, "\xFF");
        print_at(row, 57, "\xFF");
    }
    print_at(17, 27, std::string(30, '\xDF'));
    print_at(4, 33, " VELMORA ");
    print_at(17, 32, " Choose a letter:   ");
}

void draw_menu() {
    set_colour(options.FormF, options.FormB);
    set_border(options.FormB);
    clear_screen();
    for (const CountLine& line : kCountLines) print_at(line.row, 3, number_text(data.*line.count - 1) + line.word);
    draw_frame();
    set_colour(options.FormF, options.FormB);
    print_at(6, 35, "  Utilities  ");
    for (const MenuItem& item : kMenuItems) print_at(item.row, 30, item.text);
}

[[noreturn]] void end_program() {
    close_data_files();
    print_at(24, 30, "END OF PROGRAM");
    throw ProgramEnd{0};
}

void startup() {
    set_colour(7, 0);
    set_border(0);
    screen().set_monochrome(backend().monochrome());
    clear_screen();
    show_cursor(false);
    show_title();
    if (!file_exists(kOptionsFileName)) print_at(24, 1, "If you have only 1 disk drive, insert data disk now, then");
    print_at(24, 59, "Push enter to start");
    ask_field(24, 78, " ");
    load_settings_and_data();
}

}  // namespace

void utilities_menu() {
    draw_menu();
    const char choice = upper_char(ask_field(17, 50, " ")[0]);
    switch (choice) {
        case 'P': pick_printer(); break;
        case 'V':
            save_options_copy();
            reopen_data_and_alt_keys();
            break;
        case 'R':
            restore_options_copy();
            reopen_data_and_alt_keys();
            break;
        case 'A': print_alt_keys(); break;
        case 'D': delete_blank_messages(); break;
        case 'O':
            options_screens();
            load_settings_and_data();
            break;
        case 'S': end_program();
        default: beep(); break;
    }
}

void run_utilities_program() {
    program_kind = ProgramKind::Utilities;
    startup();
    for (;;) {
        try {
            utilities_menu();
        } catch (const ReturnToMenu&) {
        }
    }
}

}  // namespace velmora
