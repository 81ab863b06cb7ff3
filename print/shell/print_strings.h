// Sending the printer code strings of the options to the printer.
#pragma once

#include <string>
#include <vector>

namespace velmora {

// One value of a printer code string: its text and, when it lies in 0-255, the byte.
struct CodeValue {
    std::string text;
    int value = 0;
    bool valid = false;
};

// Splits a code string into values: blanks, "," and "/" separate; blanks inside a value
// are ignored when it is read.
std::vector<CodeValue> parse_code_string(const std::string& codes);

void print_strings();

}  // namespace velmora
