// The print program's start-up on real data directories through the rig: file names in
// any case, a data path, missing and damaged files, and the stale alpha index warning.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/report_helpers.h"
#include "tests/support/rig.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

// Row 24 shows this text from column 1 and it is 66 characters long, the width that
// IndexOutOfStepGivesTheWarning reads back.
const char* kStaleWarning = "You should run the VELMORA program and reconstruct the alpha index";
// These are the upper-case names that the builder's write leaves on disk; the lower-case test
// renames each of them.
const char* kDataFiles[] = {"FAMLFILE.DT4", "ALPHFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"};

// Three persons, one marriage, two message lines, two places.
FamilyBuilder three_people() {
    // Two persons share the birth place Wexcombe and a third mention is Frith, so three places
    // given make the 2 locations the tests expect. The numbers returned by person() feed
    // marriage() and message(), so persons come first.
    FamilyBuilder f;
    const int a = f.person({.name = "Amos Tull", .sex = 'M', .birth_place = "Wexcombe"});
    const int b = f.person({.name = "Bea Lorne", .sex = 'F', .death_place = "Frith"});
    const int c = f.person({.name = "Cal Tull", .sex = 'M', .birth_place = "Wexcombe"});
    f.marriage(a, b, {c});
    f.message(a, "First line");
    f.message(b, "Second line");
    return f;
}

