// Menu letter A: one printed line per letter A-Z with its Alt text, on the printer port of
// the options, taken from the texts in memory.
#include <gtest/gtest.h>

#include "tests/support/report_helpers.h"
#include "tests/support/rig.h"
#include "tests/utilities/utilities_fixtures.h"

namespace velmora::test {
namespace {

std::string alt_record(const std::string& text) {
    std::string padded = text;
    padded.resize(40, ' ');
    return padded + "*\r\n";
}

TEST(AltKeyPrintout, PrintsEveryLetterOnTheSecondPort) {
    ScratchDir dir;
    write_options(dir.path(), [](OptionSettings& s) { s.opt_80orW = 2; });
    std::string file;
    for (int r = 1; r <= 35; ++r) {
        std::string text = "<";
        if (r == 15) text = "John<";                 // A
        if (r == 1) text = "Smith & Sons<";          // Q
        if (r == 2) text = "ab<cd";                  // W: only what stands before "<"
        if (r == 29) text = std::string(40, 'X');    // Z: no end mark
        if (r == 11) text = "Not a letter<";         // a non-letter key is not printed
        file += alt_record(text);
    }
    write_file(dir.file("ALTKEYS.DT4"), file);
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}A{Enter}typed{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    const Screen* prompt = run.find("Prepare your printer");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(1, 1, 63), "This routine will print the values you have stored for Alt keys");
    EXPECT_EQ(prompt->text(3, 1, 45), "Prepare your printer and push enter to print ");

    const std::string expected =
        "A  John\r\n" "B   \r\n" "C   \r\n" "D   \r\n" "E   \r\n" "F   \r\n" "G   \r\n" "H   \r\n" "I   \r\n"
        "J   \r\n" "K   \r\n" "L   \r\n" "M   \r\n" "N   \r\n" "O   \r\n" "P   \r\n" "Q  Smith & Sons\r\n" "R   \r\n"
        "S   \r\n" "T   \r\n" "U   \r\n" "V   \r\n" "W  ab\r\n" "X   \r\n" "Y   \r\n" "Z   \r\n";
    expect_bytes(read_file(dir.file("LPT2.PRN")), expected);
    EXPECT_FALSE(exists(dir.file("LPT1.PRN")));
}

TEST(AltKeyPrintout, IncludesTextsDefinedDuringTheRun) {
    ScratchDir dir;
    write_default_options(dir.path());  // no ALTKEYS.DT4 yet: every text starts empty
    // In the menu field: type q, define it as the text of Alt-M, leave with Enter (a beep).
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}q{A-F10}{A-m}{Enter}A{Enter}{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    const std::string printed = read_file(dir.file("LPT1.PRN"));
    ASSERT_EQ(printed.size(), 25u * 6 + 6);
    EXPECT_EQ(printed.substr(0, 6), "A   \r\n");
    EXPECT_EQ(printed.substr(12 * 6, 6), "M  q\r\n");
}

}  // namespace
}  // namespace velmora::test
