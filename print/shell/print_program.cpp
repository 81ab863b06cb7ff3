// Start-up of the print program and its main menu: the banner box, the items, the record
// counts and the output block; F9 cycles the output device, a letter starts a report.
#include "print/shell/print_program.h"

#include "common/data/alpha_index.h"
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
#include "print/ancestors/ancestor_charts.h"
#include "print/descendants/descendant_report.h"
#include "print/group_sheets/group_sheets.h"
#include "print/shell/print_strings.h"
#include "print/shell/report_output.h"
#include "print/shell/return_to_add_modify.h"

namespace velmora {
namespace {

struct MenuItem {
    int row;
    const char* text;
};
const MenuItem kMenuItems[] = {
    {7, "A - Ancestors"},        {8, "D - Descendants"},        {9, "G - Group sheets"},
    {10, "E - Extended Group sheets"}, {11, "T - Tree of descendants"}, {12, "N - Names and numbers"},
    {13, "W - Word search"},     {14, "P - Print strings"},     {15, "O - Options"},
    {16, "R - Return to add/modify "}, {17, "S - Stop"},
};

constexpr char kDeviceCycle[] = {device::kPrinter, device::kScreen, device::kDiskWithCodes, device::kDiskWithoutCodes};

void draw_menu() {
    set_colour(options.FormF, options.FormB);
    set_border(options.FormB);
    clear_screen();
    options.eol_string = eol_for(options.CR_LF);
    draw_record_counts();
    draw_menu_frame(3, 19);
    set_colour(options.FormF, options.FormB);
    print_at(5, 33, "  Print routines  ");
    for (const MenuItem& item : kMenuItems) print_at(item.row, 30, item.text);
}

void draw_output_block() {
    print_at(22, 53, "Output will be sent to");
    print_at(23, 50, std::string(30, ' '));
    switch (output.output_device) {
        case device::kPrinter: print_at(23, 61, "PRINTER"); break;
        case device::kScreen: print_at(23, 61, "SCREEN"); break;
        case device::kDiskWithCodes: print_at(23, 55, "  DISK with codes"); break;
        default: print_at(23, 55, "DISK without codes"); break;
    }
    print_at(24, 51, "(Press F9 to change output)");
}

void next_output_device() {
    const char* at = std::char_traits<char>::find(kDeviceCycle, 4, output.output_device);
    output.output_device = (at && at < kDeviceCycle + 3) ? at[1] : device::kPrinter;
}

[[noreturn]] void end_program() {
    close_data_files();
    print_at(24, 30, "end of program");
    throw ProgramEnd{0};
}

// Shows the menu and reads letters until one is chosen (F9 changes the device in place).
// A report left open is closed first, so that what its closing reports is shown before the
// menu is drawn and is cleared by it.
char choose_menu_letter() {
    close_report_output();
    draw_menu();
    for (;;) {
        draw_output_block();
        const std::string answer = ask_field(19, 50, " ");
        if (field_exit == kExitF9) {
            next_output_device();
            continue;
        }
        return upper_char(answer[0]);
    }
}

// After the descendant list and the name lists the data files are opened again, also when
// the report ends with ESC, so the menu counts them as they are now; the work files of
// these reports (ALPHA*.DTA) are files of their own.
void run_descendant_module(char selector) {
    const bool reopen = selector == 'D' || selector == 'P' || selector == 'N';
    try {
        run_descendant_report(selector);
    } catch (const ReturnToMenu&) {
        if (reopen) open_data_files(options.data_path);
        throw;
    }
    if (reopen) open_data_files(options.data_path);
}

void dispatch(char letter) {
    switch (letter) {
        case 'G': run_group_sheets('G'); break;
        case 'E': run_group_sheets('E'); break;
        case 'P': print_strings(); break;
        case 'O':
            options_screens();
            load_settings_and_data();
            break;
        case 'R': return_to_main_program(); break;
        case 'S': end_program();
        case 'A': run_ancestor_charts(); break;
        case 'D': run_descendant_module(device_is_screen() ? 'D' : 'P'); break;
        case 'T':
        case 'N':
        case 'W': run_descendant_module(letter); break;
        default: beep(); break;
    }
}

void startup() {
    set_colour(7, 0);
    set_border(0);
    screen().set_monochrome(backend().monochrome());
    output.output_device = device::kPrinter;
    output.disk_file_name = default_disk_file_name(backend().dos_date());
    clear_screen();
    show_title_and_wait_for_start(ProgramKind::Print);
    load_settings_and_data();
}

}  // namespace

void load_settings_and_data() {
    load_options();
    open_data_files(options.data_path);
    load_alpha_index();
    read_alt_key_file();
    show_data_file_errors();
    if (alpha_keys.too_large) {
        print_line();
        print_line();
        print_text("The alpha index has more than 32767 names: search by name is not available");
        wait_seconds(6);
    } else if (data.alpha_count != data.person_count) {
        print_line();
        print_line();
        print_text("You should run the VELMORA program and reconstruct the alpha index");
        wait_seconds(6);
    }
}

void run_print_program() {
    startup();
    for (;;) {
        try {
            dispatch(choose_menu_letter());
        } catch (const ReturnToMenu&) {
        }
    }
}

}  // namespace velmora
