// DOS names on the host: separators, case, drive letters, wildcards, and the text and record
// file services built on them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "common/platform/dos_files.h"
#include "tests/support/rig.h"

namespace velmora::test {
namespace {

// Runs each test inside its own scratch directory, with no drive mappings set.
class DosFiles : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = ::getcwd(nullptr, 0);
        ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
        ::unsetenv("VELMORA_DRIVE_B");
        ::unsetenv("VELMORA_DRIVE_C");
    }
    void TearDown() override {
        ::unsetenv("VELMORA_DRIVE_B");
        ::unsetenv("VELMORA_DRIVE_C");
        ASSERT_EQ(::chdir(previous_), 0);
        std::free(previous_);
    }
    ScratchDir dir_;
    char* previous_ = nullptr;
};

TEST_F(DosFiles, NamesMatchExistingFilesWhateverTheirCase) {
    ::mkdir("Family", 0755);
    write_file("Family/famlfile.dt4", "x");
    EXPECT_EQ(host_path("FAMILY\\FAMLFILE.DT4"), "Family/famlfile.dt4");
    EXPECT_EQ(host_path("family/FamlFile.Dt4"), "Family/famlfile.dt4");
    EXPECT_TRUE(file_exists("FAMILY\\FAMLFILE.DT4"));
    EXPECT_TRUE(file_exists("family"));  // a directory counts as present
    // A name that does not exist yet is used as typed, for creating it.
    EXPECT_EQ(host_path("FAMILY\\NEW.TXT"), "Family/NEW.TXT");
    EXPECT_FALSE(file_exists("FAMILY\\NEW.TXT"));
    EXPECT_FALSE(file_exists(""));
}

TEST_F(DosFiles, DriveLettersMapToTheirSettingOrTheCurrentDirectory) {
    ::mkdir("floppy", 0755);
    write_file("floppy/FAMLFILE.DT4", "b");
    ::mkdir("VELMORA", 0755);
    write_file("VELMORA/FAMLFILE.DT4", "c");
    ::setenv("VELMORA_DRIVE_B", (dir_.path() + "/floppy/").c_str(), 1);
    EXPECT_EQ(read_file(host_path("B:FAMLFILE.DT4")), "b");
    EXPECT_EQ(read_file(host_path("b:\\famlfile.dt4")), "b");
    // Without a setting a drive is the current directory, so C:\VELMORA\ is VELMORA/ below it.
    EXPECT_EQ(host_path("C:\\VELMORA\\FAMLFILE.DT4"), "VELMORA/FAMLFILE.DT4");
    EXPECT_EQ(host_path("C:FAMLFILE.DT4"), "FAMLFILE.DT4");
    // A path without a drive is used as it stands, absolute or relative.
    EXPECT_EQ(host_path(dir_.path() + "/velmora/famlfile.dt4"), dir_.path() + "/VELMORA/FAMLFILE.DT4");
}

TEST_F(DosFiles, WildcardsMatchInCapitals) {
    for (const char* name : {"FOPTIONS.DT4", "foptions.abc", "FOPTIONS.X", "OTHER.DT4"}) write_file(name, "");
    EXPECT_EQ(list_matching("FOPTIONS.*"), (std::vector<std::string>{"FOPTIONS.DT4", "FOPTIONS.X", "foptions.abc"}));
    EXPECT_EQ(list_matching("*.DT?"), (std::vector<std::string>{"FOPTIONS.DT4", "OTHER.DT4"}));
}

TEST_F(DosFiles, TextLinesEndAtCrLfLfOrCrAndTheFileAtControlZ) {
    write_file("notes.txt", "one\r\ntwo\nthree\rfour\r\n\r\nsix\x1aseven\r\n");
    const auto lines = read_text_lines("NOTES.TXT");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three", "four", "", "six"}));
    write_file("last.txt", "no end");
    EXPECT_EQ(*read_text_lines("last.txt"), (std::vector<std::string>{"no end"}));
    EXPECT_FALSE(read_text_lines("missing.txt").has_value());
    ::mkdir("adir", 0755);
    EXPECT_FALSE(read_text_lines("adir").has_value());
}