std::string lower(std::string s) {
    // The cast to unsigned char comes first because tolower is undefined for a negative char.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

void expect_counts(const Screen& menu, const char* persons, const char* marriages, const char* messages,
                   const char* places) {
    // Each width is exactly the length of a line with a one-digit count: " 3 names in file" is 16
    // characters, " 1 marriages" 12. A family of ten or more would need wider reads.
    EXPECT_EQ(menu.text(22, 3, 16), persons);
    EXPECT_EQ(menu.text(23, 3, 12), marriages);
    EXPECT_EQ(menu.text(24, 3, 16), messages);
    EXPECT_EQ(menu.text(25, 3, 12), places);
}

bool shows_anywhere(const RigRun& run, const std::string& text) { return run.find(text) != nullptr; }

// The first timed wait whose screen holds text, or null.
const Screen* wait_showing(const RigRun& run, const std::string& text) {
    // Only screens captured at a timed wait count, so a match shows that the message stood there
    // for a while and was not just drawn in passing.
    return first_screen(run, [&](const Screen& s) { return s.reason == "wait" && s.contains(text); });
}

TEST(DataFilesEndToEnd, LowerCaseFileNamesAreFoundAndCounted) {
    ScratchDir dir;
    write_default_options(dir.path());
    three_people().write(dir.path());
    // rename throws when its source is absent, so this also proves that the builder wrote all five
    // files.
    for (const char* name : kDataFiles) std::filesystem::rename(dir.file(name), dir.file(lower(name)));
    const RigRun run = run_rig("print", dir.path(), "{Enter}");
    EXPECT_EQ(run.status, 3) << run.stderr_text;
    expect_counts(run.last(), " 3 names in file", " 1 marriages", " 2 message lines", " 2 locations");
    EXPECT_FALSE(shows_anywhere(run, kStaleWarning));
    // A program that missed the lower-case file and made its own would leave the upper-case name
    // behind. The check needs a file system that tells case apart.
    for (const char* name : kDataFiles) EXPECT_FALSE(exists(dir.file(name))) << "created a second " << name;
}

TEST(DataFilesEndToEnd, DataPathIsShownAndItsDirectoryFoundInAnyCase) {
    for (const char* on_disk : {"DATA", "data"}) {
        ScratchDir dir;
        write_default_options(dir.path(), "DATA\\");
        std::filesystem::create_directory(dir.file(on_disk));
        three_people().write(dir.file(on_disk));
        const RigRun run = run_rig("print", dir.path(), "{Enter}");
        EXPECT_EQ(run.status, 3) << run.stderr_text;
        const Screen* reading = run.find("Reading alpha index");
        ASSERT_NE(reading, nullptr) << on_disk;
        EXPECT_EQ(reading->text(24, 2, 10), "path=DATA\\") << on_disk;
        expect_counts(run.last(), " 3 names in file", " 1 marriages", " 2 message lines", " 2 locations");
        EXPECT_FALSE(shows_anywhere(run, kStaleWarning)) << on_disk;
        EXPECT_FALSE(exists(dir.file("FAMLFILE.DT4")));
    }
}

TEST(DataFilesEndToEnd, EmptyDataPathShowsNoPathLine) {
    ScratchDir dir;
    write_default_options(dir.path());
    three_people().write(dir.path());
    const RigRun run = run_rig("print", dir.path(), "{Enter}");
    EXPECT_FALSE(shows_anywhere(run, "path="));
}

TEST(DataFilesEndToEnd, MissingDataDirectoryGivesMessageAndEmptyMenu) {
    ScratchDir dir;
    write_default_options(dir.path(), "NODIR\\");
    const RigRun run = run_rig("print", dir.path(), "{Enter}");
    EXPECT_EQ(run.status, 3) << run.stderr_text;
    const Screen* message = wait_showing(run, "can not be opened");
    ASSERT_NE(message, nullptr);
    // The 41 characters end at the opening parenthesis; what follows it on the row is not
    // compared.
    EXPECT_EQ(message->text(24, 1, 41), " Data files in NODIR\\ can not be opened (");
    EXPECT_EQ(message->text(25, 1, 66), " FAMLFILE.DT4 ALPHFILE.DT4 MARRFILE.DT4 MESSFILE.DT4 LOCATEFL.DT4 ");
    expect_counts(run.last(), " 0 names in file", " 0 marriages", " 0 message lines", " 0 locations");
    EXPECT_EQ(run.last().text(19, 32, 20), " Choose a letter:   ");
    // The run must not create the directory it failed to find.
    EXPECT_FALSE(exists(dir.file("NODIR")));
}

TEST(DataFilesEndToEnd, DamagedFilesAreCountedByRoundingAndNeverCrash) {
    ScratchDir dir;
    write_default_options(dir.path());
    write_file(dir.file("FAMLFILE.DT4"), std::string(345, 'x'));  // 1.5 records
    write_file(dir.file("MARRFILE.DT4"), std::string(50, 'x'));   // just over half a record
    // 7 of 91 bytes rounds to 0 message lines, and 61 of 60 in the next file to 1 location.
    write_file(dir.file("MESSFILE.DT4"), std::string(7, 'x'));
    write_file(dir.file("LOCATEFL.DT4"), std::string(61, 'x'));
    // 14 bytes of 10-byte entries round to 1, against 2 names from 345 / 230, which brings up the
    // stale index warning.
    write_file(dir.file("ALPHFILE.DT4"), std::string(14, 'x'));
    // Name search on a broken index, then a few menu keys.
    const RigRun run = run_rig("print", dir.path(), "{Enter}G{Enter}{Esc}{F9}");
    // These keys lead into the name search, so the exact end is left open; the second run stops at
    // the menu, where the counts can be read.
    EXPECT_NE(run.status, 2) << run.stderr_text;
    EXPECT_TRUE(shows_anywhere(run, kStaleWarning));
    const RigRun menu = run_rig("print", dir.path(), "{Enter}");
    EXPECT_EQ(menu.status, 3) << menu.stderr_text;
    expect_counts(menu.last(), " 2 names in file", " 1 marriages", " 0 message lines", " 1 locations");
    expect_bytes(read_file(dir.file("FAMLFILE.DT4")), std::string(345, 'x')) << "data files must not be written";
}

TEST(DataFilesEndToEnd, IndexOutOfStepGivesTheWarning) {
    ScratchDir dir;
    write_default_options(dir.path());
    three_people().write(dir.path());
    // Twenty bytes keep two 10-byte entries for three persons. The menu still shows 3 names, as
    // that count does not come from the index.
    write_file(dir.file("ALPHFILE.DT4"), read_file(dir.file("ALPHFILE.DT4")).substr(0, 20));
    const RigRun run = run_rig("print", dir.path(), "{Enter}");
    EXPECT_EQ(run.status, 3) << run.stderr_text;
    const Screen* warning = wait_showing(run, kStaleWarning);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->text(24, 1, 66), kStaleWarning);
    expect_counts(run.last(), " 3 names in file", " 1 marriages", " 2 message lines", " 2 locations");
}

}  // namespace
}  // namespace velmora::test
