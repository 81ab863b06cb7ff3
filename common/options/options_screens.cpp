// The two options screens of both programs: screen 1 (colours, date format, field labels,
// switches, data path) and screen 2 (line characters, printer port, switches, printer
// codes, end of line, code strings) with the printer test. Fields are walked with Tab and
// Shift-Tab from a waiting field; F1 on screen 2 writes the options file.
#include "common/options/options_screens.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/platform/dos_files.h"
#include "common/text/text_format.h"

namespace velmora {
namespace {

// The settings being edited: filled afresh each time the screens are shown (from the options
// file, or the settings in use when it cannot be read) and written to the file when they
// end; between two showings nothing reads them.
struct OptionsForm {
    OptionSettings s;
    std::string path;  // the 42-character "PathF" text
};

// One input field. A number field holds a value in [min, max]; a text field is stored as
// edited. Numbers stand one column left of the field, behind a leading blank.
struct FormField {
    int row, col, width;
    int* number;        // null for a text field
    std::string* text;  // null for a number field
    int min = 0, max = 0;
    bool reshow = true;  // show a valid number again from column 35
    FieldCharacters characters = FieldCharacters::kPlain;  // kText for the field labels
};

constexpr int kValueColumn = 35;
const char* const kWaitPrompt = "Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change   ";
const char* const kTestHint = "T to test printer";

FormField number_field(int row, int col, int width, int& value, int min, int max, bool reshow = true) {
    return {row, col, width, &value, nullptr, min, max, reshow};
}
FormField text_field(int row, int col, int width, std::string& text) { return {row, col, width, nullptr, &text}; }
FormField label_field(int row, int col, int width, std::string& text) {
    FormField f = text_field(row, col, width, text);
    f.characters = FieldCharacters::kText;
    return f;
}

// Labels of screen 1, rows 3-16.
const char* const kScreen1Labels[14] = {
    "Form Color . . . . . . . . . . .  ",
    "Data Color . . . . . . . . . . .  ",
    "Background Color . . . . . . . .  ",
    "Date format (0-6). . . . . . . .  ",
    "Name for date below Born . . . .   ",
    "Name for date below Died . . . .   ",
    "Name for date 2 lines below Died   ",
    "Name for bottom line at left . .   ",
    "Name for bottom line in center . ",
    "Name for date below married. . .   ",
    "Use \xFB field? (0=No 1=Yes)  . . .  ",
    "Display Clock (0=No 1=Yes) . . .  ",
    "Capital letters (0=No 1=Yes) . .  ",
    "Path for .DT4 data files . . . .   ",
};

// Labels of screen 2, rows 3-23.
const char* const kScreen2Labels[21] = {
    "ASCII code for vertical  (IBM=179)",
    "ASCII code for horizontal(IBM=196)",
    "ASCII code for corner    (IBM=192)",
    "ASCII code for vert/right(IBM=195)",
    "ASCII code for horz/down (IBM=194)",
    "Print generation bar  (0=No 1=Yes)",
    "Printer is LPT1 or LPT2   (1 or 2)",
    "Compress message lines(0=No 1=Yes)",
    "Pause after each page (0=No 1=Yes)",
    "Compress print . . . . . . . CHR$ ",
    "Regular print  . . . . . . . CHR$ ",
    "Bold print on  . . . . . . . CHR$ ",
    "Bold print off . . . . . . . CHR$ ",
    "Can it BOLD w/compress(0=No 1=Yes)",
    "Can printer backspace (0=No 1=Yes)",
    "Can it CR w/out LF (0=No 1=Yes)   ",
    "Graphics spacing - sideways (18)  ",
    "CR and LF for end of line (0-3)   ",
    "Printer codes - string 1  . . . .  ",
    "Printer codes - string 2  . . . .  ",
    "Printer codes - string 3  . . . .  ",
};

// The characters of the IBM codes named in the labels of rows 3-7, shown beside them.
const char kLineCharacters[5] = {'\xB3', '\xC4', '\xC0', '\xC3', '\xC2'};

std::vector<FormField> screen1_fields(OptionsForm& form) {
    OptionSettings& s = form.s;
    return {
        number_field(3, 36, 2, s.FormF, 0, 15),
        number_field(4, 36, 2, s.DataF, 0, 15),
        number_field(5, 36, 2, s.FormB, 0, 15),
        number_field(6, 36, 2, s.Date, 0, 6),
        label_field(7, 36, 9, s.field_labels[kOthr1]),
        label_field(8, 36, 9, s.field_labels[kOthr2]),
        label_field(9, 36, 9, s.field_labels[kOthr3]),
        label_field(10, 36, 9, s.field_labels[kOthr4]),
        label_field(11, 34, 11, s.field_labels[kOthr5]),
        label_field(12, 36, 9, s.field_labels[kOthrM]),
        number_field(13, 36, 1, s.CHECK, 0, 1),
        number_field(14, 36, 1, s.Clock, 0, 1),
        number_field(15, 36, 1, s.Caplk, 0, 1),
        text_field(16, 36, 42, form.path),
    };
}

std::vector<FormField> screen2_fields(OptionsForm& form) {
    OptionSettings& s = form.s;
    std::vector<FormField> fields = {
        number_field(3, 36, 3, s.Vert, 0, 255),
        number_field(4, 36, 3, s.Horz, 0, 255),
        number_field(5, 36, 3, s.Cor, 0, 255),
        number_field(6, 36, 3, s.Right, 0, 255),
        number_field(7, 36, 3, s.Down, 0, 255),
        number_field(8, 36, 1, s.ShoGN, 0, 1),
        number_field(9, 36, 1, s.opt_80orW, 1, 2),
        number_field(10, 36, 1, s.EXTRA, 0, 2),
        number_field(11, 36, 1, s.Pause, 0, 1),
    };
    std::array<int, 7>* groups[4] = {&s.Comp, &s.Reg, &s.Bold, &s.Boff};
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 7; ++i)
            fields.push_back(number_field(12 + g, 36 + 6 * i, 3, (*groups[g])[static_cast<std::size_t>(i)], 0, 255, false));
    fields.push_back(number_field(16, 36, 1, s.Bo_cm, 0, 1));
    fields.push_back(number_field(17, 36, 1, s.Bcksp, 0, 1));
    fields.push_back(number_field(18, 36, 1, s.CRw_o, 0, 1));
    fields.push_back(number_field(19, 36, 2, s.Grfsp, 0, 99));
    fields.push_back(number_field(20, 36, 1, s.CR_LF, 0, 3));
    for (int i = 0; i < 3; ++i) fields.push_back(text_field(21 + i, 36, 42, s.printer_strings[static_cast<std::size_t>(i)]));
    return fields;
}

// The shown value of a field: numbers from the column before the field with a leading
// blank, texts from the field's column as stored.
void draw_value(const FormField& f) {
    if (f.number) print_at(f.row, f.col - 1, number_text(*f.number));
    else print_at(f.row, f.col, *f.text);
}

void draw_screen1(const std::vector<FormField>& fields) {
    print_at(1, 1, "                   Options - Screen 1");
    for (int i = 0; i < 14; ++i) {
        print_at(3 + i, 1, kScreen1Labels[i]);
        draw_value(fields[static_cast<std::size_t>(i)]);
    }
    const std::string blocks(4, '\xDB');
    for (int i = 0; i < 8; ++i) {
        std::string legend = std::to_string(i) + "=";
        legend += std::string(i + 8 < 10 ? 8 : 7, ' ') + std::to_string(i + 8) + "=";
        set_colour(7, 0);
        print_at(3 + i, 48, legend);
        set_colour(i, 0);
        print_at(3 + i, 50, blocks);
        set_colour(i + 8, 0);
        print_at(3 + i, 60, blocks);
    }
    set_colour(7, 0);
}

void draw_screen2(const OptionsForm& form, const std::vector<FormField>& fields) {
    print_at(1, 1, "           Printer Options - Screen 2");
    for (int i = 0; i < 21; ++i) print_at(3 + i, 1, kScreen2Labels[i]);
    for (const FormField& f : fields) draw_value(f);
    for (int i = 0; i < 5; ++i) print_at(3 + i, 43, std::string(1, kLineCharacters[i]));
    print_at(20, kValueColumn + static_cast<int>(number_text(form.s.CR_LF).size()),
             "   <--- 0=CRLF  1=LFCR  2=CR  3=LF");
    set_colour(3, 0);
    for (int row = 12; row <= 15; ++row) {
        print_at(row, 35, "(");
        for (int col = 39; col <= 69; col += 6) print_at(row, col, ") (");
        print_at(row, 75, ")");
    }
    set_colour(7, 0);
}

// The number in a field's text: blanks are skipped and reading stops at the first other
// character that is not a digit, so "1 5" is 15, "12.7" is 12 and no digits give 0.
int field_number(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c == ' ') continue;
        if (c < '0' || c > '9' || value > 9999) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Edits the fields from number `index` on until one is left with F1 holding a valid value.
void edit_fields(const std::vector<FormField>& fields, int index) {
    const int count = static_cast<int>(fields.size());
    for (;;) {
        const FormField& f = fields[static_cast<std::size_t>(index)];
        const std::string initial = f.number ? std::to_string(*f.number) : *f.text;
        const std::string edited = ask_field(f.row, f.col, fit_width(initial, static_cast<std::size_t>(f.width)), f.characters);
        if (f.number) {
            const int value = field_number(edited);
            if (value < f.min || value > f.max) {
                beep();
                continue;  // the same field again, whatever key ended the edit
            }
            *f.number = value;
            if (f.reshow) {
                set_colour(7, 0);
                print_at(f.row, kValueColumn, number_text(value));
            }
        } else {
            *f.text = edited;
        }
        if (field_exit == kExitAccept) return;
        index = field_exit == kExitPrevious ? (index + count - 1) % count : (index + 1) % count;
    }
}

// The waiting field's exit: Tab/Down to the first field, Shift-Tab/Up to the last, F1
// accepts; true once the screen is accepted.
bool leave_waiting_field(const std::vector<FormField>& fields) {
    switch (field_exit) {
        case kExitNext: edit_fields(fields, 0); return true;
        case kExitPrevious: edit_fields(fields, static_cast<int>(fields.size()) - 1); return true;
        case kExitAccept: return true;
        default: return false;
    }
}

void run_screen1(OptionsForm& form) {
    const std::vector<FormField> fields = screen1_fields(form);
    draw_screen1(fields);
    do {
        set_colour(7, 0);
        print_at(24, 2, kWaitPrompt);
        ask_field(24, 78, " ");
    } while (!leave_waiting_field(fields));
    set_colour(7, 0);
    print_at(24, 1, std::string(79, ' '));
    clear_screen();
}

std::string code_chars(const std::array<int, 7>& group) {
    std::string out;
    for (int i = 0; i < 3; ++i) out.push_back(static_cast<char>(group[static_cast<std::size_t>(i)]));
    return out;
}

// After each test line (which ends in CR LF): its line end, a line of CR LF, an empty line.
std::string test_block(const std::string& text) { return text + "\r\n" + "\r\n\r\n" + "\r\n"; }

void test_printer(const OptionsForm& form) {
    const OptionSettings& s = form.s;
    const std::string backspace_line = "If this prints in 2 different places, your printer can NOT backspace.";
    const std::string return_line = " If this line prints as 2 lines, your printer can NOT CR without LF.";
    const std::string bold_word = " The word " + code_chars(s.Bold) + "bold" + code_chars(s.Boff);
    std::string bytes = code_chars(s.Reg) + "\r\n";
    bytes += test_block(" " + backspace_line + std::string(69, '\b') + backspace_line + "\r\n");
    bytes += test_block(return_line + "\r" + return_line + "\r\n");
    bytes += test_block(bold_word + " should print bold.\r\n");
    bytes += test_block(code_chars(s.Comp) + " This line should be compressed.\r\n");
    bytes += test_block(bold_word + " will print bold if possible while compressed.\r\n");
    bytes += code_chars(s.Reg) + "\f" + "\r\n";
    const std::unique_ptr<ByteSink> printer = backend().open_printer(printer_port_of(s));
    printer->write(bytes);
    std::string error = printer->close();
    if (error.empty()) error = printer->error();
    if (!error.empty()) {
        // The whole row while it is shown (the hint comes back with the waiting prompt).
        print_at(24, 1, fit_width(" Printer error: " + error, 79));
        wait_seconds(3);
        print_at(24, 1, std::string(79, ' '));
    }
}

void run_screen2(OptionsForm& form) {
    const std::vector<FormField> fields = screen2_fields(form);
    draw_screen2(form, fields);
    for (;;) {
        set_colour(7, 0);
        print_at(24, 61, kTestHint);
        print_at(25, 78, " ");
        print_at(25, 2, kWaitPrompt);
        const char typed = upper_char(ask_field(25, 78, " ")[0]);
        set_colour(7, 0);
        print_at(25, 78, " ");
        if (typed == 'T') {
            test_printer(form);
            continue;
        }
        print_at(24, 61, std::string(17, ' '));
        if (leave_waiting_field(fields)) break;
    }
    set_colour(7, 0);
    print_at(25, 1, std::string(79, ' '));
}

}  // namespace

void options_screens() {
    OptionsForm form{options, options.path_text};
    if (auto bytes = read_whole_file(kOptionsFileName); bytes && bytes->size() == kOptionsFileSize) {
        form.s = parse_options_bytes(*bytes);
        form.path = form.s.path_text;
    }
    // The colours being edited are those in use; the screens themselves are white on black.
    form.s.FormF = options.FormF;
    form.s.FormB = options.FormB;
    form.s.DataF = options.DataF;
    if (form.s.opt_80orW == 0) form.s.opt_80orW = 1;
    options.FormF = 7;
    options.DataF = 7;
    options.FormB = 0;
    set_colour(7, 0);
    set_border(0);
    clear_screen();

    run_screen1(form);
    run_screen2(form);

    options.FormF = form.s.FormF;
    options.FormB = form.s.FormB;
    options.DataF = form.s.DataF;
    const std::string error = write_options(form.s, form.path);
    if (!error.empty()) {
        print_at(25, 1, fit_width(" " + error, 79));
        wait_seconds(5);
    }
}

}  // namespace velmora