TEST_F(DosFiles, ControlZAfterALineEndAddsNoLineAndOnlyALastOneEndsAFileOfRecords) {
    write_file("a.txt", "one\r\n\x1a" "two\r\n");
    EXPECT_EQ(*read_text_lines("a.txt"), (std::vector<std::string>{"one"}));
    write_file("b.txt", "one\x1a" "two\r\nthree\x1a");
    EXPECT_EQ(*read_text_lines("b.txt", ControlZ::kLastByteOnly), (std::vector<std::string>{"one\x1a" "two", "three"}));
}

TEST_F(DosFiles, CopiesAreByteExactAndReplaceALongerFile) {
    std::string bytes(1122, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    write_file("FOPTIONS.DT4", bytes);
    write_file("FOPTIONS.OLD", std::string(5000, 'x'));
    EXPECT_EQ(copy_file("FOPTIONS.DT4", "FOPTIONS.OLD"), "");
    EXPECT_EQ(read_file("FOPTIONS.OLD"), bytes);
    EXPECT_NE(copy_file("MISSING.DT4", "FOPTIONS.NEW"), "");
    EXPECT_FALSE(file_exists("FOPTIONS.NEW"));
}

TEST_F(DosFiles, SameFileFollowsLinksAndSpellingsButNotEqualContents) {
    ::mkdir("Data", 0755);
    write_file("Data/famlfile.dt4", "x");
    write_file("Data/copy.dt4", "x");
    ::symlink("Data/famlfile.dt4", "link.dt4");
    ::link("Data/famlfile.dt4", "hard.dt4");
    // Legend: first name, second name, whether they are one file.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"DATA\\FAMLFILE.DT4", "data/famlfile.dt4", true},
        {"C:\\DATA\\FAMLFILE.DT4", "Data/famlfile.dt4", true},
        {"LINK.DT4", "DATA\\FAMLFILE.DT4", true},
        {"HARD.DT4", "DATA\\FAMLFILE.DT4", true},
        {"DATA\\COPY.DT4", "DATA\\FAMLFILE.DT4", false},
        {"MISSING.DT4", "DATA\\FAMLFILE.DT4", false},
        {"MISSING.DT4", "MISSING.DT4", false},
    };
    for (const auto& c : cases) EXPECT_EQ(same_file(c.a, c.b), c.same) << c.a << " and " << c.b;
}

TEST_F(DosFiles, ReadOnlyIsAFileWithoutAWriteBitOrThatMayNotBeWritten) {
    // Legend: the file's mode (0: no file), whether it counts as read-only, for root too.
    const struct {
        mode_t mode;
        bool read_only;
    } cases[] = {{0644, false}, {0200, false}, {0444, true}, {0555, true}, {0, false}};
    for (const auto& c : cases) {
        ::unlink("OPT.DT4");
        if (c.mode != 0) {
            write_file("OPT.DT4", "x");
            ::chmod("OPT.DT4", c.mode);
        }
        EXPECT_EQ(file_read_only("opt.dt4"), c.read_only) << std::oct << c.mode;
    }
    if (::geteuid() == 0) return;  // root may write a file with a write bit for others only
    write_file("MINE.DT4", "x");
    ::chmod("MINE.DT4", 0044 | 0002);
    EXPECT_TRUE(file_read_only("MINE.DT4"));
}

