// The bundled sample family: whole records, an index in step, every kind of message line,
// and a working name search; the menu counts are checked through the rig.
#include <gtest/gtest.h>

#include "common/data/person_lookup.h"
#include "common/text/text_format.h"
#include "tests/data/data_session.h"
#include "tools/make_demo/demo_family.h"

namespace velmora::test {
namespace {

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
    EXPECT_EQ(read_file(dir.file("ALPHFILE.DT4")).size() / 10, read_file(dir.file("FAMLFILE.DT4")).size() / 230);
    EXPECT_EQ(read_file(dir.file("FOPTIONS.DT4")).size(), 1122u);
}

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
    DataSession session;
    ASSERT_EQ(write_demo_directory(session.dir().path()), "");
    session.open();
    bool starred = false, plain = false, blank_referenced = false, names_file = false, unused = false;
    for (int n = 1; n < data.person_count; ++n) {
        const PersonRecord person = read_person(n);
        unused = unused || person.unused();
        for (int slot = 1; slot <= 7; ++slot) {
            if (person.message_line(slot).blank()) continue;
            const std::string text = read_message(decode_record_code(person.message_line(slot))).text();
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
    for (std::size_t at = notes.find("\r\n"); at != std::string::npos; at = notes.find("\r\n", at + 2)) ++lines;
    EXPECT_GT(lines, 66u);  // more than one printed page
}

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
