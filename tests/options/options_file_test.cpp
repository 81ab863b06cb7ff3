// The options file: byte layout of a written file, value forms, and reading.
#include <gtest/gtest.h>

#include "common/options/options.h"
#include "tests/support/rig.h"

namespace velmora {
namespace {

using test::short_record;

// Checks the options file both as bytes and as settings: one function turns settings and a path
// into a fixed 1122-byte text, another parses such text back. The tests compare single records,
// overwrite bytes in place to see how odd stored values read, or send settings through both
// directions. Records are numbered from 1 as if the whole file had their width, so label record 28
// and long record 13 begin where the narrower records before them end. A replacement must keep its
// length, or the records after it move.
std::string label_record(const std::string& bytes, int n) { return bytes.substr(static_cast<std::size_t>((n - 1) * 22), 22); }
std::string long_record(const std::string& bytes, int n) { return bytes.substr(static_cast<std::size_t>((n - 1) * 66), 66); }

TEST(OptionsFile, DefaultFileHasTheDocumentedRecords) {
    const std::string bytes = options_file_bytes(default_options(false), "B:");
    // 54 records of 11 bytes, 9 of 22 and 5 of 66 make 594 + 198 + 330 = 1122.
    ASSERT_EQ(bytes.size(), 1122u);
    EXPECT_EQ(short_record(bytes, 1), "FormF=  3\r\n");
    EXPECT_EQ(short_record(bytes, 6), "Comp1=15 \r\n");
    EXPECT_EQ(short_record(bytes, 7), "Comp2= 0 \r\n");
    EXPECT_EQ(short_record(bytes, 20), "Bold1=27 \r\n");
    EXPECT_EQ(short_record(bytes, 34), "Grfsp= 18\r\n");
    EXPECT_EQ(short_record(bytes, 37), "Bo/cm=  0\r\n");
    EXPECT_EQ(short_record(bytes, 40), "CR&LF=  0\r\n");
    EXPECT_EQ(short_record(bytes, 42), "Vert =179\r\n");
    EXPECT_EQ(short_record(bytes, 43), "Cor. =192\r\n");
    EXPECT_EQ(short_record(bytes, 47), "80orW=  1\r\n");
    EXPECT_EQ(short_record(bytes, 49), "CHECK=  1\r\n");
    EXPECT_EQ(short_record(bytes, 54), "EXTR7=  0\r\n");
    EXPECT_EQ(label_record(bytes, 28), "Othr1=Baptized:     \r\n");
    EXPECT_EQ(label_record(bytes, 32), "Othr5=Occupation:   \r\n");
    EXPECT_EQ(label_record(bytes, 33), "OthrM=   Other:     \r\n");
    EXPECT_EQ(label_record(bytes, 36), "Othr =" + std::string(14, ' ') + "\r\n");
    // The path has 42 places, here B: and 40 blanks, then 16 more blanks; with the six characters
    // of the name and the line end that fills 66.
    EXPECT_EQ(long_record(bytes, 13), "PathF=B:" + std::string(40 + 16, ' ') + "\r\n");
    EXPECT_EQ(long_record(bytes, 17), "Othr =" + std::string(58, ' ') + "\r\n");
}

TEST(OptionsFile, MonochromeDefaultsUseWhiteOnBlack) {
    const OptionSettings mono = default_options(true);
    EXPECT_EQ(mono.FormF, 7);
    EXPECT_EQ(mono.FormB, 0);
    EXPECT_EQ(mono.DataF, 15);
}

TEST(OptionsFile, ValueFormsFollowTheirRules) {
    struct Case {
        int value;
        ValueForm form;
        const char* text;
    };
    // Form A sets the number right in three places, B right in two with a blank after it, and C
    // left. Three digits fill the field, so 196 looks the same in B and C.
    const Case cases[] = {
        {7, ValueForm::A, "  7"}, {15, ValueForm::A, " 15"}, {5, ValueForm::B, " 5 "},  {27, ValueForm::B, "27 "},
        {196, ValueForm::B, "196"}, {5, ValueForm::C, "5  "}, {27, ValueForm::C, "27 "}, {196, ValueForm::C, "196"},
        {0, ValueForm::B, " 0 "},
    };
    for (const Case& c : cases) EXPECT_EQ(format_option_value(c.value, c.form), c.text) << c.value;
}

TEST(OptionsFile, ValuesReadWithBlanksAnywhere) {
    std::string bytes = options_file_bytes(default_options(false), "");
    for (const char* stored : {"  7", " 7 ", "7  "}) {
        bytes.replace(6, 3, stored);
        EXPECT_EQ(parse_options_bytes(bytes).FormF, 7) << '"' << stored << '"';
    }
    bytes.replace(6, 3, "   ");
    EXPECT_EQ(parse_options_bytes(bytes).FormF, 0);
}

// A value with an exponent reads as more than three characters can hold; it is held to the
// field's range, so that writing the settings back keeps the value that was read.
TEST(OptionsFile, ValueBeyondThreeCharactersIsHeldToWhatTheyCanWrite) {
    std::string bytes = options_file_bytes(default_options(false), "");
    // D counts as an exponent mark like E, so 4D6 is 4,000,000 and is held to 999, while 1E2 is
    // 100 and fits. -99 is the lowest number three characters can hold.
    const struct {
        const char* stored;
        int value;
    } cases[] = {{"4D6", 999}, {"9E9", 999}, {"1E2", 100}, {"-99", -99}};
    for (const auto& c : cases) {
        bytes.replace(6, 3, c.stored);
        const OptionSettings read = parse_options_bytes(bytes);
        EXPECT_EQ(read.FormF, c.value) << c.stored;
        EXPECT_EQ(parse_options_bytes(options_file_bytes(read, read.path_text)).FormF, c.value) << c.stored;
    }
}

TEST(OptionsFile, DerivedValuesComeFromTheirSettings) {
    struct Case {
        int cr_lf;
        const char* eol;
    };
    for (const Case& c : {Case{0, "\r\n"}, Case{1, "\n\r"}, Case{2, "\r"}, Case{3, "\n"}, Case{7, "\r\n"}, Case{9, "\r\n"}}) {
        OptionSettings s = default_options(false);
        s.CR_LF = c.cr_lf;
        // Changing CR_LF in memory does not touch the derived string; parsing fills it, so the
        // settings go through the bytes first. The numbers 7 and 9 have no line end of their own
        // and fall back to CR LF.
        EXPECT_EQ(parse_options_bytes(options_file_bytes(s, "")).eol_string, c.eol) << c.cr_lf;
    }
    OptionSettings s = default_options(false);
    s.CRw_o = 0;
    EXPECT_EQ(parse_options_bytes(options_file_bytes(s, "")).overprint_return, std::string(200, '\b'));
    s.CRw_o = 1;
    EXPECT_EQ(parse_options_bytes(options_file_bytes(s, "")).overprint_return, "\r");
}

TEST(OptionsFile, RoundTripKeepsEverySetting) {
    OptionSettings s = default_options(false);
    s.Comp = {27, 38, 107, 50, 83, 0, 0};
    s.EXTRA = 2;
    s.opt_80orW = 2;
    s.Horz = 5;
    s.field_labels[kOthr5] = "Trade:     ";
    // Nine characters and 33 blanks make the full 42, so this string can be compared as it stands;
    // the path comes back without its padding.
    s.printer_strings[1] = "27,15/ 18" + std::string(33, ' ');
    const std::string bytes = options_file_bytes(s, "C:\\VELMORA\\");
    const OptionSettings back = parse_options_bytes(bytes);
    EXPECT_EQ(back.Comp, s.Comp);
    EXPECT_EQ(back.EXTRA, 2);
    EXPECT_EQ(back.opt_80orW, 2);
    EXPECT_EQ(back.Horz, 5);
    EXPECT_EQ(bytes.substr(40 * 11, 11), "Horz =5  \r\n");
    EXPECT_EQ(back.field_labels[kOthr5], "Trade:     ");
    EXPECT_EQ(back.printer_strings[1], s.printer_strings[1]);
    EXPECT_EQ(back.data_path, "C:\\VELMORA\\");
    EXPECT_EQ(options_file_bytes(back, back.path_text), bytes);
}

TEST(OptionsFile, LabelsAreUsedAtNineCharactersExceptTheCentreLabel) {
    std::string bytes = options_file_bytes(default_options(false), "");
    bytes.replace(594 + 6, 11, "ABCDEFGHIJK");
    // The fifth label lies four records after the first, so its text starts at 594 + 88 + 6 = 688.
    bytes.replace(594 + 4 * 22 + 6, 11, "ABCDEFGHIJK");
    const OptionSettings s = parse_options_bytes(bytes);
    EXPECT_EQ(s.field_labels[kOthr1], "ABCDEFGHI");
    EXPECT_EQ(s.field_labels[kOthr5], "ABCDEFGHIJK");
    // Written back: as stored while the 9 characters stand, else the 9 and two blanks.
    EXPECT_EQ(options_file_bytes(s, s.path_text), bytes);
    OptionSettings edited = s;
    // One changed character is enough to drop the stored J and K: blanks follow the nine
    // characters, not the old tail.
    edited.field_labels[kOthr1] = "ABCDEFGHX";
    EXPECT_EQ(options_file_bytes(edited, s.path_text).substr(594, 22), "Othr1=ABCDEFGHX     \r\n");
}

TEST(OptionsFile, FirstPrinterStringStartingWithCodeZeroBlanksAllThree) {
    OptionSettings s = default_options(false);
    // A plain literal would end at its zero byte, so the leading zero is added as a counted
    // string. The second and third strings hold ordinary codes and must still come back blank.
    s.printer_strings = {std::string(1, '\0') + "27", "15", "18"};
    const OptionSettings back = parse_options_bytes(options_file_bytes(s, ""));
    for (const auto& str : back.printer_strings) EXPECT_EQ(str, std::string(42, ' '));
}

TEST(OptionsFile, LongPathIsCutToFortyTwoCharacters) {
    const std::string path(50, 'x');
    // The eight surplus characters are dropped, so the records after the path stay in place and
    // the size is still 1122.
    const std::string bytes = options_file_bytes(default_options(false), path);
    EXPECT_EQ(bytes.size(), 1122u);
    EXPECT_EQ(parse_options_bytes(bytes).data_path, std::string(42, 'x'));
}

}  // namespace
}  // namespace velmora
