// Menu letter D: references to blank message lines are removed from the person records and
// the later ones move up; everything else in FAMLFILE.DT4 keeps its bytes, and a failing
// write stops the pass with every record as it was or repaired.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "common/data/data_files.h"
#include "common/options/options.h"
#include "common/platform/dos_files.h"
#include "common/platform/key_script.h"
#include "tests/support/byte_diff.h"
#include "tests/support/headless_session.h"
#include "tests/support/rig.h"
#include "tools/make_demo/family_builder.h"
#include "utilities/utilities_functions.h"

namespace velmora::test {
namespace {

constexpr int kPersonLength = 230, kSlots = 189;

// The seven message slots (14 bytes) of person p in the file's bytes.
std::string slots_of(const std::string& file, int p) {
    return file.substr(static_cast<std::size_t>((p - 1) * kPersonLength + kSlots), 14);
}
std::string slot(const std::string& file, int p, int k) { return slots_of(file, p).substr(static_cast<std::size_t>(2 * (k - 1)), 2); }
void set_slots(std::string& file, int p, const std::string& slots) {
    ASSERT_EQ(slots.size(), 14u);
    file.replace(static_cast<std::size_t>((p - 1) * kPersonLength + kSlots), 14, slots);
}
const std::string kEmpty = "  ";

// The persons of the fixture, one case each.
enum Person { kABC = 1, kAllBlank, kGap, kBadCodes, kNone, kLastBlank, kUntouched };

FamilyBuilder repair_fixture() {
    FamilyBuilder f;
    for (const char* name : {"Ann Abel", "Bob Blank", "Cal Gap", "Dee Error", "Eve None", "Fay Last", "Gus Kept"})
    {
        PersonSpec spec;
        spec.name = name;
        f.person(spec);
    }
    f.message(kABC, "First line");
    f.message(kABC, "");
    f.message(kABC, "Third line");
    for (int i = 0; i < 7; ++i) f.message(kAllBlank, "");
    f.message(kGap, "Keep one");
    f.message(kGap, "spare");
    f.message(kGap, "");
    f.message(kGap, "Keep two");
    f.set_message_slot(kGap, 2, 0);  // a gap before a blank line
    f.set_message_slot(kBadCodes, 1, 99);  // beyond the end of the message file
    f.person_record(kBadCodes).set_code_at(PersonRecord::kMessageLines + 2, RecordCode{'\x1f', '\xfe'});  // decodes to 0
    f.message(kBadCodes, "");  // slot 3
    for (int i = 0; i < 6; ++i) f.message(kLastBlank, "Line " + std::to_string(i + 1));
    f.message(kLastBlank, "");
    f.message(kUntouched, "Not blank");
    // Distinctive bytes in the reserved fields and the other fields nobody interprets.
    for (int p = 1; p <= kUntouched; ++p) {
        std::string& bytes = f.person_record(p).bytes;
        for (int i = 203; i < kPersonLength; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(0x80 + i - 203 + p);
    }
    return f;
}

// What the repair makes of the fixture's person file, worked out slot by slot.
std::string repaired(const std::string& before) {
    std::string after = before;
    set_slots(after, kABC, slot(before, kABC, 1) + slot(before, kABC, 3) + std::string(10, ' '));
    set_slots(after, kAllBlank, std::string(14, ' '));
    set_slots(after, kGap, slot(before, kGap, 1) + kEmpty + slot(before, kGap, 4) + std::string(8, ' '));
    set_slots(after, kBadCodes, slot(before, kBadCodes, 1) + slot(before, kBadCodes, 2) + std::string(10, ' '));
    set_slots(after, kLastBlank, slots_of(before, kLastBlank).substr(0, 12) + kEmpty);
    return after;
}

TEST(DeleteBlankMessages, RemovesBlankReferencesAndKeepsEveryOtherByte) {
    ScratchDir dir;
    write_default_options(dir.path());
    repair_fixture().write(dir.path());
    const std::string before = read_file(dir.file("FAMLFILE.DT4"));
    const std::string messages = read_file(dir.file("MESSFILE.DT4"));
    ASSERT_EQ(before.size(), 7u * kPersonLength);
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}D{Enter}{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    const std::string after = read_file(dir.file("FAMLFILE.DT4"));
    const std::string expected = repaired(before);
    for (int p = 1; p <= kUntouched; ++p)
        EXPECT_EQ(after.substr(static_cast<std::size_t>((p - 1) * kPersonLength), kPersonLength),
                  expected.substr(static_cast<std::size_t>((p - 1) * kPersonLength), kPersonLength))
            << "person " << p;
    expect_bytes(after, expected);
    expect_bytes(read_file(dir.file("MESSFILE.DT4")), messages) << "the message file is only read";

    const Screen* error = run.find("ERROR IN MESSAGE NUMBER");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(11, 2, 26), " 4 ERROR IN MESSAGE NUMBER");
    EXPECT_EQ(error->text(8, 1, 11), "Please wait");
    EXPECT_GE(error->beeps, 2) << "both bad codes are reported";
    const Screen* found = run.find("FOUND A BLANK LINE");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(11, 15, 18), "FOUND A BLANK LINE");
}

TEST(DeleteBlankMessages, ShowsWhatItDoesAndCancelsWithC) {
    for (const char* answer : {"C", "c"}) {
        ScratchDir dir;
        write_default_options(dir.path());
        repair_fixture().write(dir.path());
        const std::string before = read_file(dir.file("FAMLFILE.DT4"));
        const RigRun run = run_rig("utilities", dir.path(), std::string("{Enter}D{Enter}") + answer + "{Enter}S{Enter}");
        EXPECT_EQ(run.status, 0) << run.stderr_text;
        expect_bytes(read_file(dir.file("FAMLFILE.DT4")), before) << answer;
        EXPECT_EQ(run.find("Please wait"), nullptr) << answer;
        const Screen* asked = run.find("Push C to cancel");
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked->text(2, 1, 69), "This routine will check for people who had message lines at one time,");
        EXPECT_EQ(asked->text(3, 1, 74), "but no longer have message lines.  It will alter the files so that the *  ");
        EXPECT_EQ(asked->text(4, 1, 67), "no longer shows at the beginning of the line containing their name.");
        EXPECT_EQ(asked->text(6, 1, 47), "Push C to cancel this routine or enter to start");
    }
}

