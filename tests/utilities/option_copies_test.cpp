// Menu letters V and R: saved copies of FOPTIONS.DT4 are exact 1122-byte copies, the
// reserved name and names that are not plain extensions are refused, and restoring takes
// only a valid copy.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "tests/support/report_helpers.h"
#include "tests/support/rig.h"
#include "tests/utilities/utilities_fixtures.h"

namespace velmora::test {
namespace {

// Names in dir (and below) that start with FOPTIONS, in any case.
std::set<std::string> option_files(const std::string& dir) {
    std::set<std::string> names;
    // The walk goes into directories, so a copy written as FOPTIONS.A/B is found under that
    // relative name, and the directory FOPTIONS.A is an entry of its own. The test below looks at
    // the start of the relative path, so SUB/FOPTIONS.X would not be collected.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        std::string rel = std::filesystem::relative(entry.path(), dir).string();
        // The upper-case copy serves the comparison alone. The set keeps the spelling on disk, so
        // a file saved as foptions.abc is collected and then differs from an expected
        // FOPTIONS.ABC.
        std::string up = rel;
        for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (up.rfind("FOPTIONS", 0) == 0) names.insert(rel);
    }
    return names;
}

// Contents of FOPTIONS.DT4 before a restore, and below it those of the saved copy. The two have to
// differ, because the tests tell by the bytes whether the file was replaced.
std::string current_options() { return options_file_bytes(default_options(false), ""); }
std::string saved_options() { return options_file_bytes(distinctive_settings(), "D:\\OTHER\\"); }

// Two saves in one run: the first replaces an existing file, the second creates one. The extension
// abc is typed in lower case and must reach the disk in upper case.
TEST(SaveOptionsCopy, CopiesTheCurrentFileExactly) {
    ScratchDir dir;
    write_file(dir.file("FOPTIONS.DT4"), saved_options());
    // If the old file were merely overwritten from its start, 2000 - 1122 = 878 of these x bytes
    // would remain at its end and the comparison would fail.
    write_file(dir.file("FOPTIONS.ABC"), std::string(2000, 'x'));  // a longer file of that name
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}V{Enter}abc{Enter}V{Enter}Q1{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(read_file(dir.file("FOPTIONS.ABC")), saved_options());
    expect_bytes(read_file(dir.file("FOPTIONS.Q1")), saved_options());
    expect_bytes(read_file(dir.file("FOPTIONS.DT4")), saved_options());
    // Comparing the whole set also catches a leftover work file whose name starts with FOPTIONS.
    EXPECT_EQ(option_files(dir.path()), (std::set<std::string>{"FOPTIONS.ABC", "FOPTIONS.DT4", "FOPTIONS.Q1"}));
    const Screen* saving = run.find(" Saving file");
    ASSERT_NE(saving, nullptr);
    EXPECT_EQ(saving->text(2, 1, 51), " Save current options file with the name: FOPTIONS.");
    EXPECT_EQ(saving->text(3, 1, 12), " Saving file");
}

// The keys stop at the prompt, so the last screen shows it still waiting. Its 51 characters start
// in column 1, which puts the cursor in column 52, right behind the dot.
TEST(SaveOptionsCopy, AsksForTheExtensionBehindTheName) {
    ScratchDir dir;
    write_default_options(dir.path());
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}V{Enter}");
    EXPECT_EQ(run.last().text(1, 1, 80), std::string(80, ' '));
    EXPECT_EQ(run.last().row, 2);
    EXPECT_EQ(run.last().col, 52);
}

// The refusal has to come before the copying starts: the saving message never appears and the file
// keeps its bytes.
TEST(SaveOptionsCopy, RefusesTheReservedNameInEitherCase) {
    for (const char* ext : {"DT4", "dt4", "Dt4"}) {
        ScratchDir dir;
        write_file(dir.file("FOPTIONS.DT4"), saved_options());
        const RigRun run = run_rig("utilities", dir.path(), std::string("{Enter}V{Enter}") + ext + "{Enter}S{Enter}");
        EXPECT_EQ(run.status, 0) << ext;
        const Screen* refused = run.find("That is the name already");
        ASSERT_NE(refused, nullptr) << ext;
        EXPECT_EQ(refused->text(3, 1, 24), "That is the name already");
        EXPECT_EQ(refused->beeps, 1);
        EXPECT_EQ(run.find(" Saving file"), nullptr);
        expect_bytes(read_file(dir.file("FOPTIONS.DT4")), saved_options());
        EXPECT_EQ(option_files(dir.path()), std::set<std::string>{"FOPTIONS.DT4"}) << ext;
    }
}

