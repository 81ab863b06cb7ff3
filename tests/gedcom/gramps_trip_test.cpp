// A Velmora family taken through GRAMPS and back, with GRAMPS's command line (skipped when it
// is not installed): persons, dates and message lines come back, blank lines included, every
// place its check value (from the notes of the place), and the $$ line stays disarmed, as
// the summary says. GRAMPS gets a HOME of its own, so the user's family trees are not touched.
#include <gtest/gtest.h>

#include <map>

#include "common/text/text_format.h"
#include "tests/gedcom/gedcom_test_support.h"
#include "tests/support/command_run.h"

namespace velmora::test {
namespace {

struct PersonLines {
    std::string name, birth;
    std::vector<std::string> messages;
    bool operator==(const PersonLines&) const = default;
};

// Each used person with the texts of their message lines in slot order.
std::vector<PersonLines> persons_of(const DataSet& d) {
    std::vector<PersonLines> out;
    for (const PersonRecord& p : d.persons) {
        if (p.unused()) continue;
        PersonLines l{rtrim(p.name()), rtrim(p.date(kBirth)), {}};
        for (int s = 1; s <= 7; ++s)
            if (!p.message_line(s).blank()) l.messages.push_back(rtrim(d.messages[static_cast<std::size_t>(decode_record_code(p.message_line(s))) - 1].text()));
        out.push_back(l);
    }
    return out;
}

std::map<std::string, std::string> check_values_of(const DataSet& d) {
    std::map<std::string, std::string> out;
    for (const LocationRecord& l : d.locations) out.emplace(rtrim(l.place_name()), l.check_value());
    return out;
}

TEST(GrampsTrip, AFamilyThroughGrampsComesBackWithChecksAndBlankLines) {
    if (run_command_line("command -v gramps").status != 0) GTEST_SKIP() << "gramps is not installed";
    ScratchDir dir;
    const std::string home = dir.file("home"), demo = dir.file("demo"), back = dir.file("back");
    ASSERT_EQ(run_command_line(std::string(VELMORA_MAKE_DEMO_PATH) + " " + shell_word(demo)).status, 0);
    ASSERT_EQ(run_command_line(std::string(VELMORA_GEDCOM_PATH) + " export " + shell_word(demo) + " " + shell_word(dir.file("out.ged"))).status, 0);
    ASSERT_EQ(run_command_line("mkdir " + shell_word(home)).status, 0);
    const std::string gramps = "HOME=" + shell_word(home) + " LANG=C.UTF-8 gramps -y ";
    const CommandRun in = run_command_line(gramps + "-C trip -i " + shell_word(dir.file("out.ged")));
    ASSERT_EQ(in.status, 0) << in.err;
    const CommandRun out = run_command_line(gramps + "-O trip -e " + shell_word(dir.file("back.ged")));
    ASSERT_EQ(out.status, 0) << out.err;
    const CommandRun imported = run_command_line(std::string(VELMORA_GEDCOM_PATH) + " import " + shell_word(dir.file("back.ged")) + " " + shell_word(back));
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("  note lines beginning \"$$\" (a text-file name to Velmora), a blank put in front: 1 "), std::string::npos)
        << imported.out;

    DataSet before, after;
    ASSERT_EQ(load_data_set(demo, before), "");
    ASSERT_EQ(load_data_set(back, after), "");
    std::vector<PersonLines> expected = persons_of(before);
    for (PersonLines& p : expected)
        for (std::string& m : p.messages)
            if (m.starts_with("$$")) m.insert(0, " ");  // disarmed: a name read from the current directory
    EXPECT_EQ(persons_of(after), expected);
    EXPECT_EQ(check_values_of(after), check_values_of(before));
    EXPECT_EQ(after.messages.size(), before.messages.size());  // no line that no person uses
}

}  // namespace
}  // namespace velmora::test
