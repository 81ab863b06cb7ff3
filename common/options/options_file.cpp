// Reading and writing FOPTIONS.DT4. One table lists the 54 short records in file order with
// their key, value form and the setting they hold; reading and writing both walk it.
#include <algorithm>
#include <fstream>

#include "common/options/options.h"
#include "common/options/title_screen.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/platform/dos_files.h"
#include "common/platform/whole_file.h"
#include "common/text/text_format.h"

namespace velmora {

OptionSettings options;

namespace {

using Accessor = int& (*)(OptionSettings&);

struct ShortOption {
    const char* key;  // five characters as stored
    ValueForm form;
    Accessor value;   // null for the spare records, always written as 0
};

#define OPT(key, form, member) {key, ValueForm::form, [](OptionSettings& o) -> int& { return o.member; }}
// The short records 1-54 in file order.
const ShortOption kShortOptions[54] = {
    OPT("FormF", A, FormF),   OPT("FormB", A, FormB),   OPT("DataF", A, DataF),   OPT("Date ", A, Date),
    OPT("Clock", A, Clock),   OPT("Comp1", B, Comp[0]), OPT("Comp2", B, Comp[1]), OPT("Comp3", B, Comp[2]),
    OPT("Comp4", B, Comp[3]), OPT("Comp5", B, Comp[4]), OPT("Comp6", B, Comp[5]), OPT("Comp7", B, Comp[6]),
    OPT("Reg1 ", B, Reg[0]),  OPT("Reg2 ", B, Reg[1]),  OPT("Reg3 ", B, Reg[2]),  OPT("Reg4 ", B, Reg[3]),
    OPT("Reg5 ", B, Reg[4]),  OPT("Reg6 ", B, Reg[5]),  OPT("Reg7 ", B, Reg[6]),  OPT("Bold1", B, Bold[0]),
    OPT("Bold2", B, Bold[1]), OPT("Bold3", B, Bold[2]), OPT("Bold4", B, Bold[3]), OPT("Bold5", B, Bold[4]),
    OPT("Bold6", B, Bold[5]), OPT("Bold7", B, Bold[6]), OPT("Boff1", B, Boff[0]), OPT("Boff2", B, Boff[1]),
    OPT("Boff3", B, Boff[2]), OPT("Boff4", B, Boff[3]), OPT("Boff5", B, Boff[4]), OPT("Boff6", B, Boff[5]),
    OPT("Boff7", B, Boff[6]), OPT("Grfsp", A, Grfsp),   OPT("Pause", A, Pause),   OPT("Caplk", A, Caplk),
    OPT("Bo/cm", A, Bo_cm),   OPT("Bcksp", A, Bcksp),   OPT("CRw/o", A, CRw_o),   OPT("CR&LF", A, CR_LF),
    OPT("Horz ", C, Horz),    OPT("Vert ", C, Vert),    OPT("Cor. ", C, Cor),     OPT("Right", C, Right),
    OPT("Down ", C, Down),    OPT("ShoGN", A, ShoGN),   OPT("80orW", A, opt_80orW), OPT("EXTRA", A, EXTRA),
    OPT("CHECK", A, CHECK),   {"EXTR3", ValueForm::A, nullptr}, {"EXTR4", ValueForm::A, nullptr},
    {"EXTR5", ValueForm::A, nullptr}, {"EXTR6", ValueForm::A, nullptr}, {"EXTR7", ValueForm::A, nullptr},
};
#undef OPT

constexpr int kReadShortRecords = 49;  // the spare records 50-54 are never read
constexpr int kShortLength = 11, kLabelLength = 22, kLongLength = 66;
constexpr int kLabelStart = 594, kLongStart = 792;
// Keys of the 22-byte records 28-36; the last three are spares.
const char* const kLabelKeys[9] = {"Othr1", "Othr2", "Othr3", "Othr4", "Othr5", "OthrM", "Othr ", "Othr ", "Othr "};
const char* const kLongKeys[5] = {"PathF", "Init1", "Init2", "Init3", "Othr "};

std::string record_line(const char* key, const std::string& value) { return std::string(key) + "=" + value + "\r\n"; }

// The 11 characters written for label i: as stored while the characters the programs use
// are unchanged, otherwise the label as it is now, padded with blanks.
std::string label_text(const OptionSettings& s, int i) {
    const std::string& stored = s.stored_labels[static_cast<std::size_t>(i)];
    const std::string& label = s.field_labels[static_cast<std::size_t>(i)];
    const std::size_t used = i == kOthr5 ? 11 : 9;
    if (stored.size() == 11 && stored.compare(0, used, label) == 0) return stored;
    return fit_width(label, 11);
}

}  // namespace

std::string format_option_value(int value, ValueForm form) {
    const std::string digits = std::to_string(value);
    switch (form) {
        case ValueForm::A:
            return digits.size() >= 3 ? digits.substr(0, 3) : std::string(3 - digits.size(), ' ') + digits;
        case ValueForm::B: {
            std::string text = (digits + " ").substr(0, 3);
            return std::string(3 - text.size(), ' ') + text;
        }
        case ValueForm::C:
            return (digits + "  ").substr(0, 3);
    }
    return "  0";
}

std::string eol_for(int cr_lf) {
    switch (cr_lf) {
        case 1: return "\n\r";
        case 2: return "\r";
        case 3: return "\n";
        default: return "\r\n";
    }
}

std::string overprint_for(int crw_o) { return crw_o == 1 ? std::string("\r") : std::string(200, '\b'); }

OptionSettings default_options(bool monochrome) {
    OptionSettings s;
    if (monochrome) {
        s.FormF = 7;
        s.FormB = 0;
        s.DataF = 15;
    }
    return s;
}

std::string options_file_bytes(const OptionSettings& settings, const std::string& path_text) {
    OptionSettings copy = settings;
    std::string bytes;
    bytes.reserve(kOptionsFileSize);
    for (const ShortOption& opt : kShortOptions)
        bytes += record_line(opt.key, format_option_value(opt.value ? opt.value(copy) : 0, opt.form));
    for (int i = 0; i < 9; ++i) {
        const std::string label = i < 6 ? label_text(settings, i) : std::string(11, ' ');
        bytes += record_line(kLabelKeys[i], label + "   ");
    }
    const std::string longs[5] = {path_text, settings.printer_strings[0], settings.printer_strings[1],
                                  settings.printer_strings[2], std::string()};
    for (int i = 0; i < 5; ++i) bytes += record_line(kLongKeys[i], fit_width(longs[i], 42) + std::string(16, ' '));
    return bytes;
}

OptionSettings parse_options_bytes(const std::string& bytes) {
    OptionSettings s;
    // Three characters can read as more than they can write (4D6 is 4000000): such a value
    // is held to what three characters hold, so that saving the options keeps what was read.
    for (int r = 0; r < kReadShortRecords; ++r)
        kShortOptions[r].value(s) =
            std::clamp(integer_value(std::string_view(bytes).substr(r * kShortLength + 6, 3)), -99, 999);
    for (int i = 0; i < 6; ++i) {
        const std::string text = bytes.substr(kLabelStart + i * kLabelLength + 6, 11);
        s.stored_labels[i] = text;
        s.field_labels[i] = i == kOthr5 ? text : text.substr(0, 9);
    }
    s.path_text = bytes.substr(kLongStart + 6, 42);
    s.data_path = rtrim(s.path_text);
    for (int i = 0; i < 3; ++i) s.printer_strings[i] = bytes.substr(kLongStart + (i + 1) * kLongLength + 6, 42);
    // A first string beginning with code 0 marks strings that were never set.
    if (s.printer_strings[0][0] == '\0')
        for (auto& str : s.printer_strings) str = std::string(42, ' ');
    s.eol_string = eol_for(s.CR_LF);
    s.overprint_return = overprint_for(s.CRw_o);
    return s;
}

void load_options() {
    for (;;) {
        if (file_length(kOptionsFileName) == kOptionsFileSize) {
            auto bytes = read_whole_file(kOptionsFileName);
            if (bytes && bytes->size() == kOptionsFileSize) {
                options = parse_options_bytes(*bytes);
                break;
            }
            // A whole file that cannot be read is not damaged: never replace it by defaults.
            print_at(25, 1, fit_width(" Can not read the options file " + std::string(kOptionsFileName), 79));
            wait_seconds(5);
            throw ProgramEnd{1};
        }
        create_options_file();
    }
    // Caps Lock cannot be switched by a program in a terminal; the setting is kept only.
    if (!options.data_path.empty()) print_at(24, 2, "path=" + options.data_path);
}

std::string options_file_read_only(const std::string& dos_name) {
    // The file is replaced as a whole (a rename over it), which a read-only mode does not
    // stop: the mode is asked first, so one the user made read-only stays as it is.
    // Without any write bit it counts as read-only for root too, who could replace it anyway.
    if (file_read_only(dos_name)) return "The options file " + dos_name + " is read-only";
    return {};
}

std::string write_options(const OptionSettings& settings, const std::string& path_text) {
    const std::string bytes = options_file_bytes(settings, path_text);
    if (std::string refused = options_file_read_only(kOptionsFileName); !refused.empty()) return refused;
    // Written whole through a link to its file, never half (see replace_file_whole).
    if (!replace_file_whole(host_path(kOptionsFileName), bytes).empty())
        return "Can not write the options file " + std::string(kOptionsFileName);
    return {};
}

}  // namespace velmora