TEST(SaveOptionsCopy, RefusesNamesThatAreNotPlainExtensions) {
    // Typed text, as keys; a separator or ".." could lead the copy out of the directory.
    for (const char* typed : {"a/b", "x\\y", "..", "{Enter}", " ab", "a*"}) {
        ScratchDir dir;
        // The directory FOPTIONS.A, made next, gives the typed a/b a real place to land. Without
        // it a copy to FOPTIONS.A/B could fail just for want of a directory, and the check of the
        // name would go untested.
        write_file(dir.file("FOPTIONS.DT4"), saved_options());
        ::mkdir(dir.file("FOPTIONS.A").c_str(), 0755);
        // The {Enter} entry is the empty answer and ends the field by itself. A second Enter would
        // go past the field and shift the meaning of the keys that follow.
        const std::string keys = std::string("{Enter}V{Enter}") + typed + (std::string(typed) == "{Enter}" ? "" : "{Enter}");
        const RigRun run = run_rig("utilities", dir.path(), keys + "S{Enter}");
        EXPECT_EQ(run.status, 0) << typed;
        const Screen* refused = run.find("THAT IS NOT A VALID FILE");
        ASSERT_NE(refused, nullptr) << typed;
        EXPECT_EQ(refused->text(3, 1, 24), "THAT IS NOT A VALID FILE");
        EXPECT_EQ(refused->beeps, 1);
        // FOPTIONS.A is the directory made above; a copy that got inside it would add a third name
        // to the set.
        EXPECT_EQ(option_files(dir.path()), (std::set<std::string>{"FOPTIONS.A", "FOPTIONS.DT4"})) << typed;
    }
}

TEST(RestoreOptionsCopy, ListsCopiesAndMakesTheChosenOneCurrent) {
    ScratchDir dir;
    write_file(dir.file("FOPTIONS.DT4"), current_options());
    write_file(dir.file("FOPTIONS.ABC"), saved_options());
    write_file(dir.file("FOPTIONS.XY"), saved_options());
    const std::string attrs = dir.file("attrs.txt");
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}R{Enter}abc{Enter}y{Enter}S{Enter}", {"--attrs", attrs});
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(read_file(dir.file("FOPTIONS.DT4")), saved_options());
    expect_bytes(read_file(dir.file("FOPTIONS.ABC")), saved_options());

    // The list, the typed name and the question stand on one screen together, so a single snapshot
    // serves the checks of rows 2, 15 and 17.
    const Screen* asked =
        first_screen(run, [](const Screen& s) { return s.contains(" Do you want to make FOPTIONS.ABC the current options file?  Y or N "); });
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->text(2, 1, 46), "Here is a list of option files you have saved:");
    EXPECT_TRUE(asked->contains("FOPTIONS.ABC"));
    EXPECT_TRUE(asked->contains("FOPTIONS.DT4"));
    EXPECT_TRUE(asked->contains("FOPTIONS.XY"));
    EXPECT_EQ(asked->text(15, 2, 56), "Type the name of the file you want be current: FOPTIONS.");
    EXPECT_EQ(asked->text(17, 1, 68), " Do you want to make FOPTIONS.ABC the current options file?  Y or N ");
    EXPECT_EQ(asked->row, 17);
    // The question fills columns 1 to 68; the answer field starts after three more columns.
    EXPECT_EQ(asked->col, 72);
    const Screen* copying = run.find(" Copying file");
    ASSERT_NE(copying, nullptr);
    EXPECT_EQ(copying->text(19, 1, 13), " Copying file");
    EXPECT_EQ(run.find("THAT IS NOT A VALID FILE"), nullptr);

    // The restored colours (14 on 4) wait for the next load: the menu keeps 3 on 1.
    const AttrScreen menu = read_attr_screens(attrs).back();
    // An attribute byte has the background in its high four bits and the foreground in the low
    // four: 3 on 1 is 0x13, while 14 on 4 would show as 0x4E.
    EXPECT_EQ(menu.attr(6, 37), 0x13);
}

// A read-only options file is never replaced: R onto FOPTIONS.DT4 and V onto a saved copy
// refuse in the words of P and O, and the file keeps its bytes and its mode.
TEST(OptionCopies, ReadOnlyTargetsAreRefusedLikePresetsAndOptions) {
    // One command that writes an options file: target is the file made read-only, keys lead from
    // the start of the run to the refusal and out again, and row is the screen line where that
    // command puts its message.
    struct Case {
        const char* name;
        const char* target;
        const char* keys;
        int row;
    };
    const Case cases[] = {
        {"R", "FOPTIONS.DT4", "{Enter}R{Enter}abc{Enter}Y{Enter}S{Enter}", 21},
        {"V", "FOPTIONS.ABC", "{Enter}V{Enter}abc{Enter}S{Enter}", 4},
        {"P", "FOPTIONS.DT4", "{Enter}P{Enter}E{Enter}S{Enter}", 23},
        {"O", "FOPTIONS.DT4", "{Enter}O{Enter}{F1}{F1}S{Enter}", 25},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        write_file(dir.file("FOPTIONS.DT4"), current_options());
        write_file(dir.file("FOPTIONS.ABC"), saved_options());
        // Read before the mode changes, as the reference for the bytes after the run.
        const std::string before = read_file(dir.file(c.target));
        ::chmod(dir.file(c.target).c_str(), 0444);
        const RigRun run = run_rig("utilities", dir.path(), c.keys);
        EXPECT_EQ(run.status, 0) << c.name << run.stderr_text;
        const std::string message = std::string(" The options file ") + c.target + " is read-only";
        const Screen* refused = run.find(message);
        ASSERT_NE(refused, nullptr) << c.name;
        EXPECT_EQ(refused->text(c.row, 1, static_cast<int>(message.size())), message) << c.name;
        expect_bytes(read_file(dir.file(c.target)), before) << c.name;
        struct stat info {};
        ASSERT_EQ(::stat(dir.file(c.target).c_str(), &info), 0);
        // The mask drops the file type bits of st_mode and leaves the permissions. A new file put
        // in place of the old one could hold the same bytes and still show here by its mode.
        EXPECT_EQ(info.st_mode & 0777, 0444u) << c.name;
        EXPECT_EQ(option_files(dir.path()), (std::set<std::string>{"FOPTIONS.ABC", "FOPTIONS.DT4"})) << c.name;
    }
}

