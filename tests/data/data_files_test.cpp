// Record counts, reads outside the file, unused person slots and the bytes the fixture
// builder writes at each field's offset.
#include <gtest/gtest.h>

#include "common/data/records.h"
#include "common/text/text_format.h"
#include "tests/data/data_session.h"

namespace velmora::test {
namespace {

// The expected count is the length divided by 230, rounded, plus 1. 344 bytes are 1.496 records,
// which round to 1 and give 2, while 576 are 2.504, which round to 3 and give 4.
TEST(DataFiles, CountsAreLengthOverRecordLengthRoundedPlusOne) {
    struct Case {
        int bytes, count;
    };
    // 345 bytes are one and a half records: the half counts.
    const Case cases[] = {{0, 1}, {114, 1}, {229, 2}, {230, 2}, {344, 2}, {345, 3}, {346, 3}, {460, 3}, {576, 4}};
    for (const Case& c : cases) {
        DataSession session;
        // The bytes must be on disk before open(), which would otherwise create the file empty and
        // count 1.
        write_file(session.dir().file("FAMLFILE.DT4"), std::string(static_cast<std::size_t>(c.bytes), 'x'));
        session.open();
        EXPECT_EQ(data.person_count, c.count) << c.bytes;
        EXPECT_TRUE(data.open_errors.empty());
    }
}

TEST(DataFiles, MissingFilesAreCreatedEmptyAndCountZero) {
    DataSession session;
    session.open();
    for (const char* name : {"FAMLFILE.DT4", "ALPHFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"}) {
        EXPECT_TRUE(exists(session.dir().file(name))) << name;
        EXPECT_EQ(read_file(session.dir().file(name)), "") << name;
    }
    // Counts stand one above the number of records, so an empty file gives 1 and valid record
    // numbers run from 1 to count - 1.
    EXPECT_EQ(data.person_count, 1);
    EXPECT_EQ(data.location_count, 1);
    EXPECT_EQ(data.alpha_count, 1);
    EXPECT_TRUE(data.open_errors.empty());
}

TEST(DataFiles, ReadsOutsideTheFileGiveBlanksAndAShortLastRecordIsPadded) {
    DataSession session;
    std::string bytes(230, 'a');
    bytes += std::string(115, 'b');
    write_file(session.dir().file("FAMLFILE.DT4"), bytes);
    session.open();
    // 345 bytes hold one full record and a half one, so persons 1 and 2 can be read and 3 is the
    // first number past the end.
    ASSERT_EQ(data.person_count, 3);
    EXPECT_EQ(read_person(1).bytes, std::string(230, 'a'));
    EXPECT_EQ(read_person(2).bytes, std::string(115, 'b') + std::string(115, ' '));
    for (int n : {0, -1, 3, 4000}) EXPECT_EQ(read_person(n).bytes, std::string(230, ' ')) << n;
    // The place file did not exist before open(), so even record 1 lies outside it.
    EXPECT_EQ(read_location(1).bytes, std::string(60, ' '));
}

TEST(PersonRecord, UnusedSlotIsBlankOrNotUsedInAnyCase) {
    struct Case {
        const char* name;
        bool unused;
    };
    // The whole name must match apart from case: a leading blank, a doubled inner blank or
    // anything after the words makes the slot a used one.
    const Case cases[] = {
        {"", true},           {"NOT USED", true},    {"not used", true},   {"Not Used", true},
        {"NOT USED X", false}, {" NOT USED", false}, {"NOT  USED", false}, {"NOT USEDX", false},
        {"Ann Brown", false},
    };
    for (const Case& c : cases) {
        PersonRecord r;
        r.set_field(PersonRecord::kName, c.name);
        EXPECT_EQ(r.unused(), c.unused) << c.name;
    }
}

TEST(PersonRecord, BlankFirstMarriageSlotMeansNoMarriage) {
    PersonRecord r;
    // Slots are two bytes wide, so this fills the second and leaves the first blank. Only the
    // first decides, hence a list of marriages must be filled from the front.
    r.set_code_at(PersonRecord::kMarriages + 2, encode_record_code(3));
    EXPECT_FALSE(r.has_marriage());
    r.set_code_at(PersonRecord::kMarriages, encode_record_code(1));
    EXPECT_TRUE(r.has_marriage());
}

TEST(MessageLineRecord, OnlySeventyEightBlanksAreAnEmptyLine) {
    MessageLineRecord r;
    EXPECT_TRUE(r.blank_text());
    r.bytes[88] = 'x';  // outside the text field
    EXPECT_TRUE(r.blank_text());
    // The mark sits in the 78th and last column, so a check that stopped one short would miss it.
    r.set_field(MessageLineRecord::kText, std::string(77, ' ') + ".");
    EXPECT_FALSE(r.blank_text());
}

// Offsets below are written out by hand from the record layouts.
TEST(FamilyBuilder, WritesEveryFieldAtItsOffset) {
    ScratchDir dir;
    FamilyBuilder f;
    // Places are numbered in order of first use and shared by name: Dornfeld is 1 here, then
    // Kirchau becomes 2 and Salm 3 as the persons below mention them.
    const int check = f.place("Dornfeld", "ok");
    const int john = f.person({.name = "John Smith", .sex = 'M', .birth = "1 JAN 1900", .birth_place = "Dornfeld",
                               .baptized = "9 JAN 1900", .baptized_place = "Kirchau", .death = "1960",
                               .death_place = "Kirchau", .buried = "1961", .buried_place = "",
                               .other = "1950", .other_place = "Salm", .ref = "R-17", .occupation = "Miller"});
    const int mary = f.person({.name = "Mary Jones", .sex = 'F', .code_number = "A-2"});
    const int kid = f.person({.name = "Ann Smith", .sex = 'F'});
    const int m = f.marriage(john, mary, {kid}, {.date = "5 MAY 1925", .place = "Salm", .second_date = "1926"});
    const int line = f.message(john, "*Served in the navy");
    f.write(dir.path());
    EXPECT_EQ(check, 1);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(line, 1);

    const std::string persons = read_file(dir.file("FAMLFILE.DT4"));
    ASSERT_EQ(persons.size(), 3u * 230);
    const std::string p1 = persons.substr(0, 230);
    // Without a code number of his own, John gets his record number right-aligned in five columns;
    // Mary's "A-2" is kept left-aligned.
    EXPECT_EQ(p1.substr(0, 5), "    1");
    EXPECT_EQ(p1.substr(5, 40), fit_width("John Smith", 40));
    // A date field is 15 characters plus a two-byte record code. For these small numbers the
    // second byte is the character 32 + n, so 1 is '!', 2 is '"' and 3 is '#'; two blanks mean
    // none.
    EXPECT_EQ(p1.substr(45, 17), fit_width("1 JAN 1900", 15) + " !");   // place 1
    EXPECT_EQ(p1.substr(62, 17), fit_width("9 JAN 1900", 15) + " \"");  // place 2
    EXPECT_EQ(p1.substr(79, 17), fit_width("1960", 15) + " \"");        // shared place
    EXPECT_EQ(p1.substr(96, 17), fit_width("1961", 15) + "  ");         // no place
    EXPECT_EQ(p1.substr(113, 17), fit_width("1950", 15) + " #");
    EXPECT_EQ(p1.substr(130, 15), fit_width("R-17", 15));
    EXPECT_EQ(p1.substr(145, 25), fit_width("Miller", 25));
    EXPECT_EQ(p1.substr(170, 1), "M");
    EXPECT_EQ(p1.substr(171, 2), "  ");
    // Offset 173 holds eight two-byte marriage slots and offset 189 seven message-line slots; both
    // lists start with number 1 here.
    EXPECT_EQ(p1.substr(173, 16), " !" + std::string(14, ' '));
    EXPECT_EQ(p1.substr(189, 14), " !" + std::string(12, ' '));
    EXPECT_EQ(p1.substr(203), std::string(27, ' '));
    EXPECT_EQ(persons.substr(230, 5), "A-2  ");
    // Ann is record 3, starting at 460; marriage() entered the parents' marriage, number 1, in her
    // record at offset 171, which stays blank for John.
    EXPECT_EQ(persons.substr(460 + 171, 2), " !");

    const std::string marriages = read_file(dir.file("MARRFILE.DT4"));
    ASSERT_EQ(marriages.size(), 98u);
    // Five blanks, then the codes of husband 1 and wife 2.
    EXPECT_EQ(marriages.substr(0, 9), "      ! \"");
    EXPECT_EQ(marriages.substr(9, 17), fit_width("5 MAY 1925", 15) + " #");
    EXPECT_EQ(marriages.substr(26, 17), fit_width("1926", 15) + "  ");
    EXPECT_EQ(marriages.substr(43, 4), "    ");
    // The children's codes start at offset 47, and Ann is person 3.
    EXPECT_EQ(marriages.substr(47, 51), " #" + std::string(49, ' '));

    const std::string places = read_file(dir.file("LOCATEFL.DT4"));
    ASSERT_EQ(places.size(), 3u * 60);
    EXPECT_EQ(places.substr(0, 60), std::string(10, ' ') + fit_width("Dornfeld", 40) + "ok   " + std::string(5, ' '));
    EXPECT_EQ(places.substr(70, 40), fit_width("Kirchau", 40));
    EXPECT_EQ(places.substr(130, 40), fit_width("Salm", 40));

    EXPECT_EQ(read_file(dir.file("MESSFILE.DT4")),
              std::string(10, ' ') + fit_width("*Served in the navy", 78) + "   ");
    // Ten capitals per person in record order: five of the surname, then the first five of the
    // full name, which is why Ann's entry ends in "ANN S".
    EXPECT_EQ(read_file(dir.file("ALPHFILE.DT4")), "SMITHJOHN JONESMARY SMITHANN S");
}

TEST(FamilyBuilder, RawAccessorsFillGapsWithBlankRecords) {
    ScratchDir dir;
    FamilyBuilder f;
    f.person({.name = "Ann Brown", .sex = 'F'});
    // Asking for record 3 when only one person exists also brings record 2 into being, all blanks.
    f.person_record(3).set_field(PersonRecord::kName, "Late Entry");
    // Slot 7 is the last one, at 189 + 6 * 2 = 201; it takes line number 2 although no message was
    // added.
    f.set_message_slot(1, 7, 2);
    // Passing false leaves out the alpha index file.
    f.write(dir.path(), false);
    const std::string persons = read_file(dir.file("FAMLFILE.DT4"));
    ASSERT_EQ(persons.size(), 3u * 230);
    EXPECT_EQ(persons.substr(230, 230), std::string(230, ' '));
    EXPECT_EQ(persons.substr(189 + 12, 2), " \"");
    EXPECT_FALSE(exists(dir.file("ALPHFILE.DT4")));
}

}  // namespace
}  // namespace velmora::test
