// Start-up of the utilities program and its menu: the frame, the record counts, the seven
// items and the dispatch to the housekeeping functions and the options screens.
#include "utilities/utilities_program.h"

#include <string>

#include "common/data/data_files.h"
#include "common/dialogues/menu_frame.h"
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

// Reopens (and so recounts) the data files and reloads the Alt keys; also after a copy was saved or restored.
void reopen_data_and_alt_keys() {
    open_data_files(options.data_path);
    read_alt_key_file();
    show_data_file_errors();
}

// Options, data files, Alt keys and counts; also after the options screens, so new settings take effect.
void load_settings_and_data() {
    load_options();
    reopen_data_and_alt_keys();
}

void draw_menu() {
    set_colour(options.FormF, options.FormB);
    set_border(options.FormB);
    clear_screen();
    draw_record_counts();
    draw_menu_frame(4, 17);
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
    show_title_and_wait_for_start(ProgramKind::Utilities);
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
    startup();
    for (;;) {
        try {
            utilities_menu();
        } catch (const ReturnToMenu&) {
        }
    }
}

}  // namespace velmora
