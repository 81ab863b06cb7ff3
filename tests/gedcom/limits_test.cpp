// What the records cannot hold is kept up to their limits and named in the report: nine
// marriages, twenty-five children, eight note lines, long names, places and dates, second
// events of a kind, more than 32767 persons, and single lines of many megabytes, taken in
// time that grows with the file and not faster.
#include <gtest/gtest.h>

#include <chrono>

#include "common/text/text_format.h"
#include "tests/gedcom/gedcom_test_support.h"

namespace velmora::test {
namespace {

TEST(GedcomLimits, SlotsAndFieldsBeyondTheRecordsAreReported) {
    std::string text = "0 HEAD\n0 @P@ INDI\n1 NAME Bartholomew Augustine Maximilian /Featherstonehaugh/\n1 SEX M\n";
    for (int f = 1; f <= 9; ++f) text += "1 FAMS @F" + std::to_string(f) + "@\n";
    for (int n = 1; n <= 8; ++n) text += "1 NOTE Line " + std::to_string(n) + "\n";
    text += "1 BIRT\n2 DATE BETWEEN 1 JAN 1800 AND 1801\n2 PLAC A place name well beyond forty characters in all\n";
    text += "1 BIRT\n2 DATE 1802\n1 OCCU Farmer\n1 OCCU Smith\n";
    for (int f = 1; f <= 9; ++f) {
        text += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @P@\n";
        for (int c = 1; c <= 25 && f == 1; ++c) text += "1 CHIL @C" + std::to_string(c) + "@\n";
    }
    for (int c = 1; c <= 25; ++c) text += "0 @C" + std::to_string(c) + "@ INDI\n1 NAME Child " + std::to_string(c) + "\n";
    const ImportResult r = import_text(text + "0 TRLR\n");

    const PersonRecord& p = r.data.persons[0];
    // 50 characters: the middle names become initials, the last first, until the name fits.
    EXPECT_EQ(p.name(), "Bartholomew A M Featherstonehaugh       ");
    EXPECT_EQ(p.date(kBirth), "1 JAN 1800-1801");
    EXPECT_EQ(r.data.locations[0].place_name(), "A place name well beyond forty character");
    EXPECT_EQ(p.occupation(), "Farmer                   ");
    EXPECT_EQ(p.marriage(8).text(), encode_record_code(8).text());
    EXPECT_EQ(p.message_line(7).text(), encode_record_code(7).text());
    EXPECT_EQ(r.data.messages.size(), 7u);  // no line is made that no slot holds
    EXPECT_EQ(r.data.marriages[0].child(24).text(), encode_record_code(24 + 1).text());
    // The ninth family still names its husband; only his slots are full.
    EXPECT_EQ(r.data.marriages[8].husband().text(), encode_record_code(1).text());

    reported(r, "names longer than 40 characters, shortened (the surname kept): 1 (@P@)");
    reported(r, "marriages beyond 8 of one person: 1 (@P@)");
    reported(r, "notes longer than the free message lines, cut (marked \"...\"): 1 (@P@)");
    reported(r, "dates longer than 15 characters, shortened by whole words: 1 (@P@)");
    reported(r, "place names longer than 40 characters, shortened: 1 (@P@)");
    reported(r, "events the records have no room for: 1 (@P@ BIRT)");
    reported(r, "second and later OCCU lines, not held: 1 (@P@)");
    reported(r, "children beyond 24 of one family: 1 (@F1@)");
}

TEST(GedcomLimits, PersonsBeyondTheLastRecordNumberAreReported) {
    std::string text = "0 HEAD\n";
    text.reserve(32770u * 24u);
    for (int n = 1; n <= 32768; ++n) text += "0 @I" + std::to_string(n) + "@ INDI\n1 NAME P\n";
    text += "0 @F1@ FAM\n1 HUSB @I32768@\n1 WIFE @I32767@\n0 TRLR\n";
    const ImportResult r = import_text(text);
    EXPECT_EQ(r.data.persons.size(), 32767u);
    reported(r, "persons beyond 32767: 1 (@I32768@)");
    EXPECT_TRUE(r.data.marriages[0].husband().blank());
    EXPECT_EQ(r.data.marriages[0].wife(), encode_record_code(32767));
}

// One NOTE and one OCCU line of n megabytes; the time of the import, in seconds.
double seconds_to_import_long_lines(std::size_t megabytes, ImportResult& r) {
    const std::size_t bytes = megabytes << 20;
    std::string words;
    words.reserve(bytes + 16);
    while (words.size() < bytes) words += "ferry inn bank ";
    const std::string text = "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 NOTE " + words + "\n1 OCCU " + std::string(bytes, 'x') + "\n0 TRLR\n";
    const auto start = std::chrono::steady_clock::now();
    r = import_text(text);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(GedcomLimits, LongLinesImportInTimeLinearInTheirLength) {
    ImportResult small, large;
    const double t1 = seconds_to_import_long_lines(1, small);
    const double t10 = seconds_to_import_long_lines(10, large);
    // Ten times the bytes: about ten times the time (a wrap that copies the rest of the line
    // for each piece takes a hundred times); a floor keeps a very quick small run from
    // making the ratio meaningless.
    EXPECT_LT(t10, 30 * std::max(t1, 0.02)) << t1 << " s, " << t10 << " s";
    for (const ImportResult* r : {&small, &large}) {
        ASSERT_EQ(r->data.messages.size(), 7u);
        EXPECT_TRUE(r->data.messages[6].text().starts_with("ferry inn bank")) << r->data.messages[6].text();
        EXPECT_EQ(rtrim(r->data.messages[6].text()).substr(rtrim(r->data.messages[6].text()).size() - 4), " ...");
        EXPECT_EQ(r->data.persons[0].occupation(), std::string(25, 'x'));
    }
}

}  // namespace
}  // namespace velmora::test