TEST(DeleteBlankMessages, EmptyPersonFileEndsAtOnce) {
    ScratchDir dir;
    write_default_options(dir.path());
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}D{Enter}{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(read_file(dir.file("FAMLFILE.DT4")), "");
    EXPECT_NE(run.find("Please wait"), nullptr);
    EXPECT_EQ(run.last().beeps, 0);
}

TEST(DeleteBlankMessages, ReadOnlyPersonFileIsLeftAsItWasWithAMessage) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files; the in-process fault tests cover this";
    ScratchDir dir;
    write_default_options(dir.path());
    repair_fixture().write(dir.path());
    const std::string before = read_file(dir.file("FAMLFILE.DT4"));
    ::chmod(dir.file("FAMLFILE.DT4").c_str(), 0444);
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}D{Enter}{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(read_file(dir.file("FAMLFILE.DT4")), before);
    EXPECT_NE(run.find("Can not write person 1"), nullptr);
}

// The headless back-end with timed waits that are recorded, and a key pressed during the
// wait numbered key_at (0: never).
class RecordedWaits : public HeadlessBackend {
public:
    RecordedWaits(const std::string& keys, int key_at) : HeadlessBackend(config(keys)), key_at_(key_at) {}
    bool wait_ms(int ms) override {
        waits.push_back(ms);
        return static_cast<int>(waits.size()) == key_at_;
    }
    std::vector<int> waits;

private:
    static HeadlessConfig config(const std::string& keys) {
        HeadlessConfig c;
        c.keys = parse_key_script(keys);
        return c;
    }
    int key_at_;
};