TEST(RestoreOptionsCopy, QuestionIsAskedAgainUntilYOrN) {
    ScratchDir dir;
    write_file(dir.file("FOPTIONS.DT4"), current_options());
    write_file(dir.file("FOPTIONS.ABC"), saved_options());
    // After the name come three answers: x, an empty one and n. The first two are beeped at and
    // asked again, which makes the two beeps expected below; n ends the command without copying.
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}R{Enter}abc{Enter}x{Enter}{Enter}n{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(run.find(" Copying file"), nullptr);
    const Screen* asked = run.find(" Do you want to make FOPTIONS.ABC");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->beeps, 2);
    expect_bytes(read_file(dir.file("FOPTIONS.DT4")), current_options());
}

TEST(RestoreOptionsCopy, RefusesCopiesThatAreMissingOrWronglySized) {
    struct Case {
        const char* typed;
        const char* name;   // file to create first, or empty
        std::size_t size;
    };
    // A valid copy has 1122 bytes, so 1121 and 1123 are the nearest wrong sizes on either side.
    const Case cases[] = {
        {"old", "FOPTIONS.OLD", 1121},  // one byte short
        {"big", "FOPTIONS.BIG", 1123},
        {"zzz", "", 0},                 // not in the list
        {"a/b", "FOPTIONS.A/B", 1122},  // a path, even one that leads to a valid file
        {"..", "", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        write_file(dir.file("FOPTIONS.DT4"), current_options());
        // The directory has to exist before the file B can be written into it.
        if (std::string(c.name) == "FOPTIONS.A/B") ::mkdir(dir.file("FOPTIONS.A").c_str(), 0755);
        // The file is a valid copy cut or padded to size: 1121 takes 1121 bytes and no padding,
        // 1123 takes all 1122 and one blank. Size is thus its one defect. The condition keeps the
        // unsigned 1121 - 1122 from wrapping to a huge length.
        if (*c.name) write_file(dir.file(c.name), saved_options().substr(0, std::min<std::size_t>(c.size, 1122)) +
                                                      std::string(c.size > 1122 ? c.size - 1122 : 0, ' '));
        // Taken after the case's own files are made, so a difference later comes from the run.
        const std::set<std::string> before = option_files(dir.path());
        const RigRun run =
            run_rig("utilities", dir.path(), std::string("{Enter}R{Enter}") + c.typed + "{Enter}Y{Enter}S{Enter}");
        EXPECT_EQ(run.status, 0) << c.typed;
        const Screen* refused = run.find("THAT IS NOT A VALID FILE");
        ASSERT_NE(refused, nullptr) << c.typed;
        EXPECT_EQ(refused->text(21, 1, 24), "THAT IS NOT A VALID FILE");
        // Even a name missing from the list gets as far as the question and the Y; the refusal
        // then appears two rows below the copying message.
        EXPECT_EQ(refused->text(19, 1, 13), " Copying file");
        EXPECT_EQ(refused->beeps, 1);
        expect_bytes(read_file(dir.file("FOPTIONS.DT4")), current_options()) << c.typed;
        EXPECT_EQ(option_files(dir.path()), before) << c.typed << ": no file created";
    }
}

// Unlike V, R accepts the name DT4. Source and target are then one file, and emptying the target
// before reading the source would lose the settings.
TEST(RestoreOptionsCopy, TheCurrentFileOntoItselfChangesNothing) {
    ScratchDir dir;
    std::string odd = saved_options();
    // Offset 49 * 11 = 539 is the start of record 50. Eleven bytes replace eleven, so the file
    // keeps its valid size, and loading and rewriting it instead of leaving it alone would show.
    odd.replace(49 * 11, 11, "EXTR3=  9\r\n");  // bytes the writer would not produce
    write_file(dir.file("FOPTIONS.DT4"), odd);
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}R{Enter}dt4{Enter}Y{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(run.find("THAT IS NOT A VALID FILE"), nullptr);
    expect_bytes(read_file(dir.file("FOPTIONS.DT4")), odd);
    EXPECT_EQ(option_files(dir.path()), std::set<std::string>{"FOPTIONS.DT4"});
}

}  // namespace
}  // namespace velmora::test
