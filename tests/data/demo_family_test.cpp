// The bundled sample family: whole records, an index in step, every kind of message line,
// and a working name search; the menu counts are checked through the rig.
#include <gtest/gtest.h>

#include "common/dialogues/person_lookup.h"
#include "common/text/text_format.h"
#include "tests/data/data_session.h"
#include "tools/make_demo/demo_family.h"

namespace velmora::test {
namespace {

// The test looks at sizes alone and reads no record. A file that is not empty and divides evenly
// by its record length holds whole records. The divisibility check would also pass at size 0, so
// EXPECT_GT comes first.
TEST(DemoFamily, FilesHoldWholeRecordsAndTheIndexIsInStep) {
    ScratchDir dir;
    ASSERT_EQ(write_demo_directory(dir.path()), "");
    struct File {
        const char* name;
        std::size_t record_length;
    };
    const File files[] = {{"FAMLFILE.DT4", 230}, {"MARRFILE.DT4", 98}, {"MESSFILE.DT4", 91},
                          {"LOCATEFL.DT4", 60},  {"ALPHFILE.DT4", 10}};
    for (const File& f : files) {
        const std::size_t size = read_file(dir.file(f.name)).size();
        EXPECT_GT(size, 0u) << f.name;
        EXPECT_EQ(size % f.record_length, 0u) << f.name;
    }
    // In step means one 10-byte index record for each 230-byte person record: 420 bytes of index
    // go with 9660 bytes of persons, 42 of each. The order of the keys is not looked at here.
    EXPECT_EQ(read_file(dir.file("ALPHFILE.DT4")).size() / 10, read_file(dir.file("FAMLFILE.DT4")).size() / 230);
    EXPECT_EQ(read_file(dir.file("FOPTIONS.DT4")).size(), 1122u);
}

// The script stops at the menu without quitting, so status 3 is expected, where runs that end with
// S and Enter give 0. The last two checks want nullptr because find gives a pointer to a screen
// holding the text.
TEST(DemoFamily, MenuShowsTheSampleCountsWithoutStaleIndexWarning) {
    ScratchDir dir;
    ASSERT_EQ(write_demo_directory(dir.path()), "");
    const RigRun run = run_rig("print", dir.path(), "{Enter}");
    EXPECT_EQ(run.status, 3) << run.stderr_text;
    const Screen& menu = run.last();
    EXPECT_EQ(menu.text(22, 3, 17), " 42 names in file");
    EXPECT_EQ(menu.text(23, 3, 13), " 16 marriages");
    EXPECT_EQ(menu.text(24, 3, 17), " 13 message lines");
    EXPECT_EQ(menu.text(25, 3, 12), " 8 locations");
    EXPECT_EQ(run.find("reconstruct the alpha index"), nullptr);
    EXPECT_EQ(run.find("can not be opened"), nullptr);
}

TEST(DemoFamily, HasEveryKindOfMessageLineAndAnUnusedSlot) {
    // The session starts without a family, so nothing is open yet. The demo files must be written
    // before open(), which loads the index from them.
    DataSession session;
    ASSERT_EQ(write_demo_directory(session.dir().path()), "");
    session.open();
    bool starred = false, plain = false, blank_referenced = false, names_file = false, unused = false;
    for (int n = 1; n < data.person_count; ++n) {
        const PersonRecord person = read_person(n);
        unused = unused || person.unused();
        for (int slot = 1; slot <= 7; ++slot) {
            // A blank slot refers to no message and is skipped. This keeps it apart from
            // blank_referenced, which wants a slot whose code leads to a message of blanks.
            if (person.message_line(slot).blank()) continue;
            const std::string text = read_message(decode_record_code(person.message_line(slot))).text();
            // The fixed width is asserted first because text[0] and the 14-column comparison below
            // rely on it. Those 14 columns are the two dollar signs and a file name padded to 12.
            ASSERT_EQ(text.size(), 78u);
            blank_referenced = blank_referenced || is_blank(text);
            starred = starred || text[0] == '*';
            plain = plain || (text[0] != '*' && text[0] != '$' && !is_blank(text));
            names_file = names_file || text.substr(0, 14) == "$$FAMILY.TXT  ";
        }
    }
    EXPECT_TRUE(starred);
    EXPECT_TRUE(plain);
    EXPECT_TRUE(blank_referenced);
    EXPECT_TRUE(names_file);
    EXPECT_TRUE(unused);
    const std::string notes = read_file(session.dir().file("FAMILY.TXT"));
    std::size_t lines = 0;
    // Only CR LF pairs count as line ends; stepping by 2 moves past the pair just found.
    for (std::size_t at = notes.find("\r\n"); at != std::string::npos; at = notes.find("\r\n", at + 2)) ++lines;
    EXPECT_GT(lines, 66u);  // more than one printed page
}

// The year at the end of a free-text date ("ABT 1768", "3 MAR 1764"), or 0.
int year_of(const std::string& date) {
    const std::string text = rtrim(date);
    // Without this check the unsigned size() - 4 would wrap for a blank or very short date. A date
    // that does not end in four digits, such as "1764 OR 5", also gives 0.
    if (text.size() < 4) return 0;
    const std::string tail = text.substr(text.size() - 4);
    for (char c : tail)
        if (c < '0' || c > '9') return 0;
    return std::stoi(tail);
}

// Years a and b (0 when unknown) are at least gap apart, a first; unknown years pass.
bool in_order(int a, int b, int gap) { return a == 0 || b == 0 || b - a >= gap; }

TEST(DemoFamily, LifeEventsComeInAPlausibleOrder) {
    DataSession session;
    ASSERT_EQ(write_demo_directory(session.dir().path()), "");
    session.open();
    for (int m = 1; m < data.marriage_count; ++m) {
        const MarriageRecord marriage = read_marriage(m);
        const int married = year_of(marriage.marriage_date());
        // The checks on children run once for each known partner, so both parents' ages and deaths
        // are held against the same child.
        for (RecordCode partner : {marriage.husband(), marriage.wife()}) {
            if (partner.blank()) continue;
            const PersonRecord p = read_person(decode_record_code(partner));
            const std::string who = rtrim(p.name());
            const int born = year_of(p.date(kBirth)), died = year_of(p.date(kDeath));
            EXPECT_TRUE(in_order(born, married, 16)) << who << " married young";
            EXPECT_TRUE(in_order(married, died, 0)) << who << " married after death";
            // Children are read from slot 1 up to the first blank one, 24 at most; a child behind
            // a gap would go unchecked.
            for (int c = 1; c <= 24 && !marriage.child(c).blank(); ++c) {
                const PersonRecord child = read_person(decode_record_code(marriage.child(c)));
                const int child_born = year_of(child.date(kBirth));
                const std::string kid = who + " / " + rtrim(child.name());
                EXPECT_TRUE(in_order(married, child_born, 0)) << kid << ": born before the marriage";
                EXPECT_TRUE(in_order(born, child_born, 16)) << kid << ": parent too young";
                const bool mother = p.sex() == 'F';
                // Born in 1900, a mother may have a child in 1948 but not in 1949. The test for
                // born == 0 is needed because 0 + 48 would no longer count as an unknown year.
                EXPECT_TRUE(!mother || born == 0 || in_order(child_born, born + 48, 0)) << kid << ": mother too old";
                // A birth in the year after the death still passes: died 1850 allows 1851 but not
                // 1852. An unknown death must be let through first, since 0 + 1 would be taken for
                // the year 1.
                EXPECT_TRUE(died == 0 || in_order(child_born, died + 1, 0)) << kid << ": born after the parent died";
            }
        }
    }
}

// The typed name lacks the suffix and is in small letters, yet meets "Cornelius Brindlecombe III":
// both give the key BRINDCORNE. Two Tabs pass the first two matches and F1 takes the third, which
// uses up the script.
TEST(DemoFamily, NameSearchFindsTheThreeCorneliuses) {
    DataSession session("{Tab}{Tab}{F1}");
    ASSERT_EQ(write_demo_directory(session.dir().path()), "");
    session.open();
    const int found = find_person_by_name("cornelius brindlecombe");
    ASSERT_GT(found, 0);
    EXPECT_EQ(rtrim(read_person(found).name()), "Cornelius Brindlecombe III");
    EXPECT_FALSE(session.keys_left());
}

}  // namespace
}  // namespace velmora::test
