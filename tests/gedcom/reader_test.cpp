// The reader: CONC and CONT with their blanks, "@@", over-long lines, and damaged files
// (bad levels, lines without a level or tag, links to nothing, a file cut short) giving
// messages with line numbers and never a crash.
#include <gtest/gtest.h>

#include "tests/gedcom/gedcom_test_support.h"

namespace velmora::test {
namespace {

std::string note_of(const std::string& lines) {
    const GedcomFile f = read_gedcom("0 HEAD\n0 @N1@ NOTE" + lines + "\n0 TRLR\n");
    EXPECT_TRUE(f.errors.empty()) << (f.errors.empty() ? "" : f.errors.front());
    return f.records().size() > 1 ? std::string(f.records()[1].value()) : "";
}

TEST(GedcomReader, ConcAndContKeepTheirBlanksExactly) {
    const struct {
        const char* lines;
        const char* value;
    } cases[] = {
        {" one\n1 CONC two", "onetwo"},
        {" one \n1 CONC two", "one two"},           // the blank at the end of a line
        {" one\n1 CONC  two", "one two"},           // the blank at the start of the next
        {" one\n1 CONT two", "one\ntwo"},
        {" one\n1 CONT\n1 CONT three", "one\n\nthree"},  // an empty line kept
        {"\n1 CONT two", "\ntwo"},
        {" a@@b @@\n1 CONC @@c", "a@b @@c"},       // "@@" is "@", also in CONC
        {" @x@ y\n1 CONT @I1@", "@x@ y\n@I1@"},     // a pointer-like value inside a text
        {" one\n1 SOUR @S1@\n2 CONC two", "one"},   // CONC under SOUR continues the SOUR line
        {" one\n1 SOUR @S1@\n1 CONC two", "onetwo"},  // a level-1 CONC continues the record
    };
    for (const auto& c : cases) EXPECT_EQ(note_of(c.lines), c.value) << c.lines;
}

TEST(GedcomReader, LinesOfAnyLengthAndIndentedLinesAreRead) {
    const std::string long_value(5000, 'x');
    const GedcomFile f = read_gedcom("0 HEAD\r\n  1 CHAR UTF-8\r\n0 @N1@ NOTE " + long_value + "\r\n\r\n0 TRLR\r\n\x1a");
    ASSERT_TRUE(f.errors.empty());
    EXPECT_EQ(f.records()[1].value().size(), 5000u);
    ASSERT_EQ(f.records()[0].children().size(), 1u);
    EXPECT_EQ(f.records()[0].children()[0].tag(), "CHAR");
}

TEST(GedcomReader, DamagedFilesGiveMessagesWithLineNumbers) {
    const struct {
        std::string text;
        std::string first_error;
    } cases[] = {
        {"0 HEAD\n0 @I1@ INDI\n2 NAME Ann\n0 TRLR\n", "line 3: level 2 follows level 0 (a level may go up by one only)"},
        {"0 HEAD\nNAME Ann\n0 TRLR\n", "line 2: the line does not start with a level number"},
        {"0 HEAD\n1\n0 TRLR\n", "line 2: no tag after the level number"},
        {"0 HEAD\n0 @I1 INDI\n0 TRLR\n", "line 2: a cross-reference id without its closing @"},
        {"0 HEAD\n123 NAME x\n0 TRLR\n", "line 2: the level number is too large"},
        {"0 HEAD\n0 @I1@ INDI\n1 NA:ME x\n0 TRLR\n", "line 3: the tag \"NA:ME\" is not a GEDCOM tag"},
        {"0 HEAD\n0 CONT x\n0 TRLR\n", "line 2: CONT does not continue any line"},
        {"0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Le", "the file ends without its TRLR line: it is incomplete (cut short?)"},
        {"", "the file holds no GEDCOM records"},
        {std::string("\x00\xff\x13\x37garbage\n\n", 12), "line 1: the line does not start with a level number"},
    };
    for (const auto& c : cases) {
        const GedcomFile f = read_gedcom(c.text);
        ASSERT_FALSE(f.errors.empty()) << c.text;
        EXPECT_EQ(f.errors.front(), c.first_error);
    }
}

TEST(GedcomReader, ManyErrorsAreCutShort) {
    std::string text = "0 HEAD\n";
    for (int i = 0; i < 50; ++i) text += "oops\n";
    const GedcomFile f = read_gedcom(text + "0 TRLR\n");
    ASSERT_EQ(f.errors.size(), 11u);
    EXPECT_EQ(f.errors.back(), "(more errors follow)");
}

TEST(GedcomReader, LinksToNothingAreLeftOutWithAMessage) {
    const ImportResult r = import_text("0 HEAD\n0 @I1@ INDI\n1 FAMS @F9@\n1 FAMC F1\n1 NOTE @N7@\n0 @F1@ FAM\n1 CHIL @I5@\n0 TRLR\n");
    EXPECT_EQ(r.warnings, (std::vector<std::string>{
                              "line 4: FAMC holds no pointer; left out",
                              "line 3: FAMS points to @F9@, which is no family of the file; left out",
                              "line 5: NOTE points to @N7@, which is no note of the file; left out",
                              "line 7: CHIL points to @I5@, which is no person of the file; left out",
                          }));
    EXPECT_TRUE(r.data.persons[0].marriage(1).blank());
    EXPECT_TRUE(r.data.marriages[0].child(1).blank());
}

}  // namespace
}  // namespace velmora::test