TEST_F(DosFiles, RecordWritesChangeOnlyTheirRecordAndFailCleanly) {
    write_file("DATA.DT4", "aaaabbbbcccc");
    RecordFile file;
    ASSERT_TRUE(file.open("data.dt4", 4));
    EXPECT_EQ(file.record_count(), 3);
    EXPECT_TRUE(file.write(2, "XYZW"));
    EXPECT_EQ(read_file("DATA.DT4"), "aaaaXYZWcccc");
    EXPECT_EQ(file.read(2), "XYZW");
    EXPECT_FALSE(file.write(2, "short"));  // wrong length
    file_faults().fail_write_number = 1;
    EXPECT_FALSE(file.write(3, "QQQQ"));
    EXPECT_EQ(read_file("DATA.DT4"), "aaaaXYZWcccc");
    EXPECT_EQ(file.read(3), "cccc");
    file_faults() = FileFaults{};
    RecordFile missing_dir;
    EXPECT_FALSE(missing_dir.open("NODIR\\DATA.DT4", 4));
    EXPECT_FALSE(missing_dir.error().empty());
    EXPECT_EQ(missing_dir.read(1), "    ");
}

TEST_F(DosFiles, ReadOnlyFilesOpenForReadingAndRefuseWrites) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    write_file("RO.DT4", "abcd");
    ::chmod("RO.DT4", 0444);
    RecordFile file;
    ASSERT_TRUE(file.open("RO.DT4", 4));
    EXPECT_TRUE(file.read_only());
    EXPECT_EQ(file.read(1), "abcd");
    EXPECT_FALSE(file.write(1, "wxyz"));
    EXPECT_NE(file.error().find("read-only"), std::string::npos);
    EXPECT_EQ(read_file("RO.DT4"), "abcd");
}

TEST_F(DosFiles, RecordFileShortenedByAnotherProgramReadsBlanksInsteadOfCrashing) {
    // Three pages of records; another program then cuts the file to nothing.
    write_file("FAML.DT4", std::string(3 * 4096, 'x'));
    RecordFile file;
    ASSERT_TRUE(file.open("FAML.DT4", 4));
    EXPECT_EQ(file.read(1), "xxxx");
    ASSERT_EQ(::truncate("FAML.DT4", 0), 0);
    EXPECT_EQ(file.read(2000), "    ");
    const char* raw = file.record_ptr(3000);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(std::string(raw, 4), "    ");
    // Writing a whole record in place still works and reads back.
    EXPECT_TRUE(file.write(2, "ABCD"));
    EXPECT_EQ(file.read(2), "ABCD");
}

TEST_F(DosFiles, RecordWriteOnAGrownFileReadsBack) {
    write_file("MARR.DT4", "aaaa");
    RecordFile file;
    ASSERT_TRUE(file.open("MARR.DT4", 4));
    EXPECT_TRUE(file.write(3, "cccc"));  // past the end at opening
    EXPECT_EQ(file.record_count(), 3);
    EXPECT_EQ(file.read(3), "cccc");
    ASSERT_NE(file.record_ptr(3), nullptr);
    EXPECT_EQ(std::string(file.record_ptr(3), 4), "cccc");
    EXPECT_EQ(file.read(1), "aaaa");
}

TEST_F(DosFiles, RecordFileOverABufferReadsItsRecordsAndRefusesWrites) {
    // Two whole records and a third cut to 3 of 4 bytes: counted 3 by rounding, the cut one
    // padded with a blank, records past the end or below 1 blank.
    const std::string bytes = "aaaabbbbccc";
    RecordFile file;
    file.open_buffer("MEM.DT4", bytes, 4);
    EXPECT_TRUE(file.is_open());
    EXPECT_EQ(file.record_count(), 3);
    EXPECT_EQ(file.read(2), "bbbb");
    EXPECT_EQ(file.read(3), "ccc ");
    EXPECT_EQ(file.read(4), "    ");
    EXPECT_EQ(file.read(0), "    ");
    ASSERT_NE(file.record_ptr(1), nullptr);
    EXPECT_EQ(std::string(file.record_ptr(1), 4), "aaaa");
    EXPECT_EQ(file.record_ptr(3), nullptr);
    EXPECT_FALSE(file.write(1, "wxyz"));
    EXPECT_NE(file.error().find("read-only"), std::string::npos);
    EXPECT_EQ(bytes, "aaaabbbbccc");
    file.close();
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(file.record_count(), 0);
}

}  // namespace
}  // namespace velmora::test
