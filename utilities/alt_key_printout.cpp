// Menu letter A: prints the Alt-key texts of the letters A to Z, one line a letter, on the
// printer port of the options. The texts come from memory, so those defined during the
// run are included.
#include <memory>
#include <string>

#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/platform/keys.h"
#include "common/text/text_format.h"
#include "utilities/utilities_functions.h"

namespace velmora {
namespace {

// The printed text of one Alt text: what stands before its "<", or one blank when the
// text is empty or has no end mark.
std::string printed_alt_text(const std::string& text) {
    const std::size_t end = text.find('<');
    if (end == std::string::npos || end == 0) return " ";
    return text.substr(0, end);
}

}  // namespace

void print_alt_keys() {
    clear_screen();
    print_line("This routine will print the values you have stored for Alt keys");
    print_line();
    print_text("Prepare your printer and push enter to print ");
    line_input();
    std::string lines;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const int record = alt_letter_scan(letter) - 15;
        lines += std::string(1, letter) + "  " + printed_alt_text(alt_texts[static_cast<std::size_t>(record - 1)]) +
                 "\r\n";
    }
    const std::unique_ptr<ByteSink> printer = backend().open_printer(printer_port_of(options));
    printer->write(lines);
    std::string error = printer->close();
    if (error.empty()) error = printer->error();
    if (!error.empty()) {
        print_line();
        print_text(fit_width("Printer error: " + error, 79));
        wait_seconds(5);
    }
}

}  // namespace velmora
