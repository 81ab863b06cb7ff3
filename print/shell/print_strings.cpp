// Menu letter P: send one of the three printer code strings, byte by byte, straight to the
// printer port; values outside 0-255 are named on the screen and skipped.
#include "print/shell/print_strings.h"

#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/text/text_format.h"
#include "print/shell/report_output.h"

namespace velmora {

std::vector<CodeValue> parse_code_string(const std::string& codes) {
    std::vector<CodeValue> values;
    std::size_t i = 0;
    while (i < codes.size()) {
        const char c = codes[i];
        if (c == ' ' || c == ',' || c == '/') {
            ++i;
            continue;
        }
        // Blanks are skipped in front of a value but do not end one: "27 , 1 5/9" gives the texts
        // "27 ", "1 5" and "9". The index stops on the separator, which the next pass skips, so
        // doubled separators add no empty values.
        const std::size_t end = codes.find_first_of(",/", i);
        const std::string text = codes.substr(i, end == std::string::npos ? std::string::npos : end - i);
        i = end == std::string::npos ? codes.size() : end;
        CodeValue v;
        v.text = rtrim(text);
        const double number = numeric_value(text);
        // The range is tested on the double before the cast, so a huge number never reaches the
        // int conversion. Adding 0.5 then rounds, so 64.5 becomes 65.
        v.valid = number >= 0 && number <= 255;
        v.value = v.valid ? static_cast<int>(number + 0.5) : 0;
        if (v.valid && v.value > 255) v.valid = false;
        values.push_back(v);
    }
    return values;
}

void print_strings() {
    clear_screen();
    print_line(" This routine will send to the printer the codes which are contained");
    print_line(" in the 3 strings from the options section.  (Push Enter to exit)");
    for (;;) {
        print_at(4, 2, std::string(42, ' '));
        print_at(4, 1, " Send string number (1, 2, 3) ");
        const int choice = integer_value(ask_field(4, 31, " "));
        // An answer outside 1 to 3 is the only way out of the loop, and the check also keeps the
        // index choice - 1 within 0 to 2.
        if (choice < 1 || choice > 3) return;
        const std::string& codes = options.printer_strings[static_cast<std::size_t>(choice - 1)];
        print_line();
        print_line(" Sent: " + codes);
        // Bytes are gathered first so that the whole string goes out in one write, with the
        // invalid values already named on the screen.
        std::string bytes;
        for (const CodeValue& v : parse_code_string(codes)) {
            if (v.valid) bytes.push_back(static_cast<char>(v.value));
            else print_line("Invalid value: " + v.text);
        }
        // With no valid value the port is not opened at all and the question is asked again.
        if (bytes.empty()) continue;
        auto port = backend().open_printer(printer_port());
        port->write(bytes);
        const std::string error = port->close();
        if (!error.empty()) print_line(" " + error);
    }
}

}  // namespace velmora
