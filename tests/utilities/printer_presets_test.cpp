// Menu letter P: each printer letter sets the 28 codes in the options file, written in the
// printer-code form; every other setting keeps its bytes.
#include <gtest/gtest.h>

#include <array>

#include "tests/support/byte_diff.h"
#include "tests/support/rig.h"
#include "tests/utilities/utilities_fixtures.h"

namespace velmora::test {
namespace {

using Values = std::array<const char*, 7>;  // the three value characters of each record

// One typed letter and the codes expected after it, in four groups of seven, in the order the file
// stores them. Some letters are in lower case because either case is accepted.
struct PresetCase {
    const char* letter;
    Values comp, reg, bold, boff;
};

// In the printer-code form one digit stands between blanks, two digits are followed by a blank,
// and three fill the field: " 0 ", "15 ", "107".
const Values kZeros = {" 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "};
// Codes a preset does not use must be written as zeros. Letter b shows it best: the stored Comp
// and Reg codes 1 to 14, visible in the X case, all have to become 0.
const PresetCase kCases[] = {
    {"S", {"15 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}, {"18 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "},
     {"27 ", "69 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}, {"27 ", "70 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}},
    {"e", {"15 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}, {"18 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "},
     {"27 ", "69 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}, {"27 ", "70 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}},
    {"I", {"15 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}, {"18 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "},
     {"27 ", "69 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}, {"27 ", "70 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}},
    {"b", kZeros, kZeros, {"27 ", "87 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "},
     {"27 ", "38 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}},
    {"O", {"29 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}, {"30 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "},
     {"27 ", "72 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}, {"27 ", "73 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}},
    {"H", {"27 ", "38 ", "107", "50 ", "83 ", " 0 ", " 0 "}, {"27 ", "38 ", "107", "49 ", "50 ", "72 ", " 0 "},
     {"27 ", "40 ", "115", "51 ", "66 ", " 0 ", " 0 "}, {"27 ", "40 ", "115", "48 ", "66 ", " 0 ", " 0 "}},
    {"c", {"27 ", "81 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}, {"15 ", "27 ", "78 ", " 0 ", " 0 ", " 0 ", " 0 "},
     {"27 ", "33 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}, {"27 ", "34 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}},
    // An unknown letter keeps the codes of distinctive_settings() but still rewrites the file.
    {"X", {" 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 "}, {" 8 ", " 9 ", "10 ", "11 ", "12 ", "13 ", "14 "},
     {"21 ", "22 ", "23 ", "24 ", "25 ", "26 ", "27 "}, {"31 ", "32 ", "33 ", "34 ", "35 ", "36 ", "37 "}},
};

// Records 6-33 (bytes 55-362) as they should read after the preset.
std::string code_records(const PresetCase& c) {
    const char* const keys[4] = {"Comp", "Reg", "Bold", "Boff"};
    const Values* groups[4] = {&c.comp, &c.reg, &c.bold, &c.boff};
    std::string out;
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 7; ++i) {
            // Keys are padded to five characters: Comp1 fits, Reg1 gets a blank. Each record is
            // then 5 + 1 + 3 + 2 = 11 bytes, for example "Comp1=15 " and the line end, and the 28
            // records make 308 bytes.
            std::string key = std::string(keys[g]) + std::to_string(i + 1);
            key.resize(5, ' ');
            out += key + "=" + (*groups[g])[static_cast<std::size_t>(i)] + "\r\n";
        }
    return out;
}

// A stored file that the writer would not produce byte for byte: a spare record holds 9
// and the form colour is in another value form, so a rewrite shows.
std::string stored_options() {
    std::string bytes = options_file_bytes(distinctive_settings(), "C:\\FAMILY\\");
    // The writer puts the blank before the number, " 14", so this form survives only if the file
    // is not rewritten.
    bytes.replace(0, 11, "FormF=14 \r\n");
    bytes.replace(49 * 11, 11, "EXTR3=  9\r\n");
    return bytes;
}

// The expected file is the stored one with three replacements, so a changed byte anywhere else
// fails the test.
TEST(PrinterPresets, EachLetterWritesItsCodesAndKeepsEverythingElse) {
    for (const PresetCase& c : kCases) {
        ScratchDir dir;
        const std::string before = stored_options();
        write_file(dir.file("FOPTIONS.DT4"), before);
        const RigRun run = run_rig("utilities", dir.path(), std::string("{Enter}P{Enter}") + c.letter + "{Enter}S{Enter}");
        EXPECT_EQ(run.status, 0) << c.letter << run.stderr_text;
        const Screen* writing = run.find(" Writing to options file");
        ASSERT_NE(writing, nullptr) << c.letter;
        EXPECT_EQ(writing->text(22, 1, 24), " Writing to options file");

        std::string expected = before;
        // The first two replacements are what a rewrite does to the bytes planted by
        // stored_options(). The third covers the 28 code records from offset 5 * 11 = 55; for X it
        // puts back the codes already there.
        expected.replace(0, 11, "FormF= 14\r\n");
        expected.replace(49 * 11, 11, "EXTR3=  0\r\n");
        expected.replace(5 * 11, 28 * 11, code_records(c));
        const std::string after = read_file(dir.file("FOPTIONS.DT4"));
        ASSERT_EQ(after.size(), 1122u) << c.letter;
        // The 54 short records end at 54 * 11 = 594. Comparing them one at a time names the wrong
        // record in the failure message; the longer records behind them are compared as one block.
        for (int r = 1; r <= 54; ++r) EXPECT_EQ(short_record(after, r), short_record(expected, r)) << c.letter << " record " << r;
        expect_bytes(after.substr(594), expected.substr(594)) << c.letter << ": labels, path and strings";
    }
}

TEST(PrinterPresets, KeepLabelsStoredWithTenOrElevenCharacters) {
    ScratchDir dir;
    const std::string before = options_with_long_labels();
    write_file(dir.file("FOPTIONS.DT4"), before);
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}P{Enter}E{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    const std::string after = read_file(dir.file("FOPTIONS.DT4"));
    ASSERT_EQ(after.size(), 1122u);
    EXPECT_EQ(after.substr(0, 55), before.substr(0, 55)) << "colours, date and clock";
    // Records 34 to 54, bytes 363 to 593. The code records before them are left out here because
    // the preset changes them.
    expect_bytes(after.substr(33 * 11, 594 - 33 * 11), before.substr(33 * 11, 594 - 33 * 11)) << "switches";
    EXPECT_EQ(after.substr(594), before.substr(594)) << "labels, path and strings";
    // Label records are 22 bytes long, so the sixth starts at 594 + 110 = 704. Its ten characters,
    // colon included, must not be cut to a shorter label length.
    EXPECT_EQ(after.substr(594 + 22 * 5, 22), "OthrM=Separated:    \r\n");
}

TEST(PrinterPresets, ScreenListsThePrinters) {
    ScratchDir dir;
    write_default_options(dir.path());
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}P{Enter}");
    const Screen& s = run.last();
    const char* const lines[] = {"  B - Brother HR-15", "  C - C Itol", "  E - Epson", "  H - HP Laserjet",
                                 "  I - IBM or any printer with IBM emulation", "  O - Okidata", "  S - Star printer"};
    EXPECT_EQ(s.text(1, 1, 80), std::string(80, ' '));
    // The printers take rows 2 to 8; each row is compared over the length of its own text.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s.text(2 + i, 1, static_cast<int>(std::string(lines[i]).size())), lines[i]);
    EXPECT_EQ(s.text(10, 1, 61), "  If your printer is not listed, look in your printer manual ");
    EXPECT_EQ(s.text(11, 1, 50), "  and use Options - screen 2 to set up your codes.");
    EXPECT_EQ(s.text(20, 2, 37), "Pick a letter to set up your printer ");
    EXPECT_EQ(s.row, 20);
    // The prompt covers columns 2 to 38, its closing blank included, and the cursor stands one
    // column further on than the next.
    EXPECT_EQ(s.col, 40);
}

// An empty answer differs from an unknown letter, which rewrites the file. The bytes planted by
// stored_options() would reveal such a rewrite.
TEST(PrinterPresets, EnterAloneWritesNothing) {
    ScratchDir dir;
    const std::string before = stored_options();
    write_file(dir.file("FOPTIONS.DT4"), before);
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}P{Enter}{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(run.find(" Writing to options file"), nullptr);
    expect_bytes(read_file(dir.file("FOPTIONS.DT4")), before);
}

// P must start from the settings that R has just put in the file. Writing back those loaded when
// the run began would undo the restore.
TEST(PrinterPresets, KeepTheSettingsOfACopyRestoredInTheSameRun) {
    ScratchDir dir;
    write_default_options(dir.path());
    OptionSettings restored = default_options(false);
    restored.field_labels[kOthr1] = "Taufe:   ";
    // This code differs from the 15 that preset E sets, so the last check proves that the preset
    // was applied on top of the restored copy.
    restored.Comp = {1, 0, 0, 0, 0, 0, 0};
    write_file(dir.file("FOPTIONS.ABC"), options_file_bytes(restored, "D:\\KIN\\"));
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}R{Enter}abc{Enter}Y{Enter}P{Enter}E{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    const std::string after = read_file(dir.file("FOPTIONS.DT4"));
    ASSERT_EQ(after.size(), 1122u);
    EXPECT_EQ(after.substr(594, 22), "Othr1=Taufe:        \r\n");
    // The path record follows nine labels: 594 + 9 * 22 = 792. Six characters of key, seven of
    // path and a blank make the 14 compared.
    EXPECT_EQ(after.substr(792, 14), "PathF=D:\\KIN\\ ");
    EXPECT_EQ(short_record(after, 6), "Comp1=15 \r\n");
}

}  // namespace
}  // namespace velmora::test
