// Menu letters V and R: saving FOPTIONS.DT4 under FOPTIONS.<ext> and making a saved copy
// the current options file again. Copies are byte for byte and always 1122 bytes; the
// settings in memory are not changed by either.
#include <optional>
#include <string>
#include <vector>

#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/console.h"
#include "common/platform/dos_files.h"
#include "common/text/text_format.h"
#include "utilities/utilities_functions.h"

namespace velmora {
namespace {

constexpr const char* kReservedExtension = "DT4";
constexpr const char* kNotValid = "THAT IS NOT A VALID FILE";
// Characters no DOS file name may hold; a separator or ".." would also lead the copy out
// of the current directory.
constexpr std::string_view kRefusedCharacters = " \\/.:*?\"<>|";

// The extension typed into the 3-character field, in capitals and without trailing
// blanks, or nothing when it cannot be part of a file name here.
std::optional<std::string> copy_extension(const std::string& typed) {
    const std::string ext = upper(rtrim(typed));
    if (ext.empty()) return std::nullopt;
    for (char c : ext) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127 || kRefusedCharacters.find(c) != std::string_view::npos) return std::nullopt;
    }
    return ext;
}

std::string copy_name(const std::string& ext) { return "FOPTIONS." + ext; }

void refuse(int row, const std::string& message) {
    beep();
    print_at(row, 1, message);
    wait_seconds(3);
}

// The directory listing of the saved copies, several names a line, rows 4-14 at most.
void list_copies() {
    constexpr int kColumnWidth = 16, kPerLine = 80 / kColumnWidth, kMaxLines = 11;
    const std::vector<std::string> names = list_matching("FOPTIONS.*");
    const std::size_t room = static_cast<std::size_t>(kPerLine * kMaxLines);
    for (std::size_t i = 0; i < names.size() && i < room; ++i) {
        const bool last_slot = i + 1 == room && names.size() > room;
        const std::string shown = last_slot ? "..." : names[i];
        print_at(4 + static_cast<int>(i) / kPerLine, 1 + static_cast<int>(i % kPerLine) * kColumnWidth,
                 fit_width(shown, kColumnWidth - 1));
    }
}

// Asks the Y or N question until one of them is typed; true for Y.
bool confirm_restore(const std::string& shown_ext) {
    for (;;) {
        print_at(17, 1, " Do you want to make FOPTIONS." + shown_ext + " the current options file?  Y or N ");
        const char answer = upper_char(ask_field(17, 72, " ")[0]);
        if (answer == 'Y') return true;
        if (answer == 'N') return false;
        beep();
    }
}

}  // namespace

void save_options_copy() {
    clear_screen();
    print_at(2, 1, " Save current options file with the name: FOPTIONS.");
    const std::string typed = upper(ask_field(2, 52, "   "));
    if (rtrim(typed) == kReservedExtension) {
        refuse(3, "That is the name already");
        return;
    }
    const std::optional<std::string> ext = copy_extension(typed);
    if (!ext) {
        refuse(3, kNotValid);
        return;
    }
    print_at(3, 1, " Saving file");
    if (file_length(kOptionsFileName) != kOptionsFileSize) {
        refuse(4, std::string(" ") + kOptionsFileName + " is missing or damaged: nothing was saved");
        return;
    }
    if (const std::string refused = options_file_read_only(copy_name(*ext)); !refused.empty()) {
        refuse(4, fit_width(" " + refused, 79));
        return;
    }
    const std::string error = copy_file(kOptionsFileName, copy_name(*ext));
    if (!error.empty()) refuse(4, fit_width(" Can not save " + copy_name(*ext) + ": " + error, 79));
}

void restore_options_copy() {
    clear_screen();
    print_at(2, 1, "Here is a list of option files you have saved:");
    list_copies();
    print_at(15, 2, "Type the name of the file you want be current: FOPTIONS.");
    const std::string typed = upper(ask_field(15, 58, "   "));
    if (!confirm_restore(typed)) return;
    print_at(19, 1, " Copying file");
    const std::optional<std::string> ext = copy_extension(typed);
    if (!ext || file_length(copy_name(*ext)) != kOptionsFileSize) {
        refuse(21, kNotValid);
        return;
    }
    if (*ext == kReservedExtension) return;  // the current file onto itself: nothing changes
    if (const std::string refused = options_file_read_only(kOptionsFileName); !refused.empty()) {
        refuse(21, fit_width(" " + refused, 79));
        return;
    }
    const std::string error = copy_file(copy_name(*ext), kOptionsFileName);
    if (!error.empty()) refuse(21, fit_width(std::string(" Can not copy to ") + kOptionsFileName + ": " + error, 79));
}

}  // namespace velmora
