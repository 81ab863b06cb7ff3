// How a file from another program lands in the records: names, the five events and the
// "other" one, further events as message lines before the notes, places shared as location
// records, notes wrapped into message lines (a shared note once), links, code numbers and reference fields, and the report of what the
// records do not hold.
#include <gtest/gtest.h>

#include "common/data/name_keys.h"
#include "tests/gedcom/gedcom_test_support.h"

namespace velmora::test {
namespace {

TEST(GedcomImport, AFileFromAnotherProgramFillsTheRecords) {
    const ImportResult r = import_text(fixture("other_program.ged"));
    EXPECT_FALSE(r.made_by_velmora);
    EXPECT_TRUE(r.warnings.empty());
    ASSERT_EQ(r.data.persons.size(), 4u);
    const PersonRecord& theo = r.data.persons[0];
    EXPECT_EQ(theo.code_number(), "    1");
    EXPECT_EQ(theo.name(), pad("Th\x82odore Fairweather", 40));
    EXPECT_EQ(theo.sex(), 'M');
    EXPECT_EQ(theo.date(kBirth), pad("12 MAR 1851", 15));
    EXPECT_EQ(theo.date(kBaptized), pad("20 MAR 1851", 15));  // CHR
    EXPECT_EQ(theo.date(kDeath), pad("3 JAN 1920", 15));
    EXPECT_EQ(theo.date(kBuried), pad("7 JAN 1920", 15));
    EXPECT_EQ(theo.date(kOther), pad("", 15));  // RESI, undated, gives its place
    // Places in order of first use: birth, baptism, death, burial; the residence reuses Hull.
    EXPECT_EQ(theo.place(kBirth).text(), code(1));
    EXPECT_EQ(theo.place(kBaptized).text(), code(2));
    EXPECT_EQ(theo.place(kDeath).text(), code(3));
    EXPECT_EQ(theo.place(kBuried).text(), code(4));
    EXPECT_EQ(theo.place(kOther).text(), code(3));
    EXPECT_EQ(theo.occupation(), "Cooper and ship's chandle");  // 26 characters cut to 25
    EXPECT_EQ(theo.ref_field(), pad("1851-TF", 15));
    EXPECT_EQ(theo.marriage(1).text(), code(1));
    EXPECT_EQ(theo.message_line(1).text(), code(1));  // the residence
    EXPECT_EQ(theo.message_line(2).text(), code(2));  // the shared note
    EXPECT_TRUE(theo.message_line(3).blank());
    EXPECT_EQ(theo.field({203, 27}), std::string(27, ' '));

    const PersonRecord& zoe = r.data.persons[1];
    EXPECT_EQ(zoe.name(), pad("Zo\x89 Marguerite Andrzejewska", 40));  // ń has no PC letter: n
    EXPECT_EQ(zoe.ref_field(), pad("I2", 15));                          // no REFN: the record id
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(zoe.message_line(slot).text(), code(slot + 2));

    const PersonRecord& walter = r.data.persons[2];
    EXPECT_EQ(walter.name(), pad("Walter Fairweather Jr", 40));
    EXPECT_EQ(walter.date(kOther), pad("1902", 15));  // EMIG, the first other dated event
    EXPECT_EQ(walter.place(kOther).text(), code(6));
    EXPECT_EQ(walter.parents_marriage().text(), code(1));
    EXPECT_EQ(walter.message_line(1).text(), code(6));  // the emigration
    EXPECT_EQ(walter.message_line(2).text(), code(2));  // the shared note, not a copy

    ASSERT_EQ(r.data.locations.size(), 6u);
    const char* places[] = {"L\xa2" "dz, Poland", "St. Mary's, L\xa2" "dz, Poland", "Hull, Yorkshire, England",
                            "Western Cemetery, Hull", "Krak\xa2w, Poland", "Liverpool, England"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.data.locations[static_cast<std::size_t>(i)].place_name(), pad(places[i], 40));

    ASSERT_EQ(r.data.messages.size(), 6u);
    EXPECT_EQ(r.data.messages[0].text(), pad("Residence Hull, Yorkshire, England", 78));
    EXPECT_EQ(r.data.messages[1].text(), pad("The cooperage stood on Wincolmlee by the River Hull.", 78));
    EXPECT_EQ(r.data.messages[2].text(), "She kept the shop's books for forty years and wrote every letter in Polish and");
    EXPECT_EQ(r.data.messages[3].text(), pad("in English; the letters are with the family still.", 78));
    EXPECT_EQ(r.data.messages[4].text(), pad("Her sister stayed in Krak\xa2w.", 78));
    EXPECT_EQ(r.data.messages[5].text(), pad("Emigration 1902 Liverpool, England", 78));

    ASSERT_EQ(r.data.marriages.size(), 1u);
    const MarriageRecord& m = r.data.marriages[0];
    EXPECT_EQ(m.husband().text(), code(1));
    EXPECT_EQ(m.wife().text(), code(2));
    EXPECT_EQ(m.marriage_date(), pad("9 SEP 1876", 15));
    EXPECT_EQ(m.marriage_place().text(), code(2));
    EXPECT_EQ(m.second_date(), pad("1899", 15));  // DIV
    EXPECT_EQ(m.child(1).text(), code(3));
    EXPECT_EQ(m.child(2).text(), code(4));
    EXPECT_TRUE(m.child(3).blank());

    ASSERT_EQ(r.data.alpha.size(), 4u);
    EXPECT_EQ(r.data.alpha[0].name_key(), "FAIRWTH\x82OD");  // only a to z become capitals
    EXPECT_EQ(r.data.alpha[1].name_key(), build_name_key("Zo\x89 Marguerite Andrzejewska"));

    EXPECT_EQ(r.losses.lines(), (std::vector<std::string>{
                                    "records of other kinds, not held (SOUR): 1 (@S1@)",
                                    "event details not held (SOUR): 1",
                                    "occupations longer than 25 characters, shortened: 1 (@I1@)",
                                    "person details not held (_UID): 1 (@I1@)",
                                    "person details not held (CHAN): 1 (@I1@)",
                                    "person details not held (OBJE): 1 (@I4@)",
                                    // Each time a place is read: \xc5\x81 and \xc5\xba three times each, \xc5\x84 once.
                                    "characters replaced by the nearest letter of the PC set: 7 (\xc5\x81 (U+0141) as L, \xc5\x84 (U+0144) as n, \xc5\xba (U+017A) as z, ...)",
                                }));
}

TEST(GedcomImport, LinksTheOtherProgramLeftOutAreMadeUp) {
    const ImportResult r = import_text(crlf_lines({"0 HEAD", "0 @a@ INDI", "1 NAME Ann /Lee/", "0 @b@ INDI", "1 NAME Bo /Lee/",
                                                   "0 @f@ FAM", "1 WIFE @a@", "1 CHIL @b@", "0 TRLR"}));
    EXPECT_EQ(r.data.persons[0].marriage(1).text(), code(1));
    EXPECT_EQ(r.data.persons[1].parents_marriage().text(), code(1));
}

TEST(GedcomImport, NotesOfNoPersonAreReported) {
    const ImportResult r = import_text("0 HEAD\n0 @a@ INDI\n1 NAME Ann\n0 @N1@ NOTE Loose\n0 @f@ FAM\n1 NOTE On the family\n0 TRLR\n");
    EXPECT_TRUE(r.data.messages.empty());
    EXPECT_EQ(r.losses.lines(), (std::vector<std::string>{"family details not held (NOTE): 1 (@f@)",
                                                          "notes of no person, not held: 1 (@N1@)"}));
}

TEST(GedcomImport, NoteLinesNamingATextFileAreDefused) {
    const ImportResult r = import_text(crlf_lines({"0 HEAD", "0 @a@ INDI", "1 NAME Ann", "1 NOTE $$/etc/passwd", "0 TRLR"}));
    EXPECT_EQ(r.data.messages[0].text(), pad(" $$/etc/passwd", 78));
    EXPECT_EQ(r.losses.lines().front(), "note lines beginning \"$$\" (a text-file name to Velmora), a blank put in front: 1 (line 4)");
}

}  // namespace
}  // namespace velmora::test
