// Title screen: two copies of a small tree of faces, the product name and the subtitle of
// the running program. And the first-run dialogue that writes a default options file.
#include "common/options/title_screen.h"

#include <string>

#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/platform/dos_files.h"
#include "common/platform/screen.h"
#include "common/text/text_format.h"

namespace velmora {

namespace {

// Has to stay above kTreeRows, whose strings are built from it in definition order at start-up.
const std::string kFace(1, '\x01');

// The tree picture, rows 1-11; a face is character 1.
const std::string kTreeRows[11] = {
    "       " + kFace + "  " + kFace + "    " + kFace + "  " + kFace,
    "    " + kFace + " " + kFace + "_\\/  " + kFace + "_" + kFace + " \\/_" + kFace,
    "     \\  /  " + kFace + "   \\/",
    "      \\/ " + kFace + "  \\  /_" + kFace,
    "     " + kFace + "_\\/_" + kFace + "  \\/",
    "        \\    /_" + kFace,
    "         |  |",
    "         |  |",
    "         |  |",
    "         |  |   ",
    "    --------------",
};

const char* const kNewFileText[13] = {
    "If you have a SINGLE DRIVE computer, be sure your data disk is in,",
    "then push enter.",
    "",
    "",
    "If you have a 2 DRIVE computer, be sure your data disk is",
    "in the B: drive, then below type  B:  and push enter.",
    "",
    "",
    "If you have a HARD DISK system, and you started this program from within",
    "the subdirectory where you want the data files, just push enter.",
    "If you want the data files in a different subdirectory, type it below.",
    "If you do type in the name of a subdirectory, end it with a \\",
    "For example:       C:\\VELMORA\\  ",
};

}  // namespace

void show_title(ProgramKind program) {
    set_colour(2, 0);
    set_border(0);
    clear_screen();
    show_cursor(false);
    for (int r = 0; r < 11; ++r) {
        print_at(r + 1, 1, kTreeRows[r]);
        print_at(r + 1, 58, kTreeRows[r]);
    }
    set_colour(4, 0);
    print_at(8, 33, "Velmora");
    print_at(9, 35, "Version  4.0");
    set_colour(3, 0);
    if (program == ProgramKind::Print) print_at(11, 33, " Print routines");
    else print_at(11, 36, "Utilities");
    print_at(13, 23, "Documentation is in file VELMORA.DOC");
    set_colour(7, 0);
}

void show_title_and_wait_for_start(ProgramKind program) {
    show_title(program);
    if (!file_exists(kOptionsFileName)) print_at(24, 1, "If you have only 1 disk drive, insert data disk now, then");
    print_at(24, 59, "Push enter to start");
    ask_field(24, 78, std::string(1, ' '));
}

void create_options_file() {
    const bool mono = backend().monochrome();
    const OptionSettings defaults = default_options(mono);
    screen().set_monochrome(mono);
    // The old file goes before the path is asked for, so leaving the dialogue early leaves no
    // options file.
    delete_file(kOptionsFileName);
    clear_screen();
    print_at(1, 28, "Creating new options file");
    for (int i = 0; i < 13; ++i) print_at(3 + i, 1, kNewFileText[i]);
    print_at(23, 30, "Path is: ");
    const std::string typed = line_input();
    // line_input takes up to 255 characters, so the path passes through fit_width at 42 before it
    // is stored.
    const std::string error = write_options(defaults, fit_width(typed, 42));
    if (!error.empty()) {
        // Without an options file neither program can go on; say so instead of looping.
        print_at(25, 1, fit_width(error, 79));
        wait_seconds(5);
        throw ProgramEnd{1};
    }
}

}  // namespace velmora