// Each finding waits 1 second (a blank line) or 3 (a bad number); a key press ends the wait
// and the waits of the rest of the pass, which repairs the same.
TEST(DeleteBlankMessages, AKeyPressHurriesTheRestOfThePass) {
    // Ann 1 blank; Bob 7; Cal 1; Dee two bad numbers, its blank, the two again; Fay 1.
    const std::vector<int> all_waits = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000,
                                        3000, 3000, 1000, 3000, 3000, 1000};
    for (int key_at : {0, 1, 10}) {
        ScratchDir dir;
        write_default_options(dir.path());
        repair_fixture().write(dir.path());
        const std::string before = read_file(dir.file("FAMLFILE.DT4"));
        {
            HeadlessSession session("{Enter}");
            RecordedWaits waits("{Enter}", key_at);
            install_backend(&waits);
            options.data_path = dir.path() + "/";
            open_data_files(options.data_path);
            delete_blank_messages();
            close_data_files();
            const std::vector<int> expected =
                key_at == 0 ? all_waits : std::vector<int>(all_waits.begin(), all_waits.begin() + key_at);
            EXPECT_EQ(waits.waits, expected) << "key at wait " << key_at;
        }
        expect_bytes(read_file(dir.file("FAMLFILE.DT4")), repaired(before)) << "key at wait " << key_at;
    }
}

// In-process runs, where the file services can be told to fail a write.
class DeleteBlankMessagesFaults : public ::testing::Test {
protected:
    void SetUp() override {
        write_default_options(dir.path());
        repair_fixture().write(dir.path());
        before = read_file(dir.file("FAMLFILE.DT4"));
    }
    void TearDown() override {
        close_data_files();
        file_faults() = FileFaults{};
    }
    // Runs the pass with the data files of dir; returns the writes it made.
    int run_pass(const FileFaults& faults) {
        HeadlessSession session("{Enter}");
        options.data_path = dir.path() + "/";
        open_data_files(options.data_path);
        file_faults() = faults;
        delete_blank_messages();
        return file_faults().writes_seen;
    }
    std::string person(const std::string& file, int p) const {
        return file.substr(static_cast<std::size_t>((p - 1) * kPersonLength), kPersonLength);
    }

    ScratchDir dir;
    std::string before;
};

TEST_F(DeleteBlankMessagesFaults, WritesOnlyChangedRecordsEachOnce) {
    EXPECT_EQ(run_pass({}), 5) << "persons 1-4 and 6 changed; 5 and 7 are not written";
    expect_bytes(read_file(dir.file("FAMLFILE.DT4")), repaired(before));
}

TEST_F(DeleteBlankMessagesFaults, FailedWriteStopsThePassWithEveryRecordWholeAndAMessage) {
    FileFaults faults;
    faults.fail_write_number = 3;  // the write of person 3
    run_pass(faults);
    const std::string after = read_file(dir.file("FAMLFILE.DT4"));
    const std::string fixed = repaired(before);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(person(after, 1), person(fixed, 1));
    EXPECT_EQ(person(after, 2), person(fixed, 2));
    for (int p = 3; p <= kUntouched; ++p) EXPECT_EQ(person(after, p), person(before, p)) << "person " << p;
    EXPECT_EQ(HeadlessSession::text(13, 1, 23), "Can not write person 3:");
    EXPECT_EQ(HeadlessSession::text(14, 1, 18), "The pass stopped h");
}

TEST_F(DeleteBlankMessagesFaults, FullDiskChangesNothing) {
    FileFaults faults;
    faults.disk_full = true;
    run_pass(faults);
    expect_bytes(read_file(dir.file("FAMLFILE.DT4")), before);
    EXPECT_EQ(HeadlessSession::text(13, 1, 23), "Can not write person 1:");
}

}  // namespace
}  // namespace velmora::test
