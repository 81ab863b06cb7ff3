// The options file FOPTIONS.DT4 and its in-memory form OptionSettings, shared by both
// programs. The file is 1122 bytes: 54 short records (11 bytes), 9 label records (22 bytes)
// and 5 long records (66 bytes), each a readable "KEY  =value" line ended by CR LF.
#pragma once

#include <array>
#include <string>

namespace velmora {

constexpr int kOptionsFileSize = 1122;
constexpr const char* kOptionsFileName = "FOPTIONS.DT4";

struct OptionSettings {
    int FormF = 3, FormB = 1, DataF = 7;
    int Date = 1, Clock = 0;
    std::array<int, 7> Comp{15, 0, 0, 0, 0, 0, 0};
    std::array<int, 7> Reg{18, 0, 0, 0, 0, 0, 0};
    std::array<int, 7> Bold{27, 69, 0, 0, 0, 0, 0};
    std::array<int, 7> Boff{27, 70, 0, 0, 0, 0, 0};
    int Grfsp = 18, Pause = 0, Caplk = 0;
    int Bo_cm = 0;   // "Bo/cm": printer can print bold while compressed
    int Bcksp = 0;   // printer can backspace
    int CRw_o = 1;   // "CRw/o": printer can return the carriage without a line feed
    int CR_LF = 0;   // "CR&LF": end of line for the printer
    int Horz = 196, Vert = 179, Cor = 192, Right = 195, Down = 194;  // "Cor." is Cor
    int ShoGN = 1;
    int opt_80orW = 1;  // "80orW": printer port 1 or 2
    int EXTRA = 0, CHECK = 1;

    // Othr1..Othr5 and OthrM; labels 1-4 and M are used at 9 characters, label 5 at 11.
    std::array<std::string, 6> field_labels{"Baptized:", "  Buried:", "   Other:", "     Ref:", "Occupation:",
                                            "   Other:"};
    // The 11 characters of each label as read from the file (empty for settings not read):
    // another program may store 10 or 11 where these programs use 9, and a label whose
    // used characters were not changed is written back as it was stored.
    std::array<std::string, 6> stored_labels;
    std::array<std::string, 3> printer_strings{std::string(42, ' '), std::string(42, ' '), std::string(42, ' ')};
    std::string path_text = std::string(42, ' ');  // "PathF" as stored, 42 characters

    // Derived at loading.
    std::string data_path;         // path_text without trailing blanks
    std::string eol_string = "\r\n";
    std::string overprint_return = "\r";

    bool operator==(const OptionSettings&) const = default;
};

enum LabelIndex { kOthr1 = 0, kOthr2, kOthr3, kOthr4, kOthr5, kOthrM };

// The settings of the running program.
extern OptionSettings options;

// Default settings of a new file; the monochrome set uses form 7, background 0, data 15.
OptionSettings default_options(bool monochrome);

// The line end for a CR&LF value: 1 LF CR, 2 CR, 3 LF, anything else CR LF.
std::string eol_for(int cr_lf);
// The printer port of the option 80orW: 2 for LPT2, anything else LPT1.
inline int printer_port_of(const OptionSettings& s) { return s.opt_80orW == 2 ? 2 : 1; }
// CR when the printer can return without a line feed, otherwise 200 backspaces.
std::string overprint_for(int crw_o);

// The 1122 bytes of an options file holding these settings and this path text.
std::string options_file_bytes(const OptionSettings& settings, const std::string& path_text);
// Reads settings from options-file bytes (which must be 1122 long); derived values are set.
OptionSettings parse_options_bytes(const std::string& bytes);

// Loads FOPTIONS.DT4 into `options`, creating it through the path dialogue when it is
// missing or not 1122 bytes; shows "path=" at row 24 when the data path is not empty.
void load_options();
// "The options file NAME is read-only" when the options file (or saved copy) dos_name
// exists and may not be written; empty otherwise. Every writer of an options file refuses
// such a file in these words and leaves it as it is.
std::string options_file_read_only(const std::string& dos_name);
// Writes FOPTIONS.DT4 from settings and a path text. Returns an empty string or what went
// wrong (nothing is changed then).
std::string write_options(const OptionSettings& settings, const std::string& path_text);

// Short-record value forms.
enum class ValueForm { A, B, C };
std::string format_option_value(int value, ValueForm form);

}  // namespace velmora
