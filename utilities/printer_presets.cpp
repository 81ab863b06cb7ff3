// Menu letter P: the built-in table of printers and their four groups of control codes
// (compressed, regular, bold on, bold off); choosing one sets all 28 codes and writes the
// options file.
#include <array>
#include <string>

#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/dos_files.h"
#include "common/platform/console.h"
#include "common/text/text_format.h"
#include "utilities/utilities_functions.h"

namespace velmora {
namespace {

using CodeGroup = std::array<int, 7>;

struct PrinterPreset {
    const char* letters;  // the menu letters that choose this row
    CodeGroup comp, reg, bold, boff;
};

// letters        compressed print              regular print                 bold on                        bold off
const PrinterPreset kPresets[] = {
    {"SEI", {15, 0, 0, 0, 0, 0, 0},       {18, 0, 0, 0, 0, 0, 0},          {27, 69, 0, 0, 0, 0, 0},       {27, 70, 0, 0, 0, 0, 0}},
    {"B",   {0, 0, 0, 0, 0, 0, 0},        {0, 0, 0, 0, 0, 0, 0},           {27, 87, 0, 0, 0, 0, 0},       {27, 38, 0, 0, 0, 0, 0}},
    {"O",   {29, 0, 0, 0, 0, 0, 0},       {30, 0, 0, 0, 0, 0, 0},          {27, 72, 0, 0, 0, 0, 0},       {27, 73, 0, 0, 0, 0, 0}},
    {"H",   {27, 38, 107, 50, 83, 0, 0},  {27, 38, 107, 49, 50, 72, 0},    {27, 40, 115, 51, 66, 0, 0},   {27, 40, 115, 48, 66, 0, 0}},
    {"C",   {27, 81, 0, 0, 0, 0, 0},      {15, 27, 78, 0, 0, 0, 0},        {27, 33, 0, 0, 0, 0, 0},       {27, 34, 0, 0, 0, 0, 0}},
};

const char* const kPrinterList[] = {
    "  B - Brother HR-15",
    "  C - C Itol",
    "  E - Epson",
    "  H - HP Laserjet",
    "  I - IBM or any printer with IBM emulation",
    "  O - Okidata",
    "  S - Star printer",
    " ",
    "  If your printer is not listed, look in your printer manual ",
    "  and use Options - screen 2 to set up your codes.",
};

const PrinterPreset* find_preset(char letter) {
    for (const PrinterPreset& preset : kPresets)
        for (const char* l = preset.letters; *l; ++l)
            if (*l == letter) return &preset;
    return nullptr;
}

}  // namespace

void pick_printer() {
    clear_screen();
    int row = 2;
    for (const char* line : kPrinterList) print_at(row++, 1, line);
    print_at(20, 2, "Pick a letter to set up your printer ");
    const char letter = upper_char(ask_field(20, 40, " ")[0]);
    if (letter == ' ') return;
    // The other settings come from the file as it stands, so a copy restored since the
    // start (not loaded into memory) is kept; only the printer codes change.
    OptionSettings stored = options;
    if (auto bytes = read_whole_file(kOptionsFileName); bytes && bytes->size() == kOptionsFileSize)
        stored = parse_options_bytes(*bytes);
    // A letter that is not in the table still rewrites the file with the codes as they are.
    if (const PrinterPreset* preset = find_preset(letter)) {
        for (OptionSettings* s : {&options, &stored}) {
            s->Comp = preset->comp;
            s->Reg = preset->reg;
            s->Bold = preset->bold;
            s->Boff = preset->boff;
        }
    }
    print_at(22, 1, " Writing to options file");
    const std::string error = write_options(stored, stored.path_text);
    if (!error.empty()) {
        print_at(23, 1, fit_width(" " + error, 79));
        wait_seconds(3);
    }
}

}  // namespace velmora
