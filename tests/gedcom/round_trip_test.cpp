// Export then import gives the same five files byte for byte: the sample family, a family
// with every oddity the records allow, and a file from another program taken in, written
// out and taken in again.
#include <gtest/gtest.h>

#include "tests/gedcom/gedcom_test_support.h"
#include "tools/make_demo/demo_family.h"

namespace velmora::test {
namespace {

// Export, then import of the export; the data sets must agree and the export must say so.
void expect_round_trip(const DataSet& original) {
    const ExportResult exported = export_gedcom(original, "4.0");
    EXPECT_TRUE(exported.differences.empty()) << exported.differences.front();
    EXPECT_TRUE(exported.losses.empty()) << exported.losses.lines().front();
    const ImportResult back = import_text(exported.gedcom);
    EXPECT_TRUE(back.made_by_velmora);
    EXPECT_TRUE(back.warnings.empty()) << back.warnings.front();
    expect_bytes(all_files(back.data), all_files(original));
    // The second export is the first one again.
    expect_bytes(export_gedcom(back.data, "4.0").gedcom, exported.gedcom);
}

TEST(GedcomRoundTrip, SampleFamilySurvivesExportAndImport) {
    ScratchDir dir;
    ASSERT_EQ(write_demo_directory(dir.path()), "");
    DataSet demo;
    ASSERT_EQ(load_data_set(dir.path(), demo), "");
    ASSERT_EQ(demo.persons.size(), 42u);
    expect_round_trip(demo);
}

TEST(GedcomRoundTrip, EveryOddityOfTheRecordsSurvives) {
    FamilyBuilder f;
    f.place("Salem");
    f.place("Salem", "V");  // a second record of the same name, with a check value
    f.place("");            // a blank place record, referenced below
    f.place("Unused place");
    const int john = f.person({.name = "John  Smith", .sex = 'M', .birth = " 1 JAN 1900", .birth_place = "Salem",
                               .ref = "@HOME@", .occupation = "Smith & Sons", .code_number = "A-7"});
    const int mary = f.person({.name = "Mary /Ann/ Jones", .sex = 'x', .death = "@#DJULIAN@ 1700"});
    const int kid = f.person({.name = "Ann", .sex = 'F'});
    f.person({.name = "not used", .sex = ' '});
    f.person({});  // a blank slot
    const int m = f.marriage(john, mary, {kid}, {.date = "5 MAY 1925", .place = "Salem", .second_date = "DIV"});
    f.marriage(0, mary);
    f.message(john, "*Starred");
    f.message(john, "");
    f.message(mary, "$$FAMILY.TXT");
    f.message(kid, std::string(78, 'x'));
    f.message_record(7).set_field(MessageLineRecord::kText, "never referenced");
    // Place codes of record 2 and 3, reached only by number.
    f.person_record(kid).set_code_at(PersonRecord::kEventPlace[kBirth], encode_record_code(2));
    f.person_record(kid).set_code_at(PersonRecord::kEventPlace[kDeath], encode_record_code(3));
    f.person_record(kid).set_code_at(PersonRecord::kEventPlace[kOther], encode_record_code(300));  // past the file
    // Slots with gaps and codes past the end of their files.
    f.set_marriage_slot(john, 3, 2);
    f.set_message_slot(mary, 5, 900);
    f.set_child_slot(m, 3, 4);
    f.person_record(mary).set_code_at(PersonRecord::kParentsMarriage, encode_record_code(99));
    f.marriage_record(2).set_code_at(MarriageRecord::kHusband, encode_record_code(4000));
    // Reserved bytes and characters the screen shows as blanks or pictures.
    f.person_record(john).set_field({203, 27}, std::string("\x01\x0d\x0a\xff", 4) + std::string(1, '\0') + " r@ " + "\xfb");
    f.marriage_record(1).set_field({0, 5}, "lead");
    f.marriage_record(1).set_field({95, 3}, "\xb0\xb1\xb2");
    f.message_record(1).set_field({88, 3}, "end");
    f.location_record(1).set_field({55, 5}, "12345");
    f.person_record(kid).set_field(PersonRecord::kName, "\x80mile \x9a\x84ller");
    DataSet d = data_set_of(f);
    d.alpha[0].set_field(AlphaIndexEntry::kNameKey, "STALE KEY");
    expect_round_trip(d);
}

TEST(GedcomRoundTrip, AFileFromAnotherProgramComesBackTheSameAfterExport) {
    const ImportResult first = import_text(fixture("other_program.ged"));
    ASSERT_EQ(first.data.persons.size(), 4u);
    const ImportResult second = import_text(export_gedcom(first.data, "4.0").gedcom);
    expect_bytes(all_files(second.data), all_files(first.data));
}

TEST(GedcomRoundTrip, ExportNamesDamagedCodesItCannotWrite) {
    FamilyBuilder f;
    const int p = f.person({.name = "Ann Lee", .sex = 'F'});
    f.person_record(p).set_code_at(PersonRecord::kParentsMarriage, RecordCode{'\x05', '!'});  // below the first code
    const ExportResult exported = export_gedcom(data_set_of(f), "4.0");
    ASSERT_FALSE(exported.losses.empty());
    EXPECT_EQ(exported.losses.lines().front(), "damaged record codes, not written: 1 (@I1@ FAMC)");
    EXPECT_EQ(exported.differences, std::vector<std::string>{"FAMLFILE.DT4 record 1"});
}

}  // namespace
}  // namespace velmora::test
